/*
 * Turns a parsed level JSON into a LevelFile, or fails on the first field that breaks a rule, so a
 * returned level has passed all the checks here. Small helpers each read one kind of value (a
 * named enum, a size, a pose, a prop, a place) and Read calls them section by section. The order
 * matters: zones fill a table of ids that the route is resolved against, the route then shows
 * which zones were left off it, and the pick point and waiting cargo fall back on the Load zone.
 * What the file leaves out comes from the looks passed in, from LevelFile's own defaults or from
 * constants here.
 */
#include "content/LevelFileReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "content/ContentError.h"
#include "content/JsonReader.h"
#include "content/PlaceModels.h"
#include "platform/render/TextureNames.h"
#include "run/GameTags.h"

namespace rr {

namespace {

using Pose = LevelFile::Pose;
using Zone = LevelFile::Zone;
using Loader = LevelFile::Loader;
using RoutePoint = LevelFile::RoutePoint;
using Box = LevelFile::Box;
using Road = LevelFile::Road;
using Prop = LevelFile::Prop;

// The most of each thing a level may hold: generous for a designer, small enough that every level
// builds and runs its first frames at once.
constexpr size_t kMaxRoads = 200;
// The route may be one point longer than this, since it also visits the level's loader, which is
// not in the zones list.
constexpr size_t kMaxZones = 64;
constexpr size_t kMaxHurdles = 300;
constexpr size_t kMaxCoins = 500;
// Props are scenery: room for a level sixty-four times as busy as the first one (the benchmarks
// build such a level to see that a frame's cost grows no faster than what it draws).
constexpr size_t kMaxProps = 1000;
constexpr size_t kMaxPlaces = 64;
// How far from the level's origin a place may stand, metres, on each axis.
constexpr float kMaxPlaceReach = 2000.0f;

// One row of a table that ties the word used in the JSON to its enum value.
template <class E>
struct Named {
  const char* name;
  E value;
};

// Matches the whole word, case included, and gathers the names it passes so that a failure can
// list them: an unknown oil cargo reads "expected one of Oil". Nothing is returned after Fail, so
// this relies on Fail not coming back.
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

// Read in both directions: ReadName goes from word to value, LoaderName from value to word. A new
// loader kind needs its row here for either to know it.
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

// What a level may measure, in metres: a ground the rig can drive a level on and the camera's
// far plane still reaches across; a zone from a coin-sized trigger to a lake; a road from a lane to
// a motorway; a placed thing from a post to a hill.
constexpr float kMinGround = 100.0f, kMaxGround = 4000.0f;
constexpr float kMinZone = 1.0f, kMaxZone = 300.0f;
constexpr float kMinRoadWidth = 3.0f, kMaxRoadWidth = 60.0f;
constexpr float kMinThing = 0.05f, kMaxThing = 500.0f;
// A name fits on a level card and a description in its box (counted in characters, not bytes).
constexpr size_t kMaxNameChars = 40;
constexpr size_t kMaxDescriptionChars = 300;

// The %g format drops needless zeros, so the limits 0.05 and 500 print as "from 0.05 to 500 m".
std::string Range(float lo, float hi) {
  char b[64];
  std::snprintf(b, sizeof b, "from %g to %g m", lo, hi);
  return b;
}

Vec2 ReadSize2(const JsonReader& r, float lo, float hi) {
  const Vec2 v = r.Vector2();
  // Asks whether both values are inside and negates that, rather than asking whether one is
  // outside: a NaN fails every comparison, so it is refused too.
  if (!(v.x >= lo && v.x <= hi && v.y >= lo && v.y <= hi)) r.Fail("expected a width and length " + Range(lo, hi));
  return v;
}

Vec3 ReadSize3(const JsonReader& r) {
  const Vec3 v = r.Vector3();
  const auto in = [](float c) { return c >= kMinThing && c <= kMaxThing; };
  if (!(in(v.x) && in(v.y) && in(v.z))) r.Fail("expected sizes " + Range(kMinThing, kMaxThing));
  return v;
}

// A two-byte letter such as é (C3 A9) counts once: A9 masked with C0 gives 80 and is skipped. An
// accent stored as its own code point counts separately.
size_t CharacterCount(const std::string& s) {
  // Every byte but a UTF-8 continuation byte starts a character.
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The default is returned as it is; the length limit applies to text from the file alone.
std::string ReadText(const JsonReader& root, const char* field, const char* byDefault, size_t maxChars) {
  if (!root.Has(field)) return byDefault;
  const JsonReader r = root[field];
  std::string s = r.String();
  if (CharacterCount(s) > maxChars)
    r.Fail("has " + std::to_string(CharacterCount(s)) + " characters; at most " + std::to_string(maxChars) + " are allowed");
  return s;
}

// A yaw left out means 0 degrees. The position has no fallback here.
Pose ReadPose(const JsonReader& r) {
  Pose p;
  p.position = r["position"].Vector3();
  p.yaw = r.Get("yaw", 0.0f);
  return p;
}

// True means parking, false means driving in. The caller's default applies when the field is
// absent; any other word is an error, not a silent default.
bool ReadReach(const JsonReader& r, bool parkByDefault) {
  if (!r.Has("reach")) return parkByDefault;
  const JsonReader reach = r["reach"];
  const std::string s = reach.String();
  if (s == "park") return true;
  if (s == "drive") return false;
  reach.Fail("expected \"park\" or \"drive\"");
}

// Takes the zone by value with its tag, mark and reach already set, and returns it with the place
// filled in. Without a size it keeps the 6 by 12 m that Zone starts with.
Zone ReadZoneShape(const JsonReader& r, Zone z) {
  z.pose = ReadPose(r);
  if (r.Has("size")) z.size = ReadSize2(r["size"], kMinZone, kMaxZone);
  return z;
}

// Values are layered: the preset of the kind first, then the special cases for water and banners,
// then whatever the file gives.
Prop ReadProp(const JsonReader& r, const LevelLooks& looks, const std::filesystem::path* contentRoot) {
  r.AllowOnly({"kind", "position", "yaw", "size", "color", "texture", "solid", "spin", "spinSpeed", "scroll",
               "scrollSpeed", "lifetime", "activateTime"});
  Prop p;
  // OneOf yields a position in the name list, so the cast holds only while kPropNames keeps the
  // order of PropKind.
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
  // Set before the file's own scroll is read, so that a level can still override it.
  if (p.kind == PropKind::Water) p.scroll = Vec2(1.0f, 0.4f);
  if (r.Has("scroll")) p.scroll = r["scroll"].Vector2();
  p.scrollSpeed = r.Get("scrollSpeed", p.kind == PropKind::Water ? 0.05f : 0.5f);
  // Other kinds keep a lifetime of 0, which means they stay; a banner goes after 12 seconds unless
  // the file says otherwise.
  if (p.kind == PropKind::Banner) p.lifetime = 12.0f;
  if (r.Has("lifetime")) p.lifetime = r["lifetime"].PositiveFloat();
  if (r.Has("activateTime")) p.activateTime = r["activateTime"].PositiveFloat();
  return p;
}

LevelFile::Place ReadPlace(const JsonReader& r, const std::filesystem::path* contentRoot) {
  r.AllowOnly({"kind", "position", "yaw"});
  LevelFile::Place p;
  p.kind = r["kind"].OneOf(PlaceModels::kKinds);
  p.pose.position = r["position"].Vector3(-kMaxPlaceReach, kMaxPlaceReach);
  p.pose.yaw = r.Has("yaw") ? r["yaw"].Float(-360.0f, 360.0f) : 0.0f;
  // Without a content folder there is no model to open, so the colliders stay empty and the place
  // is still accepted.
  if (contentRoot) {
    const std::string_view model = PlaceModels::kModels[p.kind];
    try {
      p.colliders = PlaceModels::Colliders(*contentRoot, model);
    } catch (const ContentError& e) {
      // The model's error is reported again at the place's "kind" field, so the message leads to
      // the entry in the level that asked for the model as well as to the model's fault.
      r["kind"].Fail("its model cannot be read: " + e.Line());
    }
  }
  return p;
}

Box ReadBox(const JsonReader& r, Vec3 defaultSize, Color defaultColor) {
  Box b;
  b.pose = ReadPose(r);
  b.size = r.Has("size") ? ReadSize3(r["size"]) : defaultSize;
  b.color = r.Get("color", defaultColor);
  return b;
}

// Builds the rotation that turns an object's +Z from one point towards another.
Quat LookRotation(const Vec3& from, const Vec3& to) {
  const Vec3 d = to - from;
  // Points less than 0.1 mm apart give no usable direction, and normalizing a zero vector would
  // yield NaN, so the identity is returned.
  if (glm::length(d) < 1e-4f) return Quat(1, 0, 0, 0);
  // A view straight up or down is parallel to the usual up vector, and their cross product, which
  // the look-at needs, would vanish. Past a dot product of 0.999, about 2.6 degrees from vertical,
  // forward serves as up instead.
  const Vec3 dir = glm::normalize(d);
  const Vec3 up = std::abs(glm::dot(dir, kUp)) > 0.999f ? kForward : kUp;
  // glm looks along -Z; our objects look along +Z.
  return glm::quatLookAt(-dir, up);
}

}  // namespace

// Gives "?" for a value with no row in the table. The text is a literal, so the caller must not
// free it.
const char* LevelFileReader::LoaderName(Loaders kind) {
  for (const auto& n : kLoaderNames)
    if (n.value == kind) return n.name;
  return "?";
}

// A null contentRoot means the level is read from text alone: the folder name stays empty and
// places get no colliders. The same pointer goes to each texture lookup.
LevelFile LevelFileReader::Read(const JsonReader& root, const LevelLooks& looks, const std::filesystem::path* contentRoot) {
  root.AllowOnly({"name", "description", "pose", "spawn", "finishCamera", "ground", "sky", "roads", "cargo", "cutScene", "arrows",
                  "loaders", "zones", "route", "pickPoint", "loadedObject", "hurdles", "coins", "props",
                  "places"});
  LevelFile L;
  if (contentRoot) L.contentRoot = contentRoot->string();
  L.arrow = looks.routeArrow;
  L.coin = looks.coin;
  L.name = ReadText(root, "name", "Level", kMaxNameChars);
  L.description = ReadText(root, "description", "", kMaxDescriptionChars);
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
    L.groundSize = ReadSize2(ground["size"], kMinGround, kMaxGround);
    L.groundTexture = ground.GetTexture("texture", TextureNames::Grass.data(), contentRoot);
    L.surfaces = looks.surfaces;
    L.groundColor = ground.Get("color", Color::Rgb(0x6a9a4a));
  }
  if (root.Has("roads"))
    for (const JsonReader& r : root["roads"].Items(kMaxRoads)) {
      r.AllowOnly({"from", "to", "width", "texture"});
      Road road;
      road.from = r["from"].Vector2();
      road.to = r["to"].Vector2();
      // Ends closer than 1 cm leave the road without a direction. The error is put on "to", though
      // either end could be the one mistyped.
      if (glm::length(road.to - road.from) < 0.01f) r["to"].Fail("a road needs two different ends");
      if (r.Has("width")) {
        road.width = r["width"].PositiveFloat();
        if (road.width < kMinRoadWidth || road.width > kMaxRoadWidth) r["width"].Fail("expected a width " + Range(kMinRoadWidth, kMaxRoadWidth));
      }
      road.texture = r.GetTexture("texture", TextureNames::Road.data(), contentRoot);
      L.roads.push_back(road);
    }
  {
    const JsonReader cargo = root["cargo"];
    cargo.AllowOnly({"loader", "concrete", "oil", "vehicle"});
    L.loader = ReadName(cargo["loader"], kLoaderNames);
    // Each cargo kind is read on its own, whichever loader the level uses; those left out keep
    // LevelFile's defaults.
    if (cargo.Has("concrete")) L.concrete = ReadName(cargo["concrete"], kConcreteNames);
    if (cargo.Has("oil")) L.oil = ReadName(cargo["oil"], kOilNames);
    if (cargo.Has("vehicle")) L.vehicle = ReadName(cargo["vehicle"], kVehicleNames);
  }
  if (root.Has("cutScene")) {
    const JsonReader cut = root["cutScene"];
    cut.AllowOnly({"farm", "duration"});
    // The section's presence alone turns the cut scene on, even when it holds no fields.
    L.cutScene = true;
    L.farm = cut.Get("farm", false);
    if (cut.Has("duration")) L.cutSceneSeconds = cut["duration"].PositiveFloat();
  }
  L.arrows = root.Get("arrows", true);

  // Zone ids: "loader" names the level's own loader in the route.
  std::map<std::string, int> zoneOf;
  // Kinds seen so far: it refuses a second loader of one kind, and afterwards shows whether the
  // level's own kind is there.
  std::set<Loaders> loaderKinds;
  for (const JsonReader& r : root["loaders"].NonEmptyItems(kLoaderCount)) {
    r.AllowOnly({"kind", "position", "yaw", "size", "reach"});
    Loader l;
    l.kind = ReadName(r["kind"], kLoaderNames);
    if (!loaderKinds.insert(l.kind).second) r["kind"].Fail("a second loader of this trailer kind");
    Zone z;
    z.tag = GameTags::LoaderTrigger;
    z.mark = ZoneMark::Loader;
    z.park = ReadReach(r, true);
    l.zone = ReadZoneShape(r, z);
    L.loaders.push_back(l);
  }
  // The route's "loader" point stands for the loader of this kind, so one must exist in the list.
  if (!loaderKinds.count(L.loader)) root["loaders"].Fail("no loader of the level's trailer kind (cargo.loader)");

  if (root.Has("zones")) {
    const auto items = root["zones"].Items(kMaxZones);
    for (const JsonReader& r : items) {
      r.AllowOnly({"id", "tag", "position", "yaw", "size", "reach", "message", "ground"});
      Zone z;
      z.id = r["id"].NonEmptyString();
      // The name is reserved because the route looks for it before it searches the zone ids; a
      // zone called that could not be reached from the route.
      if (z.id == "loader") r["id"].Fail("\"loader\" is the route's name for the level's loader");
      if (zoneOf.count(z.id)) r["id"].Fail("a second zone with the id \"" + z.id + "\"");
      z.tag = r["tag"].String();
      z.mark = ReadName(r["tag"], kZoneTags);
      // The run loads the cargo once, standing the truck at the level's one pick point: a second
      // Load zone would move the truck to the other zone's pick point.
      const auto isLoad = [](const Zone& o) { return o.tag == GameTags::Load; };
      // The new zone is not in L.zones yet, so it is compared with the earlier ones and not with
      // itself.
      if (isLoad(z) && std::any_of(L.zones.begin(), L.zones.end(), isLoad))
        r["tag"].Fail("a second Load zone (a level has one load point)");
      // Fuel zones act only when parked on; a fail zone only when driven into.
      const bool parkOnly = z.tag == GameTags::Fuel || z.tag == GameTags::FuelTank;
      const bool driveOnly = z.tag == GameTags::Fail;
      // Fuel, FuelTank and Load zones default to parking, Finish and Fail to driving in. Load and
      // Finish may choose either; the checks below hold the others to their one way. A Fuel zone
      // with "drive", for instance, is refused.
      z.park = ReadReach(r, parkOnly || z.tag == GameTags::Load);
      if (parkOnly && !z.park) r["reach"].Fail("a " + z.tag + " zone works only by parking on it");
      if (driveOnly && z.park) r["reach"].Fail("a Fail zone works only by driving into it");
      if (r.Has("message")) {
        if (!driveOnly) r["message"].Fail("only a Fail zone has a message");
        z.message = r["message"].NonEmptyString();
      }
      if (r.Has("ground")) {
        if (!driveOnly) r["ground"].Fail("only a Fail zone has a ground");
        static constexpr std::array<std::string_view, 3> kGrounds = {"drop", "water", "bog"};
        // The words stand in the order of Zone::Ground, so "bog" at position 2 becomes
        // Ground::Bog. Keep both lists in step.
        z.ground = static_cast<Zone::Ground>(r["ground"].OneOf(kGrounds));
      }
      z = ReadZoneShape(r, z);
      // Taken before the push, so the size is the index this zone is about to get: 0 for the
      // first. The route stores these indexes, so the zones must not be reordered afterwards.
      zoneOf[z.id] = static_cast<int>(L.zones.size());
      L.zones.push_back(z);
    }
  }

  // The route: every point must be a zone that moves the route on when reached.
  const auto routeItems = root["route"].NonEmptyItems(kMaxZones + 1);
  // Zone indexes already on the route, with -1 for the loader. A route of loader, yard, loader
  // fails at its third point.
  std::set<int> used;
  for (size_t i = 0; i < routeItems.size(); ++i) {
    const JsonReader& r = routeItems[i];
    r.AllowOnly({"zone", "instruction"});
    RoutePoint point;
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
      // With three points, a Finish zone passes only at i = 2.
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
    // Fail and Fuel zones are exempt, as the route refuses them. Every item of "zones" became one
    // entry of L.zones in the same order, so the index i finds the JSON entry to blame.
    if ((tag == GameTags::Finish || tag == GameTags::Load || tag == GameTags::FuelTank) && !used.count(static_cast<int>(i)))
      root["zones"].Items()[i]["id"].Fail("a " + tag + " zone must be a point of the route");
  }
  if (!used.count(-1)) root["route"].Fail("the route never visits the level's loader (\"zone\": \"loader\")");

  // The load point: the truck stands at the pick point while it takes on the cargo waiting there.
  const Zone* load = nullptr;
  // The check above allows one Load zone at most, so the loop has no choice to make. The pointer
  // stays valid because no zone is added after this.
  for (const Zone& z : L.zones)
    if (z.tag == GameTags::Load) load = &z;
  if (L.cutScene && (!load || !load->park))
    root["cutScene"].Fail("a cut scene plays when parking on a Load zone, and the level has no parked Load zone");
  // The file's own pick point wins, then the Load zone's pose; with neither, it stays at the
  // origin with yaw 0.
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
    // Moves 6 m along the pick point's own +X axis. At yaw 0 that adds (6, 0, 0); at yaw 90 it
    // adds (0, 0, -6).
    beside.position += Vec3(std::cos(yaw), 0.0f, -std::sin(yaw)) * 6.0f;
    L.cargo.pose = beside;
    L.cargo.size = Vec3(2.4f, 2.0f, 4.0f);
    L.cargo.color = Color::Rgb(0xc8843a);
    if (root.Has("loadedObject")) {
      root["loadedObject"].AllowOnly({"position", "yaw", "size", "color"});
      // Replaces the whole box: size and color fall back on the values just set, but the pose
      // comes from the file, so a yaw left out is 0 and not the pick point's.
      L.cargo = ReadBox(root["loadedObject"], L.cargo.size, L.cargo.color);
    }
  }

  if (root.Has("hurdles"))
    for (const JsonReader& r : root["hurdles"].Items(kMaxHurdles)) {
      r.AllowOnly({"position", "yaw", "size", "color", "kind"});
      L.hurdles.push_back(ReadBox(r, Vec3(3.0f, 1.2f, 1.0f), Color::Rgb(0xf08a24)));
      // Pushed together with the hurdle, even when the file names no kind, so that both lists keep
      // the same length and one index serves both.
      L.hurdleKinds.push_back(r.Has("kind") ? r["kind"].NonEmptyString() : std::string("barrier"));
    }
  if (root.Has("coins"))
    for (const JsonReader& r : root["coins"].Items(kMaxCoins)) L.coins.push_back(r.Vector3());
  if (root.Has("props"))
    for (const JsonReader& r : root["props"].Items(kMaxProps)) L.props.push_back(ReadProp(r, looks, contentRoot));
  if (root.Has("places"))
    for (const JsonReader& r : root["places"].Items(kMaxPlaces)) L.places.push_back(ReadPlace(r, contentRoot));
  return L;
}

}  // namespace rr
