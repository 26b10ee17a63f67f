#include "content/TruckTemplateLoader.h"

#include <array>
#include <cctype>

#include "content/ContentError.h"
#include "content/JsonReader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/EngineAudio.h"
#include "platform/vehicle/Trailer.h"
#include "run/Cargo.h"
#include "run/DummyTruckHandler.h"
#include "run/GameManager.h"
#include "run/RayCastControllerScript.h"
#include "run/TruckController.h"

namespace rr {

namespace {

using Part = TruckTemplateLoader::Part;
using TrailerDescription = TruckTemplateLoader::TrailerDescription;
using TruckDescription = TruckTemplateLoader::TruckDescription;

// The trailer kinds as the trailer file names them, in Loaders order.
constexpr std::array<std::string_view, kLoaderCount> kTrailerKeys = {"concrete", "oil", "car"};
constexpr std::array<std::string_view, kLoaderCount> kTrailerNames = {"Concrete Trailer", "Oil Trailer", "Car Trailer"};
// Cargo item names of each kind, in the order of its cargo enumeration.
const std::array<std::vector<std::string_view>, kLoaderCount> kCargoNames = {{
    {"Bricks", "Pipe", "Roof", "Sand"},
    {"Oil"},
    {"Cars", "PolicePradoCar", "VigoCar"},
}};

// How far the body dips when the air brake bites, and for how long.
constexpr float kSuspensionDip = 0.12f;
constexpr float kSuspensionSeconds = 0.5f;
// The hose of the fuel rig swings up by this much when the delivery ends.
constexpr float kHoseStowDegrees = -70.0f;

Color ReadColor(const JsonReader& j) {
  const std::string s = j.String();
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (s.size() != 7 || s[0] != '#') j.Fail("expected a colour written \"#rrggbb\"");
  unsigned value = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    const int d = hex(s[i]);
    if (d < 0) j.Fail("expected a colour written \"#rrggbb\"");
    value = value * 16 + static_cast<unsigned>(d);
  }
  return Color::Rgb(value);
}

Vec3 PositiveVector(const JsonReader& j) {
  const Vec3 v = j.Vector3();
  if (!(v.x > 0.0f && v.y > 0.0f && v.z > 0.0f)) j.Fail("expected three positive sizes");
  return v;
}

MeshKind ReadMesh(const JsonReader& j) {
  const std::string s = j.String();
  if (s == "box") return MeshKind::Box;
  if (s == "cylinder") return MeshKind::Cylinder;
  if (s == "wedge") return MeshKind::Wedge;
  if (s == "sphere") return MeshKind::Sphere;
  j.Fail("expected \"box\", \"cylinder\", \"wedge\" or \"sphere\"");
}

Part ReadPart(const JsonReader& j) {
  j.AllowOnly({"name", "mesh", "size", "position", "rotation", "color", "emissive", "texture"});
  Part p;
  p.name = j["name"].NonEmptyString();
  p.mesh = ReadMesh(j["mesh"]);
  p.size = PositiveVector(j["size"]);
  p.position = j["position"].Vector3();
  if (j.Has("rotation")) p.rotation = j["rotation"].Vector3();
  p.material.color = ReadColor(j["color"]);
  if (j.Has("emissive")) p.material.emissive = ReadColor(j["emissive"]);
  p.material.texture = j.Get("texture", "");
  return p;
}

std::vector<Part> ReadParts(const JsonReader& j) {
  std::vector<Part> parts;
  for (const JsonReader& item : j.NonEmptyItems()) parts.push_back(ReadPart(item));
  return parts;
}

TruckTemplateLoader::Box ReadBox(const JsonReader& j) {
  j.AllowOnly({"center", "size"});
  return {j["center"].Vector3(), PositiveVector(j["size"])};
}

TrailerDescription ReadTrailer(const JsonReader& j, size_t kind) {
  j.AllowOnly({"mass", "kingpin", "wheels", "wheelRadius", "collider", "parts", "cargo"});
  TrailerDescription t;
  t.mass = j["mass"].PositiveFloat();
  t.kingpin = j["kingpin"].Vector3();
  for (const JsonReader& w : j["wheels"].NonEmptyItems()) t.wheels.push_back(w.Vector3());
  t.wheelRadius = j["wheelRadius"].PositiveFloat();
  t.collider = ReadBox(j["collider"]);
  t.parts = ReadParts(j["parts"]);
  const JsonReader cargo = j["cargo"];
  if (!cargo.IsObject()) cargo.Fail("expected an object");
  for (const auto& [name, value] : cargo.Json().items()) {
    bool known = false;
    for (std::string_view n : kCargoNames[kind]) known = known || n == name;
    if (!known) cargo[name].Fail("not a cargo item of this trailer");
  }
  // Every item of the kind must exist: a level may ask for any of them.
  for (std::string_view name : kCargoNames[kind]) t.cargo.push_back(ReadParts(cargo[name]));
  return t;
}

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

// A tyre with its hub, lying on its side (the cylinder's axis along the axle).
SceneObject& AddWheel(SceneObject& parent, const std::string& name, const Vec3& at, float radius, float width,
                      const Color& tyre, const Color& hub) {
  SceneObject& wheel = parent.CreateChild(name);
  wheel.transform.SetLocalPosition(at);
  auto& t = wheel.AddComponent<MeshRenderer>(MeshKind::Cylinder, Vec3(2.0f * radius, width, 2.0f * radius), Material(tyre));
  t.rotation = {0.0f, 0.0f, 90.0f};
  auto& h = wheel.CreateChild("Hub").AddComponent<MeshRenderer>(
      MeshKind::Cylinder, Vec3(1.1f * radius, width * 1.05f, 1.1f * radius), Material(hub));
  h.rotation = {0.0f, 0.0f, 90.0f};
  return wheel;
}

// The body: every visible part of the cab and chassis under one object, so the air-brake dip
// moves them together.
SceneObject& AddBody(SceneObject& root, const TruckDescription& desc, bool animated) {
  SceneObject& body = root.CreateChild("Body");
  body.tag = "CarBody";
  AddParts(body, desc.body, true);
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

// A trailer's look: its parts and its wheels where they rest.
void AddTrailerLook(SceneObject& trailer, const TrailerDescription& desc, const TruckDescription& truck) {
  AddParts(trailer, desc.parts, true);
  for (size_t i = 0; i < desc.wheels.size(); ++i) {
    const Vec3 rest = desc.wheels[i] - Vec3(0.0f, truck.tuning.suspensionRestLength, 0.0f);
    AddWheel(trailer, "Wheel " + std::to_string(i), rest, desc.wheelRadius, truck.tuning.wheelWidth, truck.wheelColor,
             truck.hubColor);
  }
}

Vec3 WheelRest(const TruckDescription& desc, const WheelSpec& w) {
  return w.position - Vec3(0.0f, desc.tuning.suspensionRestLength, 0.0f);
}

void CallGame(void (GameManager::*op)()) {
  if (auto* game = GameManager::Instance.Get()) (game->*op)();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading

std::shared_ptr<const TruckDescription> TruckTemplateLoader::Description(const std::string& file) {
  if (auto it = descriptions.find(file); it != descriptions.end()) return it->second;
  auto desc = Read(JsonReader::Load(root, file));
  descriptions[file] = desc;
  return desc;
}

std::shared_ptr<const TruckDescription> TruckTemplateLoader::ParseDescription(std::string_view text, const std::string& file) {
  return Read(JsonReader::Parse(text, file));
}

std::shared_ptr<const TruckDescription> TruckTemplateLoader::Read(const JsonReader& j) {
  j.AllowOnly({"name", "tuning", "body", "wheel", "hitch", "parkingSensor", "fuelRig", "engineSound", "trailers"});
  auto desc = std::make_shared<TruckDescription>();
  desc->file = j.File();
  desc->name = j["name"].NonEmptyString();

  const JsonReader tuning = j["tuning"];
  if (!tuning.IsObject()) tuning.Fail("expected an object");
  std::string error;
  if (!desc->tuning.ReadJson(tuning.Json(), error)) {
    // The error already says which field; the path says it is the tuning's.
    constexpr std::string_view prefix = "vehicle tuning: ";
    if (error.compare(0, prefix.size(), prefix) == 0) error.erase(0, prefix.size());
    tuning.Fail(error);
  }
  if (desc->tuning.wheels.empty()) tuning.Fail("a truck needs wheels");
  if (!(desc->tuning.mass > 0.0f)) tuning.Fail("mass: expected a positive number");

  desc->body = ReadParts(j["body"]);
  const JsonReader wheel = j["wheel"];
  wheel.AllowOnly({"color", "hubColor"});
  desc->wheelColor = ReadColor(wheel["color"]);
  desc->hubColor = ReadColor(wheel["hubColor"]);
  desc->hitch = j["hitch"].Vector3();
  desc->parkingSensor = j["parkingSensor"].Vector3();

  const JsonReader rig = j["fuelRig"];
  rig.AllowOnly({"position", "hoses"});
  desc->fuelRigPosition = rig["position"].Vector3();
  for (const JsonReader& hose : rig["hoses"].Items()) {
    hose.AllowOnly({"position"});
    desc->hoses.push_back(hose["position"].Vector3());
  }

  if (j.Has("engineSound")) {
    const JsonReader sound = j["engineSound"];
    const std::string name = sound.NonEmptyString();
    const std::string path = "content/sounds/" + name + ".wav";
    std::string why;
    desc->engineClip = AudioClip::FromWav(name, root / path, &why);
    // The reason names the file by its full path; the line names it by its content path already.
    const std::string full = (root / path).string() + ": ";
    if (why.rfind(full, 0) == 0) why.erase(0, full.size());
    if (!desc->engineClip) sound.Fail("no usable sound " + path + ": " + why);
  }

  desc->trailers = Trailers(j["trailers"].NonEmptyString());
  return desc;
}

const std::vector<TrailerDescription>& TruckTemplateLoader::Trailers(const std::string& file) {
  if (auto it = trailerFiles.find(file); it != trailerFiles.end()) return it->second;
  const JsonReader j = JsonReader::Load(root, file);
  j.AllowOnly({"concrete", "oil", "car"});
  std::vector<TrailerDescription> trailers;
  for (size_t kind = 0; kind < kTrailerKeys.size(); ++kind) trailers.push_back(ReadTrailer(j[kTrailerKeys[kind]], kind));
  return trailerFiles[file] = std::move(trailers);
}

ObjectTemplate TruckTemplateLoader::VehicleTemplate(const std::string& file) {
  std::shared_ptr<const TruckDescription> desc = Description(file);
  return ObjectTemplate(desc->name, [desc](SceneObject& truck) { BuildTruck(*desc, truck); });
}

ObjectTemplate TruckTemplateLoader::CutSceneTruckTemplate(const std::string& file) {
  std::shared_ptr<const TruckDescription> desc = Description(file);
  return ObjectTemplate(desc->name + " Cut Scene", [desc](SceneObject& truck) { BuildCutSceneTruck(*desc, truck); });
}

ContentResult<ObjectTemplate> TruckTemplateLoader::LoadVehicle(const std::string& file) {
  ContentResult<ObjectTemplate> result;
  try {
    result.value = VehicleTemplate(file);
  } catch (const ContentError& e) {
    result.error = e.what();
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// Building

void TruckTemplateLoader::BuildTruck(const TruckDescription& desc, SceneObject& truck) {
  truck.tag = "Player";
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

  AddBody(truck, desc, true);
  // One solid box for the whole rig: several would each report the same zone entry.
  SceneObject& hull = truck.CreateChild("Body Collider");
  hull.tag = "Vehicle";
  auto& box = hull.AddComponent<BoxCollider>();
  box.size = desc.tuning.chassisSize;
  box.center = desc.tuning.chassisCenter;

  for (size_t i = 0; i < desc.tuning.wheels.size(); ++i) {
    SceneObject& w = AddWheel(truck, "Wheel " + std::to_string(i), WheelRest(desc, desc.tuning.wheels[i]),
                              desc.tuning.wheelRadius, desc.tuning.wheelWidth, desc.wheelColor, desc.hubColor);
    car.wheelObjects.emplace_back(w);
  }

  SceneObject& audio = truck.CreateChild("All Audio Sources");
  if (desc.engineClip) {
    auto& engine = audio.CreateChild("Engine").AddComponent<AudioSource>();
    engine.clip = desc.engineClip;
    engine.loop = true;
    engine.playOnActivate = false;  // EngineAudio starts it and follows the revs
    engine.Object().AddComponent<EngineAudio>();
  }

  SceneObject& sensor = truck.CreateChild("Parking Sensor");
  sensor.transform.SetLocalPosition(desc.parkingSensor);
  sensor.AddComponent<RayCastControllerScript>();

  SceneObject& rig = truck.CreateChild("Fuel Rig");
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
    trailer.tag = "Vehicle";
    // At rest the kingpin sits on the fifth wheel.
    trailer.transform.SetLocalPosition(desc.hitch - t.kingpin);
    auto& trailerBody = trailer.AddComponent<RigidBody>();
    trailerBody.mass = t.mass;
    auto& trailerBox = trailer.AddComponent<BoxCollider>();
    trailerBox.center = t.collider.center;
    trailerBox.size = t.collider.size;
    auto& hitch = trailer.AddComponent<Trailer>();
    hitch.kingpin = t.kingpin;
    hitch.truckHitch = desc.hitch;
    hitch.wheelPositions = t.wheels;
    hitch.wheelRadius = t.wheelRadius;
    hitch.suspensionRestLength = desc.tuning.suspensionRestLength;
    AddTrailerLook(trailer, t, desc);

    std::vector<Ref<SceneObject>>* items = nullptr;
    switch (static_cast<Loaders>(kind)) {
      case Loaders::ConcreteTanker: items = &rules.currentLoadingObject.concreteLoadingObjects; break;
      case Loaders::OilTanker: items = &rules.currentLoadingObject.oilLoadingObjects; break;
      case Loaders::VehicleTanker: items = &rules.currentLoadingObject.vehicleLoadingObjects; break;
    }
    for (size_t i = 0; i < t.cargo.size(); ++i) {
      SceneObject& item = trailer.CreateChild(std::string(kCargoNames[kind][i]));
      AddParts(item, t.cargo[i], false);
      item.SetActive(false);
      items->emplace_back(item);
    }
    trailer.SetActive(false);
    rules.truckLoader.emplace_back(trailer);
  }
}

void TruckTemplateLoader::BuildCutSceneTruck(const TruckDescription& desc, SceneObject& truck) {
  auto& dummy = truck.AddComponent<DummyTruckHandler>();
  AddBody(truck, desc, false);
  for (size_t i = 0; i < desc.tuning.wheels.size(); ++i)
    AddWheel(truck, "Wheel " + std::to_string(i), WheelRest(desc, desc.tuning.wheels[i]), desc.tuning.wheelRadius,
             desc.tuning.wheelWidth, desc.wheelColor, desc.hubColor);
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
