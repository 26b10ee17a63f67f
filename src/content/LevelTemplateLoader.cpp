// Reads and checks a level file, then hands out a template that builds the level from it.
#include "content/LevelTemplateLoader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "content/JsonReader.h"
#include "content/LevelLooks.h"
#include "platform/render/TextureNames.h"
#include "run/GameTags.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/Timeline.h"
#include "run/AnimationEventTrigger.h"
#include "run/ArrowAnimator.h"
#include "run/CoinsController.h"
#include "run/FailZone.h"
#include "run/LevelHandler.h"
#include "run/MaterialTilesRotator.h"
#include "run/ObjectDestroyer.h"
#include "run/ObjectRotator.h"

namespace rr {

namespace {

// ---------------------------------------------------------------------------------------------
// What a level file says, checked

struct Pose {
  Vec3 position{0.0f};
  float yaw = 0.0f;
};

struct ZoneSpec {
  std::string id;
  std::string tag;
  Pose pose;
  Vec2 size{6.0f, 12.0f};
  bool park = false;
  ZoneMark mark = ZoneMark::None;
  // A fail zone's own words to the player.
  std::string message;
};

struct LoaderSpec {
  Loaders kind = Loaders::ConcreteTanker;
  ZoneSpec zone;
};

struct RouteSpec {
  // An index into zones, or -1 for the level's own loader.
  int zone = -1;
  std::string instruction;
};

struct BoxSpec {
  Pose pose;
  Vec3 size{1.0f};
  Color color;
};

struct RoadSpec {
  Vec2 from{0.0f}, to{0.0f};
  float width = 10.0f;
  std::string texture;
};


struct PropSpec {
  PropKind kind = PropKind::Building;
  Pose pose;
  Vec3 size{1.0f};
  Color color;
  std::string texture;
  bool solid = true;
  Vec3 spin{0.0f};
  float spinSpeed = 0.0f;
  Vec2 scroll{0.0f};
  float scrollSpeed = 0.5f;
  float lifetime = 0.0f;  // 0: stays
  float activateTime = 0.3f;
};

struct LevelSpec {
  std::string name;
  std::string description;
  Pose pose;
  Pose spawn;
  Vec3 cameraPosition{0.0f};
  Quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec2 groundSize{400.0f};
  std::string groundTexture;
  Color groundColor;
  std::vector<RoadSpec> roads;
  Loaders loader = Loaders::ConcreteTanker;
  CONCRETE_OBJECTS concrete = CONCRETE_OBJECTS::Bricks;
  OIL_OBJECTS oil = OIL_OBJECTS::Oil;
  VEHICLE_OBJECTS vehicle = VEHICLE_OBJECTS::Cars;
  bool cutScene = false;
  bool farm = false;
  float cutSceneSeconds = 5.0f;
  bool arrows = true;
  std::vector<LoaderSpec> loaders;
  std::vector<ZoneSpec> zones;
  std::vector<RouteSpec> route;
  Pose pickPoint;
  BoxSpec cargo;
  std::vector<BoxSpec> hurdles;
  // What each hurdle is ("barrier", "roadblock"), for the words of the fail it causes.
  std::vector<std::string> hurdleKinds;
  std::vector<Vec3> coins;
  std::vector<PropSpec> props;
  LevelLooks::Arrow arrow;
  LevelLooks::Coin coin;
  // Unset: the scene's own light.
  std::optional<LevelLooks::Sky> sky;
};

// ---------------------------------------------------------------------------------------------
// Reading

// The most of each thing a level may hold: generous for a designer, small enough that every level
// builds and runs its first frames at once.
constexpr size_t kMaxRoads = 200;
constexpr size_t kMaxZones = 64;
constexpr size_t kMaxHurdles = 300;
constexpr size_t kMaxCoins = 500;
// Props are scenery: room for a level sixty-four times as busy as the first one (the benchmarks
// build such a level to see that a frame's cost grows no faster than what it draws).
constexpr size_t kMaxProps = 1000;

template <class E>
struct Named {
  const char* name;
  E value;
};

template <class E, size_t N>
E ReadName(const JsonReader& r, const Named<E> (&names)[N]) {
  const std::string s = r.String();
  std::string known;
  for (const auto& n : names) {
    if (s == n.name) return n.value;
    known += known.empty() ? "" : ", ";
    known += n.name;
  }
  r.Fail("expected one of " + known);
}

constexpr Named<Loaders> kLoaderNames[] = {
    {"ConcreteTanker", Loaders::ConcreteTanker}, {"OilTanker", Loaders::OilTanker}, {"VehicleTanker", Loaders::VehicleTanker}};
constexpr Named<CONCRETE_OBJECTS> kConcreteNames[] = {{"Bricks", CONCRETE_OBJECTS::Bricks},
                                                      {"Pipe", CONCRETE_OBJECTS::Pipe},
                                                      {"Roof", CONCRETE_OBJECTS::Roof},
                                                      {"Sand", CONCRETE_OBJECTS::Sand}};
constexpr Named<OIL_OBJECTS> kOilNames[] = {{"Oil", OIL_OBJECTS::Oil}};
constexpr Named<VEHICLE_OBJECTS> kVehicleNames[] = {
    {"Cars", VEHICLE_OBJECTS::Cars}, {"PolicePradoCar", VEHICLE_OBJECTS::PolicePradoCar}, {"VigoCar", VEHICLE_OBJECTS::VigoCar}};

// The zone tags a level file may give; trailer coupling zones come from "loaders".
constexpr Named<ZoneMark> kZoneTags[] = {{GameTags::Finish, ZoneMark::Finish},
                                         {GameTags::Fail, ZoneMark::Fail},
                                         {GameTags::Load, ZoneMark::Load},
                                         {GameTags::Fuel, ZoneMark::FuelStation},
                                         {GameTags::FuelTank, ZoneMark::FuelTank}};

Vec2 ReadSize2(const JsonReader& r) {
  const Vec2 v = r.Vector2();
  if (!(v.x > 0.0f && v.y > 0.0f)) r.Fail("expected a positive width and length");
  return v;
}

Vec3 ReadSize3(const JsonReader& r) {
  const Vec3 v = r.Vector3();
  if (!(v.x > 0.0f && v.y > 0.0f && v.z > 0.0f)) r.Fail("expected positive sizes");
  return v;
}

Pose ReadPose(const JsonReader& r) {
  Pose p;
  p.position = r["position"].Vector3();
  p.yaw = r.Get("yaw", 0.0f);
  return p;
}

bool ReadReach(const JsonReader& r, bool parkByDefault) {
  if (!r.Has("reach")) return parkByDefault;
  const JsonReader reach = r["reach"];
  const std::string s = reach.String();
  if (s == "park") return true;
  if (s == "drive") return false;
  reach.Fail("expected \"park\" or \"drive\"");
}

ZoneSpec ReadZoneShape(const JsonReader& r, ZoneSpec z) {
  z.pose = ReadPose(r);
  if (r.Has("size")) z.size = ReadSize2(r["size"]);
  return z;
}

PropSpec ReadProp(const JsonReader& r, const LevelLooks& looks, const std::filesystem::path* contentRoot) {
  r.AllowOnly({"kind", "position", "yaw", "size", "color", "texture", "solid", "spin", "spinSpeed", "scroll",
               "scrollSpeed", "lifetime", "activateTime"});
  PropSpec p;
  p.kind = static_cast<PropKind>(r["kind"].OneOf(LevelLooks::kPropNames));
  p.pose = ReadPose(r);
  // Each kind has its look; a file overrides what it needs.
  const LevelLooks::PropPreset& preset = looks.Preset(p.kind);
  p.size = r.Has("size") ? ReadSize3(r["size"]) : preset.size;
  p.color = r.Get("color", preset.color);
  p.texture = r.GetTexture("texture", preset.texture.c_str(), contentRoot);
  p.solid = r.Get("solid", preset.solid);
  if (r.Has("spin")) p.spin = r["spin"].Vector3();
  p.spinSpeed = r.Get("spinSpeed", 1.0f);
  if (p.kind == PropKind::Water) p.scroll = Vec2(1.0f, 0.4f);
  if (r.Has("scroll")) p.scroll = r["scroll"].Vector2();
  p.scrollSpeed = r.Get("scrollSpeed", p.kind == PropKind::Water ? 0.05f : 0.5f);
  if (p.kind == PropKind::Banner) p.lifetime = 12.0f;
  if (r.Has("lifetime")) p.lifetime = r["lifetime"].PositiveFloat();
  if (r.Has("activateTime")) p.activateTime = r["activateTime"].PositiveFloat();
  return p;
}

BoxSpec ReadBox(const JsonReader& r, Vec3 defaultSize, Color defaultColor) {
  BoxSpec b;
  b.pose = ReadPose(r);
  b.size = r.Has("size") ? ReadSize3(r["size"]) : defaultSize;
  b.color = r.Get("color", defaultColor);
  return b;
}

Quat LookRotation(const Vec3& from, const Vec3& to) {
  const Vec3 d = to - from;
  if (glm::length(d) < 1e-4f) return Quat(1, 0, 0, 0);
  const Vec3 dir = glm::normalize(d);
  const Vec3 up = std::abs(glm::dot(dir, kUp)) > 0.999f ? kForward : kUp;
  // glm looks along -Z; our objects look along +Z.
  return glm::quatLookAt(-dir, up);
}

LevelSpec ReadLevel(const JsonReader& root, const LevelLooks& looks, const std::filesystem::path* contentRoot) {
  root.AllowOnly({"name", "description", "pose", "spawn", "finishCamera", "ground", "sky", "roads", "cargo", "cutScene", "arrows",
                  "loaders", "zones", "route", "pickPoint", "loadedObject", "hurdles", "coins", "props"});
  LevelSpec L;
  L.arrow = looks.routeArrow;
  L.coin = looks.coin;
  L.name = root.Get("name", "Level");
  L.description = root.Get("description", "");
  if (root.Has("sky")) L.sky = looks.SkyLook(static_cast<SkyKind>(root["sky"].OneOf(LevelLooks::kSkyNames)));
  if (root.Has("pose")) {
    root["pose"].AllowOnly({"position", "yaw"});
    L.pose = ReadPose(root["pose"]);
  }
  {
    const JsonReader spawn = root["spawn"];
    spawn.AllowOnly({"position", "yaw"});
    L.spawn = ReadPose(spawn);
  }
  {
    const JsonReader cam = root["finishCamera"];
    cam.AllowOnly({"position", "lookAt"});
    L.cameraPosition = cam["position"].Vector3();
    L.cameraRotation = LookRotation(L.cameraPosition, cam["lookAt"].Vector3());
  }
  {
    const JsonReader ground = root["ground"];
    ground.AllowOnly({"size", "texture", "color"});
    L.groundSize = ReadSize2(ground["size"]);
    L.groundTexture = ground.GetTexture("texture", TextureNames::Grass.data(), contentRoot);
    L.groundColor = ground.Get("color", Color::Rgb(0x6a9a4a));
  }
  if (root.Has("roads"))
    for (const JsonReader& r : root["roads"].Items(kMaxRoads)) {
      r.AllowOnly({"from", "to", "width", "texture"});
      RoadSpec road;
      road.from = r["from"].Vector2();
      road.to = r["to"].Vector2();
      if (glm::length(road.to - road.from) < 0.01f) r["to"].Fail("a road needs two different ends");
      if (r.Has("width")) road.width = r["width"].PositiveFloat();
      road.texture = r.GetTexture("texture", TextureNames::Road.data(), contentRoot);
      L.roads.push_back(road);
    }
  {
    const JsonReader cargo = root["cargo"];
    cargo.AllowOnly({"loader", "concrete", "oil", "vehicle"});
    L.loader = ReadName(cargo["loader"], kLoaderNames);
    if (cargo.Has("concrete")) L.concrete = ReadName(cargo["concrete"], kConcreteNames);
    if (cargo.Has("oil")) L.oil = ReadName(cargo["oil"], kOilNames);
    if (cargo.Has("vehicle")) L.vehicle = ReadName(cargo["vehicle"], kVehicleNames);
  }
  if (root.Has("cutScene")) {
    const JsonReader cut = root["cutScene"];
    cut.AllowOnly({"farm", "duration"});
    L.cutScene = true;
    L.farm = cut.Get("farm", false);
    if (cut.Has("duration")) L.cutSceneSeconds = cut["duration"].PositiveFloat();
  }
  L.arrows = root.Get("arrows", true);

  // Zone ids: "loader" names the level's own loader in the route.
  std::map<std::string, int> zoneOf;
  std::set<Loaders> loaderKinds;
  for (const JsonReader& r : root["loaders"].NonEmptyItems(kLoaderCount)) {
    r.AllowOnly({"kind", "position", "yaw", "size", "reach"});
    LoaderSpec l;
    l.kind = ReadName(r["kind"], kLoaderNames);
    if (!loaderKinds.insert(l.kind).second) r["kind"].Fail("a second loader of this trailer kind");
    ZoneSpec z;
    z.tag = GameTags::LoaderTrigger;
    z.mark = ZoneMark::Loader;
    z.park = ReadReach(r, true);
    l.zone = ReadZoneShape(r, z);
    L.loaders.push_back(l);
  }
  if (!loaderKinds.count(L.loader)) root["loaders"].Fail("no loader of the level's trailer kind (cargo.loader)");

  if (root.Has("zones")) {
    const auto items = root["zones"].Items(kMaxZones);
    for (const JsonReader& r : items) {
      r.AllowOnly({"id", "tag", "position", "yaw", "size", "reach", "message"});
      ZoneSpec z;
      z.id = r["id"].NonEmptyString();
      if (z.id == "loader") r["id"].Fail("\"loader\" is the route's name for the level's loader");
      if (zoneOf.count(z.id)) r["id"].Fail("a second zone with the id \"" + z.id + "\"");
      z.tag = r["tag"].String();
      z.mark = ReadName(r["tag"], kZoneTags);
      // The run loads the cargo once, standing the truck at the level's one pick point: a second
      // Load zone would move the truck to the other zone's pick point.
      const auto isLoad = [](const ZoneSpec& o) { return o.tag == GameTags::Load; };
      if (isLoad(z) && std::any_of(L.zones.begin(), L.zones.end(), isLoad))
        r["tag"].Fail("a second Load zone (a level has one load point)");
      // Fuel zones act only when parked on; a fail zone only when driven into.
      const bool parkOnly = z.tag == GameTags::Fuel || z.tag == GameTags::FuelTank;
      const bool driveOnly = z.tag == GameTags::Fail;
      z.park = ReadReach(r, parkOnly || z.tag == GameTags::Load);
      if (parkOnly && !z.park) r["reach"].Fail("a " + z.tag + " zone works only by parking on it");
      if (driveOnly && z.park) r["reach"].Fail("a Fail zone works only by driving into it");
      if (r.Has("message")) {
        if (!driveOnly) r["message"].Fail("only a Fail zone has a message");
        z.message = r["message"].NonEmptyString();
      }
      z = ReadZoneShape(r, z);
      zoneOf[z.id] = static_cast<int>(L.zones.size());
      L.zones.push_back(z);
    }
  }

  // The route: every point must be a zone that moves the route on when reached.
  const auto routeItems = root["route"].NonEmptyItems(kMaxZones + 1);
  std::set<int> used;
  for (size_t i = 0; i < routeItems.size(); ++i) {
    const JsonReader& r = routeItems[i];
    r.AllowOnly({"zone", "instruction"});
    RouteSpec point;
    const JsonReader zoneField = r["zone"];
    const std::string id = zoneField.NonEmptyString();
    if (id == "loader") {
      point.zone = -1;
    } else {
      auto it = zoneOf.find(id);
      if (it == zoneOf.end()) zoneField.Fail("no zone with the id \"" + id + "\"");
      point.zone = it->second;
      const std::string& tag = L.zones[static_cast<size_t>(point.zone)].tag;
      if (tag == GameTags::Fail || tag == GameTags::Fuel) zoneField.Fail("a " + tag + " zone does not move the route on");
      if (tag == GameTags::Finish && i + 1 != routeItems.size())
        zoneField.Fail("a Finish zone ends the level, so it can only be the last point");
    }
    if (!used.insert(point.zone).second) zoneField.Fail("the route visits this zone twice");
    point.instruction = r["instruction"].NonEmptyString();
    L.route.push_back(point);
  }
  // A zone that moves the route on but is not on it would advance the route out of turn.
  for (size_t i = 0; i < L.zones.size(); ++i) {
    const std::string& tag = L.zones[i].tag;
    if ((tag == GameTags::Finish || tag == GameTags::Load || tag == GameTags::FuelTank) && !used.count(static_cast<int>(i)))
      root["zones"].Items()[i]["id"].Fail("a " + tag + " zone must be a point of the route");
  }
  if (!used.count(-1)) root["route"].Fail("the route never visits the level's loader (\"zone\": \"loader\")");

  // The load point: the truck stands at the pick point while it takes on the cargo waiting there.
  const ZoneSpec* load = nullptr;
  for (const ZoneSpec& z : L.zones)
    if (z.tag == GameTags::Load) load = &z;
  if (L.cutScene && (!load || !load->park))
    root["cutScene"].Fail("a cut scene plays when parking on a Load zone, and the level has no parked Load zone");
  if (root.Has("pickPoint")) {
    root["pickPoint"].AllowOnly({"position", "yaw"});
    L.pickPoint = ReadPose(root["pickPoint"]);
  } else if (load) {
    L.pickPoint = load->pose;
  }
  {
    // Beside the load zone unless placed.
    Pose beside = L.pickPoint;
    const float yaw = glm::radians(beside.yaw);
    beside.position += Vec3(std::cos(yaw), 0.0f, -std::sin(yaw)) * 6.0f;
    L.cargo.pose = beside;
    L.cargo.size = Vec3(2.4f, 2.0f, 4.0f);
    L.cargo.color = Color::Rgb(0xc8843a);
    if (root.Has("loadedObject")) {
      root["loadedObject"].AllowOnly({"position", "yaw", "size", "color"});
      L.cargo = ReadBox(root["loadedObject"], L.cargo.size, L.cargo.color);
    }
  }

  if (root.Has("hurdles"))
    for (const JsonReader& r : root["hurdles"].Items(kMaxHurdles)) {
      r.AllowOnly({"position", "yaw", "size", "color", "kind"});
      L.hurdles.push_back(ReadBox(r, Vec3(3.0f, 1.2f, 1.0f), Color::Rgb(0xf08a24)));
      L.hurdleKinds.push_back(r.Has("kind") ? r["kind"].NonEmptyString() : std::string("barrier"));
    }
  if (root.Has("coins"))
    for (const JsonReader& r : root["coins"].Items(kMaxCoins)) L.coins.push_back(r.Vector3());
  if (root.Has("props"))
    for (const JsonReader& r : root["props"].Items(kMaxProps)) L.props.push_back(ReadProp(r, looks, contentRoot));
  return L;
}

// ---------------------------------------------------------------------------------------------
// Building

void Place(SceneObject& o, const Pose& p) {
  o.transform.SetLocalPosition(p.position);
  o.transform.SetLocalEulerAngles(Vec3(0.0f, p.yaw, 0.0f));
}

MeshRenderer& AddMesh(SceneObject& o, MeshKind kind, Vec3 size, Color color, std::string texture = {}) {
  auto& m = o.AddComponent<MeshRenderer>(kind, size, Material(color, std::move(texture)));
  return m;
}

// A zone: its tag and its trigger box on one object, drawn as a painted box on the ground.
SceneObject& BuildZone(SceneObject& parent, const std::string& name, const ZoneSpec& z) {
  SceneObject& o = parent.CreateChild(name);
  Place(o, z.pose);
  o.tag = z.tag;
  const float h = z.park ? LevelTemplateLoader::kParkZoneHeight : LevelTemplateLoader::kDriveZoneHeight;
  auto& box = o.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = Vec3(z.size.x, h, z.size.y);
  box.center = Vec3(0.0f, h * 0.5f, 0.0f);
  auto& mesh = AddMesh(o, MeshKind::Zone, Vec3(z.size.x, 0.05f, z.size.y), ZoneMarkColor(z.mark));
  mesh.zoneMark = z.mark;
  mesh.offset = Vec3(0.0f, 0.03f, 0.0f);
  mesh.material.unlit = true;
  if (!z.message.empty()) o.AddComponent<FailZone>(z.message);
  return o;
}

Color LoaderColor(Loaders kind) {
  switch (kind) {
    case Loaders::ConcreteTanker: return Color::Rgb(0x9aa0a6);
    case Loaders::OilTanker: return Color::Rgb(0x2b2f36);
    case Loaders::VehicleTanker: return Color::Rgb(0x2f7fd0);
  }
  return {};
}

const char* LoaderName(Loaders kind) {
  for (const auto& n : kLoaderNames)
    if (n.value == kind) return n.name;
  return "?";
}

void BuildProp(SceneObject& parent, const PropSpec& p, size_t index) {
  const std::string name = std::string(LevelLooks::kPropNames[static_cast<size_t>(p.kind)]) + " " + std::to_string(index);
  SceneObject& o = parent.CreateChild(name);
  Place(o, p.pose);
  const Vec3 s = p.size;
  auto solidBox = [&](SceneObject& on, Vec3 size, Vec3 center) {
    if (!p.solid) return;
    auto& box = on.AddComponent<BoxCollider>();
    box.size = size;
    box.center = center;
  };
  switch (p.kind) {
    case PropKind::Tree: {
      // A trunk the truck bumps into and a crown above the cab.
      auto& trunk = AddMesh(o, MeshKind::Cylinder, Vec3(s.x * 0.15f, s.y * 0.45f, s.z * 0.15f), Color::Rgb(0x6b4a2e));
      trunk.offset = Vec3(0.0f, s.y * 0.225f, 0.0f);
      SceneObject& crown = o.CreateChild("Crown");
      auto& leaves = AddMesh(crown, MeshKind::Box, Vec3(s.x, s.y * 0.6f, s.z), p.color, p.texture);
      leaves.offset = Vec3(0.0f, s.y * 0.7f, 0.0f);
      leaves.castShadow = true;
      solidBox(o, Vec3(s.x * 0.2f, s.y * 0.45f, s.z * 0.2f), Vec3(0.0f, s.y * 0.225f, 0.0f));
      break;
    }
    case PropKind::Tank:
    case PropKind::Lamp: {
      auto& m = AddMesh(o, MeshKind::Cylinder, s, p.color, p.texture);
      m.offset = Vec3(0.0f, s.y * 0.5f, 0.0f);
      m.castShadow = true;
      solidBox(o, s, Vec3(0.0f, s.y * 0.5f, 0.0f));
      break;
    }
    case PropKind::Water: {
      auto& m = AddMesh(o, MeshKind::Plane, Vec3(s.x, 1.0f, s.z), p.color, p.texture);
      m.offset = Vec3(0.0f, 0.03f, 0.0f);
      solidBox(o, Vec3(s.x, s.y, s.z), Vec3(0.0f, s.y * 0.5f, 0.0f));
      break;
    }
    case PropKind::ArrowChaser: {
      // Three chevrons in a row along the prop's forward, lit one after another.
      auto& chase = o.AddComponent<ArrowAnimator>();
      chase.activateTime = p.activateTime;
      for (int i = 0; i < 3; ++i) {
        SceneObject& a = o.CreateChild("Arrow " + std::to_string(i));
        a.transform.SetLocalPosition(Vec3(0.0f, 0.05f, (static_cast<float>(i) - 1.0f) * s.z * 1.1f));
        auto& m = AddMesh(a, MeshKind::Arrow, s, p.color);
        m.material.unlit = true;
        m.material.emissive = p.color;
        chase.arrowObjects.emplace_back(a);
      }
      break;
    }
    default: {
      auto& m = AddMesh(o, MeshKind::Box, s, p.color, p.texture);
      m.offset = Vec3(0.0f, s.y * 0.5f, 0.0f);
      m.castShadow = true;
      solidBox(o, s, Vec3(0.0f, s.y * 0.5f, 0.0f));
      break;
    }
  }
  if (p.spinSpeed != 0.0f && glm::length(p.spin) > 0.0f) {
    auto& spin = o.AddComponent<ObjectRotator>();
    spin.direction = p.spin;
    spin.speed = p.spinSpeed;
  }
  if (p.scroll != Vec2(0.0f) && p.kind != PropKind::ArrowChaser && p.kind != PropKind::Tree) {
    auto& scroll = o.AddComponent<MaterialTilesRotator>();
    scroll.offset_X = p.scroll.x;
    scroll.offset_Y = p.scroll.y;
    scroll.SetScrollSpeed(p.scrollSpeed);
  }
  if (p.lifetime > 0.0f) o.AddComponent<ObjectDestroyer>().timeToDestroy = p.lifetime;
}

// A loader's sign: a board on a post beside the zone, solid like any post. It stands on the side
// of the zone and as close to it as keeps it kSignClearance off every straight of the route (the
// straights from the spawn through each point's centre, which the rig sweeps in its turns), so it
// marks the yard without standing in the way in or out.
constexpr Vec3 kSignBoard{0.3f, 3.2f, 2.2f};
constexpr float kSignClearance = 10.5f;
constexpr float kSignNearest = 1.5f;   // from the zone's side edge
constexpr float kSignFarthest = 30.0f;

Pose SignPose(const LevelSpec& L, const ZoneSpec& zone) {
  std::vector<Vec2> line{Vec2(L.spawn.position.x, L.spawn.position.z)};
  for (const RouteSpec& p : L.route) {
    const ZoneSpec* z = nullptr;
    if (p.zone >= 0) z = &L.zones[static_cast<size_t>(p.zone)];
    else
      for (const LoaderSpec& l : L.loaders)
        if (l.kind == L.loader) z = &l.zone;
    if (z) line.emplace_back(z->pose.position.x, z->pose.position.z);
  }
  const Quat facing = QuatFromEuler(Vec3(0.0f, zone.pose.yaw, 0.0f));
  // The closest the board's footprint (corners and centre) comes to the route, at a local x.
  auto clearance = [&](float x) {
    float best = 1e9f;
    for (float sx : {-0.5f, 0.0f, 0.5f})
      for (float sz : {-0.5f, 0.0f, 0.5f}) {
        const Vec3 at = zone.pose.position + facing * Vec3(x + kSignBoard.x * sx, 0.0f, kSignBoard.z * sz);
        for (size_t i = 1; i < line.size(); ++i)
          best = std::min(best, DistanceToSegment(Vec2(at.x, at.z), line[i - 1], line[i]));
      }
    return best;
  };
  float chosen = zone.size.x * 0.5f + kSignNearest, roomiest = -1.0f;
  for (float out = kSignNearest; out <= kSignFarthest; out += 0.5f) {
    for (float side : {1.0f, -1.0f}) {
      const float x = side * (zone.size.x * 0.5f + out);
      const float c = clearance(x);
      if (c >= kSignClearance) return {zone.pose.position + facing * Vec3(x, 0.0f, 0.0f), zone.pose.yaw};
      // With no place clear enough (a route winding round the yard), the one farthest off it.
      if (c > roomiest) {
        roomiest = c;
        chosen = x;
      }
    }
  }
  return {zone.pose.position + facing * Vec3(chosen, 0.0f, 0.0f), zone.pose.yaw};
}

// Builds a level's tree from its checked description, one section of the file at a time, in the
// order of the root's children (child 0 is the spawner, child 1 the finish camera's pose).
class LevelBuilder {
 public:
  LevelBuilder(const LevelSpec& spec, SceneObject& root)
      : L(spec), root(root), handler(root.AddComponent<LevelHandler>()) {}

  void Build() {
    BuildSky();
    BuildMarkers();
    BuildGround();
    BuildRoads();
    BuildCargoChoice();
    BuildLoaders();
    BuildZones();
    BuildRoute();
    BuildPickPoint();
    BuildCutScene();
    BuildHurdles();
    BuildCoins();
    BuildProps();
  }

 private:
  void BuildSky();
  void BuildMarkers();
  void BuildGround();
  void BuildRoads();
  void BuildCargoChoice();
  void BuildLoaders();
  void BuildZones();
  void BuildRoute();
  void BuildPickPoint();
  void BuildCutScene();
  void BuildHurdles();
  void BuildCoins();
  void BuildProps();

  const LevelSpec& L;
  SceneObject& root;
  LevelHandler& handler;
  // Made by one section, used by a later one.
  SceneObject* ownLoader = nullptr;
  std::vector<SceneObject*> zoneObjects;
  SceneObject* pick = nullptr;
  SceneObject* cargo = nullptr;
};

void LevelBuilder::BuildSky() {
  if (!L.sky) return;
  // The scene's light takes the level's sky; without one, the level brings its own.
  SceneLighting* light = root.GetWorld().FindComponent<SceneLighting>();
  if (!light) light = &root.AddComponent<SceneLighting>();
  static_cast<SkyLight&>(*light) = *L.sky;
}

void LevelBuilder::BuildMarkers() {
  // Where the truck spawns and which way it faces; the finish camera's pose.
  SceneObject& spawner = root.CreateChild(ChildNames::VehicleSpawner);
  Place(spawner, L.spawn);
  handler.vehicleSpawner = spawner;
  SceneObject& camera = root.CreateChild(ChildNames::FinishCameraPose);
  camera.transform.SetLocalPosition(L.cameraPosition);
  camera.transform.SetLocalRotation(L.cameraRotation);
}

void LevelBuilder::BuildGround() {
  SceneObject& ground = root.CreateChild("Ground");
  {
    auto& box = ground.AddComponent<BoxCollider>();
    box.size = Vec3(L.groundSize.x, 2.0f, L.groundSize.y);
    box.center = Vec3(0.0f, -1.0f, 0.0f);
    box.friction = 1.0f;
    AddMesh(ground, MeshKind::Plane, Vec3(L.groundSize.x, 1.0f, L.groundSize.y), L.groundColor, L.groundTexture)
        .material.textureScale = L.groundSize / 8.0f;
  }
}

// A road as it is drawn: a plane from `a` to `b` (the file's ends moved out or in), `width` wide.
struct DrawnRoad {
  Vec2 a{0.0f}, b{0.0f};
  float width = 10.0f;
  bool Holds(Vec2 p) const {
    const Vec2 d = b - a;
    const float len = glm::length(d);
    if (len < 1e-4f) return false;
    const Vec2 u = d / len;
    const float along = glm::dot(p - a, u), across = std::fabs(u.x * (p - a).y - u.y * (p - a).x);
    return along >= -1e-3f && along <= len + 1e-3f && across <= width * 0.5f + 1e-3f;
  }
};

// Where a road ends on the side of another (a T-junction): the through road, the side of it the
// road comes from, and how far along the ending road its centre line meets the through road's edge.
struct SideJoin {
  size_t through = 0;
  float side = 1.0f;   // +1: the through road's left (seen from its `from`), -1: its right
  float toEdge = 0.0f;  // from the file's end, along the road towards its other end
};

std::optional<SideJoin> FindSideJoin(const std::vector<RoadSpec>& roads, size_t j, bool atFrom) {
  const RoadSpec& rj = roads[j];
  const Vec2 end = atFrom ? rj.from : rj.to;
  const Vec2 inward = glm::normalize((atFrom ? rj.to : rj.from) - end);
  for (size_t i = 0; i < roads.size(); ++i) {
    if (i == j) continue;
    const RoadSpec& ri = roads[i];
    const Vec2 d = ri.to - ri.from;
    const float len = glm::length(d);
    if (len < 1e-3f) continue;
    const Vec2 u = d / len, left(-u.y, u.x);
    const float along = glm::dot(end - ri.from, u), lateral = glm::dot(end - ri.from, left);
    // On the side or over the surface, clear of the through road's own ends (those are joints).
    if (along < ri.width * 0.5f || along > len - ri.width * 0.5f) continue;
    if (std::fabs(lateral) > ri.width * 0.5f + rj.width * 0.25f) continue;
    const float crossing = glm::dot(inward, left);
    if (std::fabs(crossing) < 0.3f) continue;  // running along it, not into it
    SideJoin join;
    join.through = i;
    join.side = crossing > 0.0f ? 1.0f : -1.0f;
    join.toEdge = (join.side * ri.width * 0.5f - lateral) / crossing;
    return join;
  }
  return std::nullopt;
}

// Plain asphalt from the road's own texture: the stretch between an edge line and the centre line.
void PlainAsphalt(MeshRenderer& patch) {
  patch.material.textureScale = Vec2(0.25f, 0.1f);
  patch.material.textureOffset = Vec2(0.15f, 0.0f);
}

void LevelBuilder::BuildRoads() {
  SceneObject& roads = root.CreateChild("Roads");
  // Each road is drawn a little longer than its segment, so joined segments leave no gap at the
  // bend; an end on the side of another road stops at that road's edge instead.
  std::vector<DrawnRoad> drawn;
  struct EndOnSide {
    size_t road;
    bool atFrom;
    SideJoin join;
  };
  std::vector<EndOnSide> sideJoins;
  for (size_t i = 0; i < L.roads.size(); ++i) {
    const RoadSpec& r = L.roads[i];
    const Vec2 u = glm::length(r.to - r.from) > 1e-4f ? glm::normalize(r.to - r.from) : Vec2(0.0f, 1.0f);
    DrawnRoad dr{r.from - u * (r.width * 0.25f), r.to + u * (r.width * 0.25f), r.width};
    if (auto join = FindSideJoin(L.roads, i, true)) {
      dr.a = r.from + u * join->toEdge;
      sideJoins.push_back({i, true, *join});
    }
    if (auto join = FindSideJoin(L.roads, i, false)) {
      dr.b = r.to - u * join->toEdge;
      sideJoins.push_back({i, false, *join});
    }
    drawn.push_back(dr);
    SceneObject& o = roads.CreateChild("Road " + std::to_string(i));
    const Vec2 mid = (dr.a + dr.b) * 0.5f;
    const Vec2 d = dr.b - dr.a;
    o.transform.SetLocalPosition(Vec3(mid.x, 0.01f, mid.y));
    o.transform.SetLocalEulerAngles(Vec3(0.0f, glm::degrees(std::atan2(u.x, u.y)), 0.0f));
    // White: the road texture carries the asphalt and the markings.
    auto& m = AddMesh(o, MeshKind::Plane, Vec3(r.width, 1.0f, glm::length(d)), Color::Rgb(0xffffff), r.texture);
    m.material.textureScale = Vec2(1.0f, glm::length(d) / r.width);
  }
  // Where two roads join end to end, their overlapping ends would draw each one's edge lines
  // across the other: a patch of plain asphalt over the joint, square to the way through it,
  // leaves them out there.
  std::vector<Vec2> joints;
  for (size_t i = 0; i < L.roads.size(); ++i)
    for (size_t j = i + 1; j < L.roads.size(); ++j)
      for (bool iFrom : {true, false})
        for (bool jFrom : {true, false}) {
          const RoadSpec& ri = L.roads[i];
          const RoadSpec& rj = L.roads[j];
          const Vec2 a = iFrom ? ri.from : ri.to, b = jFrom ? rj.from : rj.to;
          const float width = std::max(ri.width, rj.width);
          if (glm::length(a - b) > width * 0.25f) continue;
          const Vec2 at = (a + b) * 0.5f;
          if (std::any_of(joints.begin(), joints.end(), [&](Vec2 k) { return glm::length(k - at) < 0.5f; })) continue;
          joints.push_back(at);
          // From road i through the joint into road j.
          const Vec2 into = glm::normalize((jFrom ? rj.to : rj.from) - b);
          const Vec2 outOf = glm::normalize(a - (iFrom ? ri.to : ri.from));
          const Vec2 through = glm::length(into + outOf) > 0.1f ? glm::normalize(into + outOf) : into;
          // Its inner half (towards the turn) stays whole, over the edge lines that cross there;
          // the outer half is cut back until the corners stay on the two roads, so that outside
          // the bend it does not reach onto the grass.
          Vec2 outer(through.y, -through.x);
          if (glm::dot(into - outOf, outer) > 0.0f) outer = -outer;
          auto onRoads = [&](float outerHalf, float halfAlong) {
            for (float across : {outerHalf, -width * 0.5f})
              for (float sz : {-1.0f, 1.0f}) {
                const Vec2 corner = at + outer * across + through * (sz * halfAlong);
                if (!drawn[i].Holds(corner) && !drawn[j].Holds(corner)) return false;
              }
            return true;
          };
          float outerHalf = width * 0.5f, halfAlong = width * 0.5f;
          while (!onRoads(outerHalf, halfAlong) && outerHalf > 0.0f) outerHalf -= width * 0.01f;
          while (!onRoads(outerHalf, halfAlong) && halfAlong > width * 0.1f) halfAlong -= width * 0.01f;
          SceneObject& o = roads.CreateChild("Joint " + std::to_string(joints.size() - 1));
          const Vec2 centre = at + outer * ((outerHalf - width * 0.5f) * 0.5f);
          o.transform.SetLocalPosition(Vec3(centre.x, 0.02f, centre.y));
          o.transform.SetLocalEulerAngles(Vec3(0.0f, glm::degrees(std::atan2(through.x, through.y)), 0.0f));
          PlainAsphalt(AddMesh(o, MeshKind::Plane, Vec3(outerHalf + width * 0.5f, 1.0f, halfAlong * 2.0f), Color::Rgb(0xffffff),
                               ri.texture));
        }
  // Where a road ends on the side of another, the through road's edge line is left out over the
  // mouth: a strip of plain asphalt along its edge, as long as the mouth is wide. (A slanting road
  // leaves a small wedge of grass beside its square end.)
  for (size_t k = 0; k < sideJoins.size(); ++k) {
    const auto& [j, atFrom, join] = sideJoins[k];
    const RoadSpec& ri = L.roads[join.through];
    const RoadSpec& rj = L.roads[j];
    const Vec2 u = glm::normalize(ri.to - ri.from), left(-u.y, u.x);
    const Vec2 meet = atFrom ? drawn[j].a : drawn[j].b;
    const Vec2 inward = glm::normalize(atFrom ? rj.to - rj.from : rj.from - rj.to);
    const float sine = std::fabs(glm::dot(inward, left)), cosine = std::fabs(glm::dot(inward, u));
    // Deep enough to cover the corner of a slanting road's square end that reaches past the edge,
    // never onto the centre line.
    const float strip = std::min(std::max(ri.width * 0.15f, rj.width * 0.5f * cosine / sine + 0.3f), ri.width * 0.4f);
    const Vec2 centre = meet - left * (join.side * strip * 0.5f);
    SceneObject& o = roads.CreateChild("Mouth " + std::to_string(k));
    o.transform.SetLocalPosition(Vec3(centre.x, 0.02f, centre.y));
    o.transform.SetLocalEulerAngles(Vec3(0.0f, glm::degrees(std::atan2(u.x, u.y)), 0.0f));
    PlainAsphalt(AddMesh(o, MeshKind::Plane, Vec3(strip, 1.0f, rj.width / sine), Color::Rgb(0xffffff), ri.texture));
  }
}

void LevelBuilder::BuildCargoChoice() {
  handler.currentLoader = L.loader;
  handler.currentConcreteObject = L.concrete;
  handler.currentOilObject = L.oil;
  handler.currentVehicleObject = L.vehicle;
  handler.canCutSceneShow = L.cutScene;
  handler.isFarmLevel = L.farm;
}

void LevelBuilder::BuildLoaders() {
  // Loader stations: a station holds its zone and a sign in the trailer kind's colour. Parking on
  // the zone hides the whole station.
  SceneObject& loaders = root.CreateChild("Loaders");
  handler.jointLoaderTrigger.assign(kLoaderCount, nullptr);
  for (const LoaderSpec& l : L.loaders) {
    SceneObject& station = loaders.CreateChild(std::string("Loader ") + LoaderName(l.kind));
    Place(station, l.zone.pose);
    ZoneSpec local = l.zone;
    local.pose = Pose{};
    BuildZone(station, "Zone", local);
    SceneObject& sign = station.CreateChild("Sign");
    const Pose signPose = SignPose(L, l.zone);
    sign.transform.SetLocalPosition(glm::inverse(QuatFromEuler(Vec3(0.0f, l.zone.pose.yaw, 0.0f))) *
                                    (signPose.position - l.zone.pose.position));
    auto& board = AddMesh(sign, MeshKind::Box, kSignBoard, LoaderColor(l.kind));
    board.offset = Vec3(0.0f, kSignBoard.y * 0.5f, 0.0f);
    auto& post = sign.AddComponent<BoxCollider>();
    post.size = kSignBoard;
    post.center = board.offset;
    handler.jointLoaderTrigger[static_cast<size_t>(l.kind)] = station;
    if (l.kind == L.loader) ownLoader = &station;
  }
}

void LevelBuilder::BuildZones() {
  SceneObject& zones = root.CreateChild("Zones");
  for (const ZoneSpec& z : L.zones) zoneObjects.push_back(&BuildZone(zones, z.id, z));
}

void LevelBuilder::BuildRoute() {
  bool ownLoaderParks = false;
  for (const LoaderSpec& l : L.loaders)
    if (l.kind == L.loader) ownLoaderParks = l.zone.park;
  // Every container under the root stands at the root's origin, so local positions line up.
  SceneObject& arrows = root.CreateChild("Arrows");
  for (size_t i = 0; i < L.route.size(); ++i) {
    const RouteSpec& p = L.route[i];
    SceneObject* point = p.zone < 0 ? ownLoader : zoneObjects[static_cast<size_t>(p.zone)];
    handler.points.emplace_back(point);
    handler.instructionText.push_back(p.instruction);
    handler.parkingPoints.push_back(p.zone < 0 ? ownLoaderParks : L.zones[static_cast<size_t>(p.zone)].park);
    if (!L.arrows) continue;
    // A marker hovering over the point, pointing down at it and turning slowly.
    SceneObject& pivot = arrows.CreateChild("Arrow " + std::to_string(i));
    pivot.transform.SetLocalPosition(point->transform.LocalPosition() + Vec3(0.0f, L.arrow.height, 0.0f));
    auto& spin = pivot.AddComponent<ObjectRotator>();
    spin.direction = Vec3(0.0f, 1.0f, 0.0f);
    spin.speed = L.arrow.spinSpeed;
    SceneObject& mesh = pivot.CreateChild("Mesh");
    mesh.transform.SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    auto& m = AddMesh(mesh, MeshKind::Arrow, L.arrow.size, L.arrow.color);
    m.material.emissive = L.arrow.emissive;
    handler.pathArrowDirection.emplace_back(pivot);
  }
  handler.totalPathNumber = static_cast<int>(L.route.size());
}

void LevelBuilder::BuildPickPoint() {
  pick = &root.CreateChild(ChildNames::PickPoint);
  Place(*pick, L.pickPoint);
  handler.pickPoint = *pick;
  cargo = &root.CreateChild(ChildNames::LoadedObject);
  Place(*cargo, L.cargo.pose);
  {
    auto& m = AddMesh(*cargo, MeshKind::Box, L.cargo.size, L.cargo.color);
    m.offset = Vec3(0.0f, L.cargo.size.y * 0.5f, 0.0f);
    m.castShadow = true;
  }
  handler.loadedObject = *cargo;
}

void LevelBuilder::BuildCutScene() {
  if (!L.cutScene) return;
  // Shown by the level controller when loading starts: lifts the waiting cargo, and its last
  // event hands the truck back.
  SceneObject& timelineObject = root.CreateChild(ChildNames::CutSceneTimeline);
  auto& timeline = timelineObject.AddComponent<Timeline>();
  timeline.duration = L.cutSceneSeconds;
  timeline.unscaledTime = true;
  auto& trigger = timelineObject.AddComponent<AnimationEventTrigger>();
  Timeline::TransformTrack lift;
  lift.target = *cargo;
  lift.clip.animateRotation = false;
  const Vec3 from = cargo->transform.LocalPosition();
  const Vec3 over = pick->transform.LocalPosition() + Vec3(0.0f, 4.5f, 0.0f);
  lift.clip.keys = {{0.0f, from}, {L.cutSceneSeconds * 0.4f, from + Vec3(0.0f, 4.5f, 0.0f)},
                    {L.cutSceneSeconds * 0.9f, over}};
  timeline.transformTracks.push_back(std::move(lift));
  Ref<AnimationEventTrigger> end(trigger);
  timeline.AddEvent(L.cutSceneSeconds, "CutSceneEnd", [end] {
    if (auto* t = end.Get()) t->CutScene_EventTrigger();
  });
  handler.cutSceneTimeLine = timelineObject;
  // Hidden until the cut scene: showing it plays it.
  timelineObject.SetActive(false);
}

void LevelBuilder::BuildHurdles() {
  SceneObject& hurdles = root.CreateChild("Hurdles");
  for (size_t i = 0; i < L.hurdles.size(); ++i) {
    const BoxSpec& h = L.hurdles[i];
    SceneObject& o = hurdles.CreateChild("Hurdle " + std::to_string(i));
    Place(o, h.pose);
    o.tag = GameTags::Hurdle;
    o.AddComponent<FailZone>("You hit the " + L.hurdleKinds[i]);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = h.size;
    box.center = Vec3(0.0f, h.size.y * 0.5f, 0.0f);
    auto& m = AddMesh(o, MeshKind::Box, h.size, h.color, std::string(TextureNames::Stripes));
    m.offset = box.center;
    m.castShadow = true;
  }
}

void LevelBuilder::BuildCoins() {
  SceneObject& coins = root.CreateChild("Coins");
  for (size_t i = 0; i < L.coins.size(); ++i) {
    SceneObject& o = coins.CreateChild("Coin " + std::to_string(i));
    o.transform.SetLocalPosition(L.coins[i]);
    o.tag = GameTags::Coin;
    auto& box = o.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = Vec3(L.coin.pickupSize);
    o.AddComponent<CoinsController>();
    auto& spin = o.AddComponent<ObjectRotator>();
    spin.direction = Vec3(0.0f, 1.0f, 0.0f);
    spin.speed = L.coin.spinSpeed;
    auto& m = AddMesh(o, MeshKind::Cylinder, L.coin.size, L.coin.color);
    m.rotation = Vec3(90.0f, 0.0f, 0.0f);
    m.material.emissive = L.coin.emissive;
    m.material.shininess = L.coin.shininess;
  }
}

void LevelBuilder::BuildProps() {
  SceneObject& props = root.CreateChild("Props");
  for (size_t i = 0; i < L.props.size(); ++i) BuildProp(props, L.props[i], i);
}

void Build(const LevelSpec& L, SceneObject& root) { LevelBuilder(L, root).Build(); }

ObjectTemplate MakeTemplate(std::shared_ptr<const LevelSpec> spec) {
  const Vec3 at = spec->pose.position;
  const Quat facing = QuatFromEuler(Vec3(0.0f, spec->pose.yaw, 0.0f));
  return ObjectTemplate(
      spec->name, [spec](SceneObject& levelRoot) { Build(*spec, levelRoot); }, at, facing);
}

ObjectTemplate MakeTemplate(const JsonReader& root, const LevelLooks& looks, const std::filesystem::path* contentRoot) {
  return MakeTemplate(std::make_shared<const LevelSpec>(ReadLevel(root, looks, contentRoot)));
}

LevelLayout::Footprint Flat(const Pose& p, Vec2 size) { return {Vec2(p.position.x, p.position.z), p.yaw, size}; }

LevelLayout Layout(const LevelSpec& L) {
  LevelLayout out;
  out.name = L.name;
  out.description = L.description;
  out.groundSize = L.groundSize;
  out.spawn = Vec2(L.spawn.position.x, L.spawn.position.z);
  out.spawnYaw = L.spawn.yaw;
  for (const RoadSpec& r : L.roads) out.roads.push_back({r.from, r.to, r.width});
  int ownLoader = -1;
  for (size_t i = 0; i < L.loaders.size(); ++i) {
    const ZoneSpec& z = L.loaders[i].zone;
    const bool own = L.loaders[i].kind == L.loader;
    if (own) ownLoader = static_cast<int>(out.zones.size());
    out.zones.push_back({"loaders[" + std::to_string(i) + "]", own ? "loader" : LoaderName(L.loaders[i].kind), z.tag,
                         z.mark, z.park, own, Flat(z.pose, z.size)});
    out.solids.push_back({"loaders[" + std::to_string(i) + "]", "sign", Flat(SignPose(L, z), Vec2(kSignBoard.x, kSignBoard.z)),
                          kSignBoard.y});
  }
  const int firstZone = static_cast<int>(out.zones.size());
  for (size_t i = 0; i < L.zones.size(); ++i) {
    const ZoneSpec& z = L.zones[i];
    out.zones.push_back({"zones[" + std::to_string(i) + "]", z.id, z.tag, z.mark, z.park, false, Flat(z.pose, z.size)});
  }
  for (const RouteSpec& p : L.route) out.route.push_back(p.zone < 0 ? ownLoader : firstZone + p.zone);
  for (size_t i = 0; i < L.hurdles.size(); ++i) {
    const BoxSpec& h = L.hurdles[i];
    out.hurdles.push_back({"hurdles[" + std::to_string(i) + "]", "hurdle", Flat(h.pose, Vec2(h.size.x, h.size.z)), h.size.y});
  }
  out.coins = L.coins;
  for (size_t i = 0; i < L.props.size(); ++i) {
    const PropSpec& p = L.props[i];
    const std::string field = "props[" + std::to_string(i) + "]";
    const std::string kind(LevelLooks::kPropNames[static_cast<size_t>(p.kind)]);
    const Vec2 drawn(p.size.x, p.size.z);
    out.props.push_back({field, kind, Flat(p.pose, drawn), p.size.y});
    // As BuildProp gives them colliders: a tree stops the truck at its trunk; chevrons never do.
    if (!p.solid || p.kind == PropKind::ArrowChaser) continue;
    const bool tree = p.kind == PropKind::Tree;
    out.solids.push_back({field, kind, Flat(p.pose, tree ? drawn * 0.2f : drawn), tree ? p.size.y * 0.45f : p.size.y});
  }
  return out;
}

}  // namespace

LevelLayout LevelTemplateLoader::ReadLayout(const std::filesystem::path& root, const std::string& file,
                                            const LevelLooks& looks) {
  return ReThrowAsContentError(file, [&] { return Layout(ReadLevel(JsonReader::Load(root, file), looks, &root)); });
}

LevelLayout LevelTemplateLoader::ParseLayout(std::string_view text, const std::string& file, const LevelLooks& looks) {
  return ReThrowAsContentError(file, [&] { return Layout(ReadLevel(JsonReader::Parse(text, file), looks, nullptr)); });
}

ObjectTemplate LevelTemplateLoader::Load(const std::filesystem::path& root, const std::string& file,
                                         const LevelLooks& looks) {
  return ReThrowAsContentError(file, [&] { return MakeTemplate(JsonReader::Load(root, file), looks, &root); });
}

ObjectTemplate LevelTemplateLoader::Load(const std::filesystem::path& root, const std::string& file,
                                         const LevelLooks& looks, LevelLayout& layout) {
  return ReThrowAsContentError(file, [&] {
    auto spec = std::make_shared<const LevelSpec>(ReadLevel(JsonReader::Load(root, file), looks, &root));
    layout = Layout(*spec);
    return MakeTemplate(std::move(spec));
  });
}

ObjectTemplate LevelTemplateLoader::Parse(std::string_view text, const std::string& file, const LevelLooks& looks) {
  return ReThrowAsContentError(file, [&] { return MakeTemplate(JsonReader::Parse(text, file), looks, nullptr); });
}

ContentResult<ObjectTemplate> LevelTemplateLoader::TryLoad(const std::filesystem::path& root, const std::string& file,
                                                           const LevelLooks& looks) {
  return GuardedLoad(file, [&] { return Load(root, file, looks); });
}

ContentResult<ObjectTemplate> LevelTemplateLoader::TryParse(std::string_view text, const std::string& file,
                                                            const LevelLooks& looks) {
  return GuardedLoad(file, [&] { return Parse(text, file, looks); });
}

}  // namespace rr
