#include "content/TruckTemplateLoader.h"

#include <array>
#include <cctype>

#include "content/ContentError.h"
#include "content/FieldReader.h"
#include "content/JsonReader.h"
#include "content/ModelLook.h"
#include "content/ModelShelf.h"
#include "platform/application/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshNames.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/EngineAudio.h"
#include "platform/vehicle/Trailer.h"
#include "run/Cargo.h"
#include "run/DummyTruckHandler.h"
#include "run/GameManager.h"
#include "run/GameTags.h"
#include "run/RayCastControllerScript.h"
#include "run/RigLife.h"
#include "run/TruckController.h"

namespace rr {

namespace {

using Part = TruckTemplateLoader::Part;
using TrailerDescription = TruckTemplateLoader::TrailerDescription;
using TruckDescription = TruckTemplateLoader::TruckDescription;

// The ranges of a truck's and a trailer's numbers (kilograms, metres from the object's origin).
constexpr float kMinMass = 100.0f;
constexpr float kMaxMass = 200000.0f;
constexpr float kMinWheelRadius = 0.1f;
constexpr float kMaxWheelRadius = 3.0f;
// Positions are read from -30 to 30 on each axis, and a chassis size may reach twice this, 60.
constexpr float kMaxOffset = 30.0f;

// The trailer kinds as the trailer file names them, in Loaders order.
// Trailer-local height of the lowest solid part of a trailer: clear of the ground and of a kerb
// on its suspension, lower than a barrier's top.
constexpr float kTrailerUnderrunBottom = 0.6f;
constexpr std::array<std::string_view, kLoaderCount> kTrailerKeys = {"concrete", "oil", "car"};
constexpr std::array<std::string_view, kLoaderCount> kTrailerNames = {"Concrete Trailer", "Oil Trailer", "Car Trailer"};
// Cargo item names of each kind, in the order of its cargo enumeration.
const std::array<std::vector<std::string_view>, kLoaderCount> kCargoNames = {{
    {"Bricks", "Pipe", "Roof", "Sand"},
    {"Oil"},
    {"Cars", "PolicePradoCar", "VigoCar"},
}};
const std::array<std::vector<std::string_view>, kLoaderCount> kCargoModels = {{
    {"cargo_bricks", "cargo_pipes", "cargo_roof", "cargo_sand"},
    {"cargo_oil"},
    {"cargo_cars", "cargo_police", "cargo_pickup"},
}};

// How far the body dips when the air brake bites, and for how long.
constexpr float kSuspensionDip = 0.12f;
constexpr float kSuspensionSeconds = 0.5f;
// The hose of the fuel rig swings up by this much when the delivery ends.
constexpr float kHoseStowDegrees = -70.0f;

// The test asks for all three to be above zero and negates that, so a NaN fails along with zero
// and negative sizes.
Vec3 PositiveVector(const JsonReader& j) {
  const Vec3 v = j.Vector3();
  if (!(v.x > 0.0f && v.y > 0.0f && v.z > 0.0f)) j.Fail("expected three positive sizes");
  return v;
}

// The allowed names are copied from MeshNames::Parts in order, so the index OneOf gives back also
// finds the mesh kind. A mesh added to that table is accepted here without further change.
MeshKind ReadMesh(const JsonReader& j) {
  std::array<std::string_view, MeshNames::Parts.size()> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = MeshNames::Parts[i].first;
  return MeshNames::Parts[j.OneOf(names)].second;
}

// The most parts a truck, trailer or cargo item is drawn with, and the most wheels and hoses.
constexpr size_t kMaxParts = 64;
constexpr size_t kMaxWheels = 16;
constexpr size_t kMaxHoses = 8;

// Rotation and emissive keep Part's own defaults when the file leaves them out. The root is passed
// on for the texture alone.
Part ReadPart(const JsonReader& j, const std::filesystem::path* root) {
  j.AllowOnly({"name", "mesh", "size", "position", "rotation", "color", "emissive", "texture"});
  Part p;
  p.name = j["name"].NonEmptyString();
  p.mesh = ReadMesh(j["mesh"]);
  p.size = PositiveVector(j["size"]);
  p.position = j["position"].Vector3();
  if (j.Has("rotation")) p.rotation = j["rotation"].Vector3();
  p.material.color = j["color"].Colour();
  if (j.Has("emissive")) p.material.emissive = j["emissive"].Colour();
  p.material.texture = j.GetTexture("texture", "", root);
  return p;
}

// Keeps the file's order, and refuses an empty list or one longer than kMaxParts, so whatever is
// read this way has something to draw.
std::vector<Part> ReadParts(const JsonReader& j, const std::filesystem::path* root) {
  std::vector<Part> parts;
  for (const JsonReader& item : j.NonEmptyItems(kMaxParts)) parts.push_back(ReadPart(item, root));
  return parts;
}

TruckTemplateLoader::Box ReadBox(const JsonReader& j) {
  j.AllowOnly({"center", "size"});
  return {j["center"].Vector3(), PositiveVector(j["size"])};
}

TrailerDescription ReadTrailer(const JsonReader& j, size_t kind, const std::filesystem::path* root) {
  j.AllowOnly({"mass", "kingpin", "wheels", "wheelRadius", "collider", "parts", "cargo", "model"});
  TrailerDescription t;
  t.mass = j["mass"].Float(kMinMass, kMaxMass);
  t.kingpin = j["kingpin"].Vector3(-kMaxOffset, kMaxOffset);
  for (const JsonReader& w : j["wheels"].NonEmptyItems(kMaxWheels)) t.wheels.push_back(w.Vector3(-kMaxOffset, kMaxOffset));
  t.wheelRadius = j["wheelRadius"].Float(kMinWheelRadius, kMaxWheelRadius);
  t.collider = ReadBox(j["collider"]);
  t.parts = ReadParts(j["parts"], root);
  const JsonReader cargo = j["cargo"];
  if (!cargo.IsObject()) cargo.Fail("expected an object");
  for (const auto& [name, value] : cargo.Json().items()) {
    bool known = false;
    for (std::string_view n : kCargoNames[kind]) known = known || n == name;
    if (!known) cargo[name].Fail("not a cargo item of this trailer");
  }
  // Every item of the kind must exist: a level may ask for any of them.
  for (std::string_view name : kCargoNames[kind]) t.cargo.push_back(ReadParts(cargo[name], root));
  if (j.Has("model")) t.model = j["model"].BareName("a model of content/models/");
  return t;
}

// Position and rotation go on the new child object, while the size goes to its mesh and not to the
// transform, so anything later hung under the part is not stretched by it.
SceneObject& AddPart(SceneObject& parent, const Part& part, bool castShadow) {
  SceneObject& o = parent.CreateChild(part.name);
  o.transform.SetLocalPosition(part.position);
  o.transform.SetLocalEulerAngles(part.rotation);
  auto& mesh = o.AddComponent<MeshRenderer>(part.mesh, part.size, part.material);
  mesh.castShadow = castShadow;
  return o;
}

void AddParts(SceneObject& parent, const std::vector<Part>& parts, bool castShadow) {
  for (const Part& p : parts) AddPart(parent, p, castShadow);
}

// Where a truck wheel is drawn before anything moves it. Both builders use it, so the drivable
// truck and the cut scene truck have their wheels in the same places.
Vec3 WheelRest(const TruckDescription& desc, const WheelSpec& w) {
  return w.position - Vec3(0.0f, desc.tuning.suspensionRestLength, 0.0f);
}

// A tyre with its hub, lying on its side (the cylinder's axis along the axle).
SceneObject& AddWheel(SceneObject& parent, const std::string& name, const Vec3& at, float radius, float width,
                      const Color& tyre, const Color& hub, bool drawn = true) {
  SceneObject& wheel = parent.CreateChild(name);
  wheel.transform.SetLocalPosition(at);
  if (!drawn) return wheel;  // a model's wheel parts go under it
  auto& t = wheel.AddComponent<MeshRenderer>(MeshKind::Cylinder, Vec3(2.0f * radius, width, 2.0f * radius), Material(tyre));
  t.rotation = {0.0f, 0.0f, 90.0f};
  auto& h = wheel.CreateChild("Hub").AddComponent<MeshRenderer>(
      MeshKind::Cylinder, Vec3(1.1f * radius, width * 1.05f, 1.1f * radius), Material(hub));
  h.rotation = {0.0f, 0.0f, 90.0f};
  return wheel;
}

// The body: every visible part of the cab and chassis under one object, so the air-brake dip
// moves them together.
SceneObject& AddBody(SceneObject& root, const TruckDescription& desc, bool animated, bool parts = true) {
  SceneObject& body = root.CreateChild(ChildNames::Body);
  body.tag = GameTags::CarBody;
  if (parts) AddParts(body, desc.body, true);
  if (animated) {
    auto& animator = body.AddComponent<Animator>();
    AnimationClip dip;
    dip.name = "Suspension";
    dip.startOn = AnimationClip::StartOn::Trigger;
    dip.parameter = "Suspension";
    dip.animateRotation = false;
    dip.keys = {{0.0f, Vec3(0.0f)}, {kSuspensionSeconds * 0.3f, Vec3(0.0f, -kSuspensionDip, 0.0f)},
                {kSuspensionSeconds, Vec3(0.0f)}};
    animator.AddClip(std::move(dip));
  }
  return body;
}

// The model `name` where the world draws models (at its quality level's detail), when it can be
// read and has no wheel past `wheels`; null otherwise, and the object keeps its file's parts.
std::shared_ptr<const Model> LookModel(const SceneObject& o, const std::filesystem::path& root, std::string_view name,
                                       size_t wheels) {
  if (name.empty()) return nullptr;
  const Application* app = o.GetWorld().GetService<Application>();
  if (!app || !app->drawsModels) return nullptr;
  const auto detail = app->Quality().lowDetailModels ? ModelLoader::Detail::Low : ModelLoader::Detail::Full;
  std::string why;
  auto model = ModelShelf::Get(root, name, detail, &why);
  if (!model) o.GetWorld().log.Warning(why);
  return model && ModelLook::Fits(*model, wheels) ? model : nullptr;
}

// A truck's look: its body parts and wheels, or its model with the wheels' parts on the wheels.
std::vector<SceneObject*> AddTruckLook(SceneObject& truck, const TruckDescription& desc, bool animated) {
  const auto model = LookModel(truck, desc.root, desc.model, desc.tuning.wheels.size());
  SceneObject& body = AddBody(truck, desc, animated, !model);
  std::vector<SceneObject*> wheels;
  for (size_t i = 0; i < desc.tuning.wheels.size(); ++i)
    wheels.push_back(&AddWheel(truck, "Wheel " + std::to_string(i), WheelRest(desc, desc.tuning.wheels[i]),
                               desc.tuning.wheelRadius, desc.tuning.wheelWidth, desc.wheelColor, desc.hubColor, !model));
  if (model) ModelLook::Build(*model, body, wheels, true);
  // The driven rig's smoke, dust and skid marks, where models are drawn (a model is only loaded
  // there) and the quality has particles enough.
  const Application* app = truck.GetWorld().GetService<Application>();
  if (model && animated && app && app->Quality().particles >= RigLife::kMinParticles)
    RigLife::Add(truck, body, *model, app->Quality().particles);
  return wheels;
}

// A trailer's look: its parts and its wheels where they rest, or its model. True for a model.
bool AddTrailerLook(SceneObject& trailer, const TrailerDescription& desc, const TruckDescription& truck) {
  const auto model = LookModel(trailer, truck.root, desc.model, desc.wheels.size());
  if (!model) AddParts(trailer, desc.parts, true);
  std::vector<SceneObject*> wheels;
  for (size_t i = 0; i < desc.wheels.size(); ++i) {
    const Vec3 rest = desc.wheels[i] - Vec3(0.0f, truck.tuning.suspensionRestLength, 0.0f);
    wheels.push_back(&AddWheel(trailer, "Wheel " + std::to_string(i), rest, desc.wheelRadius, truck.tuning.wheelWidth,
                               truck.wheelColor, truck.hubColor, !model));
  }
  if (model) ModelLook::Build(*model, trailer, wheels, true);
  return model != nullptr;
}

// A cargo item's look: its cargo model on a trailer drawn from a model, else its parts.
void AddCargoLook(SceneObject& item, const std::vector<Part>& parts, std::string_view modelName, bool trailerModel,
                  const TruckDescription& truck) {
  const auto model = trailerModel ? LookModel(item, truck.root, modelName, 0) : nullptr;
  if (model) ModelLook::Build(*model, item, {}, false);
  else AddParts(item, parts, false);
}


// Looks the game manager up at the moment of the call and does nothing when there is none. The
// truck's callbacks therefore hold no pointer to it and also work in a scene without one.
void CallGame(void (GameManager::*op)()) {
  if (auto* game = GameManager::Instance.Get()) (game->*op)();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading

std::shared_ptr<const TruckDescription> TruckTemplateLoader::Description(const std::string& file) {
  if (auto it = descriptions.find(file); it != descriptions.end()) return it->second;
  auto desc = ReThrowAsContentError(file, [&] { return Read(JsonReader::Load(root, file)); });
  // Stored only after a successful read. A file that throws leaves no entry, so the next request
  // reads it again.
  descriptions[file] = desc;
  return desc;
}

// Neither looks in the description map nor adds to it, so text parsed under a known file name does
// not replace that file's cached description. Sounds and the trailer file it refers to are still
// read from the root.
std::shared_ptr<const TruckDescription> TruckTemplateLoader::ParseDescription(std::string_view text, const std::string& file) {
  return ReThrowAsContentError(file, [&] { return Read(JsonReader::Parse(text, file)); });
}

VehicleTuning TruckTemplateLoader::ReadTuning(const JsonReader& j) {
  // Each field's range: wide enough for any road truck from a light van to a heavy tractor, and
  // narrow enough that the physics stays finite and the truck stays on its wheels.
  using V = VehicleTuning;
  using F = FieldReader<V>;
  static const F fields{
      {"mass", &V::mass, kMinMass, kMaxMass},
      {"topSpeed", &V::topSpeed, 5.0f, 400.0f},
      {"reverseTopSpeed", &V::reverseTopSpeed, 1.0f, 100.0f},
      {"engineTorque", &V::engineTorque, 10.0f, 100000.0f},
      {"driveRatio", &V::driveRatio, 0.1f, 50.0f},
      {"topSpeedFade", &V::topSpeedFade, 0.0f, 1.0f},
      {"brakeForce", &V::brakeForce, 0.0f, 2000000.0f},
      {"handbrakeForce", &V::handbrakeForce, 0.0f, 2000000.0f},
      {"coastForce", &V::coastForce, 0.0f, 200000.0f},
      {"engineBraking", &V::engineBraking, 0.0f, 100000.0f},
      {"cameraDistance", &V::cameraDistance, 0.0f, 100.0f},
      {"cameraHeight", &V::cameraHeight, 0.0f, 50.0f},
      {"cameraLookAhead", &V::cameraLookAhead, 0.0f, 100.0f},
      {"idleRpm", &V::idleRpm, 100.0f, 10000.0f},
      {"maxRpm", &V::maxRpm, 200.0f, 20000.0f},
      {"maxSteerAngle", &V::maxSteerAngle, 1.0f, 80.0f},
      {"highSpeedSteerAngle", &V::highSpeedSteerAngle, 0.0f, 80.0f},
      {"steerSpeed", &V::steerSpeed, 1.0f, 2000.0f},
      {"wheelRadius", &V::wheelRadius, kMinWheelRadius, kMaxWheelRadius},
      {"wheelWidth", &V::wheelWidth, 0.05f, 3.0f},
      {"suspensionRestLength", &V::suspensionRestLength, 0.01f, 3.0f},
      {"suspensionTravel", &V::suspensionTravel, 0.01f, 2.0f},
      {"suspensionStiffness", &V::suspensionStiffness, 1.0f, 2000.0f},
      {"dampingCompression", &V::dampingCompression, 0.0f, 200.0f},
      {"dampingRelaxation", &V::dampingRelaxation, 0.0f, 200.0f},
      {"tyreGrip", &V::tyreGrip, 0.05f, 10.0f},
      {"rollInfluence", &V::rollInfluence, 0.0f, 1.0f},
      {"antiRollStiffness", &V::antiRollStiffness, 0.0f, 10000000.0f},
      {"centerOfMass", &V::centerOfMass, -kMaxOffset, kMaxOffset},
      {"chassisSize", &V::chassisSize, 0.1f, 2.0f * kMaxOffset},
      {"chassisCenter", &V::chassisCenter, -kMaxOffset, kMaxOffset},
      F::Rule([](const JsonReader& t, const V& v) {
        if (!(v.maxRpm > v.idleRpm)) t["maxRpm"].Fail("expected more than idleRpm");
      }),
      {"wheels",
       [](const JsonReader& f, V& v) {
         v.wheels.clear();
         for (const JsonReader& w : f.NonEmptyItems(kMaxWheels)) {
           static const FieldReader<WheelSpec> wheel{
               FieldReader<WheelSpec>::Field("position", &WheelSpec::position, -kMaxOffset, kMaxOffset).Required(),
               {"steered", &WheelSpec::steered},
               {"driven", &WheelSpec::driven},
               {"handbrake", &WheelSpec::handbrake},
           };
           v.wheels.push_back(wheel.Read(w));
         }
       }},
      F::Rule([](const JsonReader& t, const V& v) {
        if (v.wheels.size() < 2) t["wheels"].Fail("a truck needs at least two wheels");
        bool driven = false;
        for (const WheelSpec& w : v.wheels) driven = driven || w.driven;
        if (!driven) t["wheels"].Fail("no wheel is driven");
      }),
  };
  return fields.Read(j);
}

std::shared_ptr<const TruckDescription> TruckTemplateLoader::Read(const JsonReader& j) {
  j.AllowOnly({"name", "tuning", "body", "wheel", "hitch", "parkingSensor", "fuelRig", "engineSound", "trailers", "model"});
  auto desc = std::make_shared<TruckDescription>();
  desc->file = j.File();
  desc->root = root;
  if (j.Has("model")) desc->model = j["model"].BareName("a model of content/models/");
  desc->name = j["name"].NonEmptyString();
  desc->tuning = ReadTuning(j["tuning"]);

  desc->body = ReadParts(j["body"], &root);
  const JsonReader wheel = j["wheel"];
  wheel.AllowOnly({"color", "hubColor"});
  desc->wheelColor = wheel["color"].Colour();
  desc->hubColor = wheel["hubColor"].Colour();
  desc->hitch = j["hitch"].Vector3(-kMaxOffset, kMaxOffset);
  desc->parkingSensor = j["parkingSensor"].Vector3(-kMaxOffset, kMaxOffset);

  const JsonReader rig = j["fuelRig"];
  rig.AllowOnly({"position", "hoses"});
  desc->fuelRigPosition = rig["position"].Vector3(-kMaxOffset, kMaxOffset);
  for (const JsonReader& hose : rig["hoses"].Items(kMaxHoses)) {
    hose.AllowOnly({"position"});
    desc->hoses.push_back(hose["position"].Vector3(-kMaxOffset, kMaxOffset));
  }

  if (j.Has("engineSound")) {
    const JsonReader sound = j["engineSound"];
    const std::string name = sound.BareName("a clip of content/sounds/");
    const std::string path = "content/sounds/" + name + ".wav";
    std::string why;
    desc->engineClip = AudioClip::FromWav(name, root / path, &why);
    // The reason names the file by its full path; the line names it by its content path already.
    const std::string full = (root / path).string() + ": ";
    if (why.rfind(full, 0) == 0) why.erase(0, full.size());
    if (!desc->engineClip) sound.Fail("no usable sound " + path + ": " + why);
  }

  desc->trailers = j["trailers"].Referenced([&](const std::string& file) { return Trailers(file); });
  return desc;
}

// Gives one entry for each key in kTrailerKeys, in that order, so the place in the result is the
// trailer's kind. All the kinds must read well before the list is stored.
std::vector<TrailerDescription> TruckTemplateLoader::Trailers(const std::string& file) {
  if (auto it = trailerFiles.find(file); it != trailerFiles.end()) return it->second;
  const JsonReader j = JsonReader::Load(root, file);
  j.AllowOnly({"concrete", "oil", "car"});
  std::vector<TrailerDescription> trailers;
  for (size_t kind = 0; kind < kTrailerKeys.size(); ++kind)
    trailers.push_back(ReadTrailer(j[kTrailerKeys[kind]], kind, &root));
  // The list is moved into the map and the caller gets a copy of the stored one, so changing the
  // returned list cannot alter the cache.
  return trailerFiles[file] = std::move(trailers);
}

// The file is read here and not when the template is used, so bad content shows up before any
// object is built. The lambda holds the description by shared pointer and calls a static builder,
// so the template does not depend on the loader staying alive.
ObjectTemplate TruckTemplateLoader::VehicleTemplate(const std::string& file) {
  std::shared_ptr<const TruckDescription> desc = Description(file);
  return ObjectTemplate(desc->name, [desc](SceneObject& truck) { BuildTruck(*desc, truck); });
}

ObjectTemplate TruckTemplateLoader::CutSceneTruckTemplate(const std::string& file) {
  std::shared_ptr<const TruckDescription> desc = Description(file);
  return ObjectTemplate(desc->name + " Cut Scene", [desc](SceneObject& truck) { BuildCutSceneTruck(*desc, truck); });
}

// As VehicleTemplate, with a content error returned in the result instead of thrown.
ContentResult<ObjectTemplate> TruckTemplateLoader::LoadVehicle(const std::string& file) {
  return GuardedLoad(file, [&] { return VehicleTemplate(file); });
}

// ---------------------------------------------------------------------------------------------
// Building

const std::vector<std::string_view>& TruckTemplateLoader::CargoModels(size_t kind) { return kCargoModels.at(kind); }

void TruckTemplateLoader::BuildTruck(const TruckDescription& desc, SceneObject& truck) {
  truck.tag = GameTags::Player;
  auto& body = truck.AddComponent<RigidBody>();
  body.mass = desc.tuning.mass;
  body.centerOfMass = desc.tuning.centerOfMass;
  auto& car = truck.AddComponent<CarController>(desc.tuning);
  // The gearbox and the dashboard drive the level's reversing beep and indicator ticking.
  car.onReverseStart = [] { CallGame(&GameManager::PlayReverseSound); };
  car.onReverseStop = [] { CallGame(&GameManager::StopReverseSound); };
  car.onIndicatorsOn = [](IndicatorState) { CallGame(&GameManager::PlayIndicatorSound); };
  car.onIndicatorsOff = [] { CallGame(&GameManager::StopIndicatorSound); };
  auto& rules = truck.AddComponent<TruckController>();

  const std::vector<SceneObject*> wheels = AddTruckLook(truck, desc, true);
  // One solid box for the whole rig: several would each report the same zone entry.
  SceneObject& hull = truck.CreateChild(ChildNames::BodyCollider);
  hull.tag = GameTags::Vehicle;
  auto& box = hull.AddComponent<BoxCollider>();
  box.size = desc.tuning.chassisSize;
  box.center = desc.tuning.chassisCenter;

  for (SceneObject* w : wheels) car.wheelObjects.emplace_back(*w);

  SceneObject& audio = truck.CreateChild(ChildNames::AllAudioSources);
  if (desc.engineClip) {
    auto& engine = audio.CreateChild(ChildNames::Engine).AddComponent<AudioSource>();
    engine.clip = desc.engineClip;
    engine.loop = true;
    engine.playOnActivate = false;  // EngineAudio starts it and follows the revs
    engine.Object().AddComponent<EngineAudio>();
  }

  SceneObject& sensor = truck.CreateChild(ChildNames::ParkingSensor);
  sensor.transform.SetLocalPosition(desc.parkingSensor);
  sensor.AddComponent<RayCastControllerScript>();

  SceneObject& rig = truck.CreateChild(ChildNames::FuelRig);
  rig.transform.SetLocalPosition(desc.fuelRigPosition);
  for (size_t i = 0; i < desc.hoses.size(); ++i) {
    SceneObject& hose = rig.CreateChild("Hose " + std::to_string(i));
    hose.transform.SetLocalPosition(desc.hoses[i]);
    hose.AddComponent<MeshRenderer>(MeshKind::Cylinder, Vec3(0.16f, 1.6f, 0.16f), Material(Color::Rgb(0x2b2b2b)))
        .offset = {0.0f, -0.8f, 0.0f};
    auto& animator = hose.AddComponent<Animator>();
    // The delivery runs in real time, whatever the time scale.
    animator.unscaledTime = true;
    AnimationClip stow;
    stow.name = "FuelOut";
    stow.startOn = AnimationClip::StartOn::Bool;
    stow.parameter = "FuelOut";
    stow.animatePosition = false;
    AnimationKey start, end;
    end.time = 1.2f;
    end.euler = {kHoseStowDegrees, 0.0f, 0.0f};
    stow.keys = {start, end};
    animator.AddClip(std::move(stow));
    SceneObject& nozzle = hose.CreateChild("Nozzle");
    nozzle.transform.SetLocalPosition({0.0f, -1.6f, 0.0f});
    nozzle.AddComponent<MeshRenderer>(MeshKind::Box, Vec3(0.25f, 0.3f, 0.25f), Material(Color::Rgb(0xd8b400)));
    SceneObject& flow = nozzle.CreateChild("Flow");
    Material fuel(Color::Rgb(0xe0a020, 0.8f));
    fuel.unlit = true;
    flow.AddComponent<MeshRenderer>(MeshKind::Cylinder, Vec3(0.1f, 0.9f, 0.1f), fuel).offset = {0.0f, -0.6f, 0.0f};
  }
  rig.SetActive(false);
  rules.fuelNull.Reset(&rig);

  for (size_t kind = 0; kind < desc.trailers.size(); ++kind) {
    const TrailerDescription& t = desc.trailers[kind];
    SceneObject& trailer = truck.CreateChild(std::string(kTrailerNames[kind]));
    trailer.tag = GameTags::Vehicle;
    // At rest the kingpin sits on the fifth wheel.
    trailer.transform.SetLocalPosition(desc.hitch - t.kingpin);
    auto& trailerBody = trailer.AddComponent<RigidBody>();
    trailerBody.mass = t.mass;
    auto& trailerBox = trailer.AddComponent<BoxCollider>();
    trailerBox.center = t.collider.center;
    trailerBox.size = t.collider.size;
    // The deck box sits above the wheels; below it, down to a little over the wheel hubs' height,
    // the chassis and wheels stop at posts, barriers and fences as the truck's own body does.
    // (The truck and its coupled trailer never collide with each other, so it may reach forward
    // under the fifth wheel.)
    const float deckBottom = t.collider.center.y - t.collider.size.y * 0.5f;
    if (deckBottom > kTrailerUnderrunBottom) {
      SceneObject& underrun = trailer.CreateChild("Underrun");
      auto& low = underrun.AddComponent<BoxCollider>();
      low.size = Vec3(t.collider.size.x, deckBottom - kTrailerUnderrunBottom, t.collider.size.z);
      low.center = Vec3(t.collider.center.x, (deckBottom + kTrailerUnderrunBottom) * 0.5f, t.collider.center.z);
    }
    auto& hitch = trailer.AddComponent<Trailer>();
    hitch.kingpin = t.kingpin;
    hitch.truckHitch = desc.hitch;
    hitch.wheelPositions = t.wheels;
    hitch.wheelRadius = t.wheelRadius;
    hitch.suspensionRestLength = desc.tuning.suspensionRestLength;
    const bool trailerModel = AddTrailerLook(trailer, t, desc);

    std::vector<Ref<SceneObject>>* items = nullptr;
    switch (static_cast<Loaders>(kind)) {
      case Loaders::ConcreteTanker: items = &rules.currentLoadingObject.concreteLoadingObjects; break;
      case Loaders::OilTanker: items = &rules.currentLoadingObject.oilLoadingObjects; break;
      case Loaders::VehicleTanker: items = &rules.currentLoadingObject.vehicleLoadingObjects; break;
    }
    for (size_t i = 0; i < t.cargo.size(); ++i) {
      SceneObject& item = trailer.CreateChild(std::string(kCargoNames[kind][i]));
      AddCargoLook(item, t.cargo[i], kCargoModels[kind][i], trailerModel, desc);
      item.SetActive(false);
      items->emplace_back(item);
    }
    trailer.SetActive(false);
    rules.truckLoader.emplace_back(trailer);
  }
}

void TruckTemplateLoader::BuildCutSceneTruck(const TruckDescription& desc, SceneObject& truck) {
  auto& dummy = truck.AddComponent<DummyTruckHandler>();
  AddTruckLook(truck, desc, false);
  for (size_t kind = 0; kind < desc.trailers.size(); ++kind) {
    const TrailerDescription& t = desc.trailers[kind];
    SceneObject& trailer = truck.CreateChild(std::string(kTrailerNames[kind]));
    trailer.transform.SetLocalPosition(desc.hitch - t.kingpin);
    AddTrailerLook(trailer, t, desc);
    trailer.SetActive(false);
    dummy.dummyTrailerList.emplace_back(trailer);
  }
  truck.SetActive(false);
}

}  // namespace rr
