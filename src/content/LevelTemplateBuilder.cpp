#include "content/LevelTemplateBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "content/GroundHills.h"
#include "content/LevelFileReader.h"
#include "content/ModelLook.h"
#include "content/ModelMerge.h"
#include "content/ModelShelf.h"
#include "content/RoadsideRule.h"
#include "run/PoleSway.h"
#include "run/RigLife.h"
#include "platform/application/Application.h"
#include "content/RoadJoinGeometry.h"
#include "platform/core/SceneObject.h"
#include "platform/application/Application.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/TextureNames.h"
#include "platform/render/Timeline.h"
#include "platform/vehicle/GroundSurface.h"
#include "run/AnimationEventTrigger.h"
#include "run/ArrowAnimator.h"
#include "run/CoinsController.h"
#include "run/FailZone.h"
#include "run/GameTags.h"
#include "run/LevelHandler.h"
#include "run/MaterialTilesRotator.h"
#include "run/ObjectDestroyer.h"
#include "run/ObjectRotator.h"

namespace rr {

namespace {

using Pose = LevelFile::Pose;
using Zone = LevelFile::Zone;
using Loader = LevelFile::Loader;
using RoutePoint = LevelFile::RoutePoint;
using Box = LevelFile::Box;
using Road = LevelFile::Road;
using Prop = LevelFile::Prop;

void Place(SceneObject& o, const Pose& p) {
  o.transform.SetLocalPosition(p.position);
  o.transform.SetLocalEulerAngles(Vec3(0.0f, p.yaw, 0.0f));
}

MeshRenderer& AddMesh(SceneObject& o, MeshKind kind, Vec3 size, Color color, std::string texture = {}) {
  auto& m = o.AddComponent<MeshRenderer>(kind, size, Material(color, std::move(texture)));
  return m;
}

// The hazard look: red and white bands in their own colours (the texture is not tinted).
Material HazardMaterial() {
  Material m(Color::Rgb(0xffffff), std::string(TextureNames::Hazard));
  m.shininess = 0.1f;
  return m;
}

// A parking bay's guide, shown by the parking controller while the rig is near: the lane it is
// entered by (two lines running back from its rear edge) and arrows along the heading it wants,
// in the lane and in the bay.
void BuildBayGuide(SceneObject& zone, const Zone& z) {
  SceneObject& guide = zone.CreateChild("Guide");
  const float halfWidth = z.size.x * 0.5f, halfLength = z.size.y * 0.5f;
  const float lane = LevelTemplateBuilder::kBayGuideLane;
  auto paint = [&](const std::string& name, MeshKind kind, Vec3 at, Vec3 size, float alpha) {
    SceneObject& o = guide.CreateChild(name);
    o.transform.SetLocalPosition(at);
    auto& m = o.AddComponent<MeshRenderer>(kind, size, Material(Color::Rgb(0xffffff, alpha)));
    m.material.unlit = true;
  };
  for (float side : {-1.0f, 1.0f})
    paint(side < 0 ? "Lane left" : "Lane right", MeshKind::Box,
          Vec3(side * (halfWidth - 0.15f), 0.04f, -halfLength - lane * 0.5f), Vec3(0.3f, 0.02f, lane), 0.8f);
  const Vec3 arrow(std::min(2.4f, z.size.x * 0.45f), 0.02f, 2.6f);
  for (int i = 0; i < 3; ++i)
    paint("Arrow " + std::to_string(i), MeshKind::Arrow, Vec3(0.0f, 0.05f, -halfLength - lane * (0.2f + 0.3f * i)), arrow,
          0.85f);
  paint("Arrow in bay", MeshKind::Arrow, Vec3(0.0f, 0.06f, halfLength * 0.55f), arrow, 0.9f);
  guide.SetActive(false);
}

// A fail zone drawn as what it is: water, a bog, or a drop (dark, darker towards its middle),
// inside a low kerb in the hazard bands.
void BuildFailGround(SceneObject& zone, const Zone& z) {
  SceneObject& ground = zone.CreateChild("Ground");
  auto plane = [&](const std::string& name, Vec2 size, float y, Material m) {
    SceneObject& o = ground.CreateChild(name);
    o.transform.SetLocalPosition(Vec3(0.0f, y, 0.0f));
    o.AddComponent<MeshRenderer>(MeshKind::Plane, Vec3(size.x, 1.0f, size.y), std::move(m));
  };
  const Vec2 inner = z.size - Vec2(1.0f);
  switch (z.ground) {
    case Zone::Ground::Water: {
      Material water(Color::Rgb(0x2d6fa8), std::string(TextureNames::Water));
      water.shininess = 0.9f;
      water.textureScale = z.size / 8.0f;
      plane("Water", inner, 0.02f, water);
      break;
    }
    case Zone::Ground::Bog: {
      Material mud(Color::Rgb(0x5a4426), std::string(TextureNames::Dirt));
      mud.textureScale = z.size / 6.0f;
      plane("Mud", inner, 0.02f, mud);
      Material pool(Color::Rgb(0x3b4a2e, 0.8f));
      pool.shininess = 0.7f;
      plane("Pools", inner * 0.6f, 0.025f, pool);
      break;
    }
    case Zone::Ground::Drop: {
      Material rim(Color::Rgb(0x4a4038));
      rim.unlit = true;
      plane("Rim", inner, 0.02f, rim);
      Material depth(Color::Rgb(0x1c1814));
      depth.unlit = true;
      plane("Depth", inner * 0.8f, 0.023f, depth);
      Material bottom(Color::Rgb(0x050404));
      bottom.unlit = true;
      plane("Bottom", inner * 0.55f, 0.026f, bottom);
      break;
    }
  }
  const float kerb = 0.5f, h = 0.25f;
  const Vec3 sides[4][2] = {{{0, h * 0.5f, z.size.y * 0.5f}, {z.size.x, h, kerb}},
                            {{0, h * 0.5f, -z.size.y * 0.5f}, {z.size.x, h, kerb}},
                            {{z.size.x * 0.5f, h * 0.5f, 0}, {kerb, h, z.size.y}},
                            {{-z.size.x * 0.5f, h * 0.5f, 0}, {kerb, h, z.size.y}}};
  for (int i = 0; i < 4; ++i) {
    SceneObject& o = ground.CreateChild("Kerb " + std::to_string(i));
    o.transform.SetLocalPosition(sides[i][0]);
    o.AddComponent<MeshRenderer>(MeshKind::Box, sides[i][1], HazardMaterial());
  }
}

GroundSurface::Kind SurfaceKind(const LevelLooks::Surface& s) { return {s.grip, s.rollingResistance, s.speedResistance}; }

// A zone: its tag and its trigger box on one object, drawn as a painted box on the ground.

SceneObject& BuildZone(SceneObject& parent, const std::string& name, const Zone& z) {
  SceneObject& o = parent.CreateChild(name);
  Place(o, z.pose);
  o.tag = z.tag;
  const float h = z.park ? LevelTemplateBuilder::kParkZoneHeight : LevelTemplateBuilder::kDriveZoneHeight;
  auto& box = o.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = Vec3(z.size.x, h, z.size.y);
  box.center = Vec3(0.0f, h * 0.5f, 0.0f);
  auto& mesh = AddMesh(o, MeshKind::Zone, Vec3(z.size.x, 0.05f, z.size.y), ZoneMarkColor(z.mark));
  mesh.zoneMark = z.mark;
  mesh.offset = Vec3(0.0f, 0.03f, 0.0f);
  mesh.material.unlit = true;
  if (!z.message.empty()) o.AddComponent<FailZone>(z.message);
  if (z.park) BuildBayGuide(o, z);
  if (z.tag == GameTags::Fail) BuildFailGround(o, z);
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

void BuildProp(SceneObject& parent, const Prop& p, size_t index) {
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

Pose SignPose(const LevelFile& L, const Zone& zone) {
  std::vector<Vec2> line{Vec2(L.spawn.position.x, L.spawn.position.z)};
  for (const RoutePoint& p : L.route) {
    const Zone* z = nullptr;
    if (p.zone >= 0) z = &L.zones[static_cast<size_t>(p.zone)];
    else
      for (const Loader& l : L.loaders)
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

LevelLayout::Footprint Flat(const Pose& p, Vec2 size) { return {Vec2(p.position.x, p.position.z), p.yaw, size}; }

}  // namespace

LevelTemplateBuilder::LevelTemplateBuilder(const LevelFile& level, SceneObject& root)
    : L(level), root(root), handler(root.AddComponent<LevelHandler>()) {}

ObjectTemplate LevelTemplateBuilder::Template(std::shared_ptr<const LevelFile> level) {
  const Vec3 at = level->pose.position;
  const Quat facing = QuatFromEuler(Vec3(0.0f, level->pose.yaw, 0.0f));
  return ObjectTemplate(
      level->name, [level](SceneObject& levelRoot) { LevelTemplateBuilder(*level, levelRoot).Build(); }, at, facing);
}

void LevelTemplateBuilder::Build() {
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
  BuildPlaces();
  BuildRoadside();
  BuildEdge();
}

void LevelTemplateBuilder::BuildSky() {
  if (!L.sky) return;
  // The scene's light takes the level's sky; without one, the level brings its own.
  SceneLighting* light = root.GetWorld().FindComponent<SceneLighting>();
  if (!light) light = &root.AddComponent<SceneLighting>();
  static_cast<SkyLight&>(*light) = *L.sky;
}

void LevelTemplateBuilder::BuildMarkers() {
  // Where the truck spawns and which way it faces; the finish camera's pose.
  SceneObject& spawner = root.CreateChild(ChildNames::VehicleSpawner);
  Place(spawner, L.spawn);
  handler.vehicleSpawner = spawner;
  SceneObject& camera = root.CreateChild(ChildNames::FinishCameraPose);
  camera.transform.SetLocalPosition(L.cameraPosition);
  camera.transform.SetLocalRotation(L.cameraRotation);
}

void LevelTemplateBuilder::BuildGround() {
  SceneObject& ground = root.CreateChild("Ground");
  {
    auto& box = ground.AddComponent<BoxCollider>();
    box.size = Vec3(L.groundSize.x, 2.0f, L.groundSize.y);
    box.center = Vec3(0.0f, -1.0f, 0.0f);
    box.friction = 1.0f;
    groundSurface = &ground.AddComponent<GroundSurface>();
    groundSurface->ground = SurfaceKind(L.SurfaceOf(L.groundTexture));
    AddMesh(ground, MeshKind::Plane, Vec3(L.groundSize.x, 1.0f, L.groundSize.y), L.groundColor, L.groundTexture)
        .material.textureScale = L.groundSize / 8.0f;
  }
  // The rest is looks alone: where nothing is drawn (headless), nothing of it is built.
  const Application* app = root.GetWorld().GetService<Application>();
  if (!app || !app->drawsModels || !app->Quality().groundDetail) return;
  BuildYardGround(ground);
  SceneObject& hills = ground.CreateChild("Hills");
  Material m;
  m.shininess = 0.0f;
  auto& mr = hills.AddComponent<MeshRenderer>(MeshKind::Model, Vec3(1.0f), m);
  mr.model = GroundHills::Ring(L.groundSize, static_cast<uint32_t>(std::hash<std::string>{}(L.name)));
  mr.castShadow = false;
}

void LevelTemplateBuilder::BuildYardGround(SceneObject& ground) {
  // Worn ground where trucks stop: a gravel pad round every zone that is no fail zone, and two
  // ruts from the pad to the nearest road, the way trucks came in. Flat and below the roads,
  // which cover whatever of it lies under them.
  auto plane = [&](const std::string& name, Vec2 at, float yaw, Vec2 size, float y, std::string_view texture,
                   Vec2 metresPerRepeat, float alpha) {
    SceneObject& o = ground.CreateChild(name);
    o.transform.SetLocalPosition(Vec3(at.x, y, at.y));
    o.transform.SetLocalEulerAngles(Vec3(0.0f, yaw, 0.0f));
    Color c = Color::Rgb(0xffffff);
    c.a = alpha;
    AddMesh(o, MeshKind::Plane, Vec3(size.x, 1.0f, size.y), c, std::string(texture)).material.textureScale =
        size / metresPerRepeat;
  };
  for (size_t i = 0; i < L.zones.size(); ++i) {
    const Zone& z = L.zones[i];
    if (z.tag == GameTags::Fail) continue;
    const Vec2 at{z.pose.position.x, z.pose.position.z};
    const Vec2 pad = z.size * 1.6f + Vec2(6.0f);
    plane("Pad " + std::to_string(i), at, z.pose.yaw, pad, 0.004f, TextureNames::Gravel, Vec2(5.0f), 1.0f);
    // The nearest point of a road's centre line.
    float best = 1e9f;
    Vec2 onRoad{0.0f};
    float roadHalf = 0.0f;
    for (const Road& r : L.roads) {
      const Vec2 d = r.to - r.from;
      const float len2 = std::max(glm::dot(d, d), 1e-6f);
      const Vec2 q = r.from + d * std::clamp(glm::dot(at - r.from, d) / len2, 0.0f, 1.0f);
      const float dist = glm::distance(q, at) - r.width * 0.5f;
      if (dist < best) {
        best = dist;
        onRoad = q;
        roadHalf = r.width * 0.5f;
      }
    }
    const float reach = 0.5f * std::max(pad.x, pad.y);
    if (best > reach * 0.5f && best < 60.0f) {
      // From the zone's edge (its marks stay clear: the ruts are blended over what lies under)
      // to the road's edge.
      const Vec2 dir = glm::normalize(onRoad - at);
      const Vec2 from = at + dir * (0.5f * std::max(z.size.x, z.size.y) + 1.0f), to = onRoad - dir * roadHalf;
      const float length = glm::dot(to - from, dir);
      const float yaw = glm::degrees(std::atan2(dir.x, dir.y));
      if (length > 2.0f)
        plane("Tracks " + std::to_string(i), (from + to) * 0.5f, yaw, Vec2(4.0f, length), 0.008f, TextureNames::Tracks,
              Vec2(4.0f, 8.0f), 0.995f);
    }
  }
}

void LevelTemplateBuilder::BuildRoads() {
  SceneObject& roads = root.CreateChild("Roads");
  const Application* app = root.GetWorld().GetService<Application>();
  const bool looks = app && app->drawsModels && app->Quality().groundDetail;
  for (const RoadJoinGeometry::Plane& p : RoadJoinGeometry::Planes(L.roads)) {
    SceneObject& o = roads.CreateChild(p.name);
    o.transform.SetLocalPosition(p.position);
    o.transform.SetLocalEulerAngles(Vec3(0.0f, p.yaw, 0.0f));
    // White: the road texture carries the asphalt and the markings.
    auto& m = AddMesh(o, MeshKind::Plane, Vec3(p.size.x, 1.0f, p.size.y), Color::Rgb(0xffffff), p.texture);
    m.material.textureScale = p.textureScale;
    m.material.textureOffset = p.textureOffset;
    // A gravel verge on each side of a road (not of its joints), just under the road's height and
    // over the ground. Two strips, not one plane under the whole road: a software renderer pays for
    // every pixel the road would then cover twice.
    if (looks && p.name.starts_with("Road")) {
      constexpr float kVerge = 1.8f;
      SceneObject& v = roads.CreateChild("Verge " + p.name.substr(5));
      v.transform.SetLocalPosition(Vec3(p.position.x, 0.006f, p.position.z));
      v.transform.SetLocalEulerAngles(Vec3(0.0f, p.yaw, 0.0f));
      const Vec2 size{kVerge, p.size.y + kVerge};
      for (float side : {-1.0f, 1.0f}) {
        SceneObject& strip = v.CreateChild(side < 0 ? "Left" : "Right");
        strip.transform.SetLocalPosition(Vec3(side * (p.size.x + kVerge) * 0.5f, 0.0f, 0.0f));
        AddMesh(strip, MeshKind::Plane, Vec3(size.x, 1.0f, size.y), Color::Rgb(0xd8d2c4), std::string(TextureNames::Gravel))
            .material.textureScale = size / 5.0f;
      }
    }
    // The wheels stand on the ground's collider: the road is a patch of the ground's surface there.
    groundSurface->patches.push_back({Vec2(p.position.x, p.position.z), p.yaw, p.size, SurfaceKind(L.SurfaceOf(p.texture))});
  }
}

void LevelTemplateBuilder::BuildCargoChoice() {
  handler.currentLoader = L.loader;
  handler.currentConcreteObject = L.concrete;
  handler.currentOilObject = L.oil;
  handler.currentVehicleObject = L.vehicle;
  handler.canCutSceneShow = L.cutScene;
  handler.isFarmLevel = L.farm;
}

void LevelTemplateBuilder::BuildLoaders() {
  // Loader stations: a station holds its zone and a sign in the trailer kind's colour. Parking on
  // the zone hides the whole station.
  SceneObject& loaders = root.CreateChild("Loaders");
  handler.jointLoaderTrigger.assign(kLoaderCount, nullptr);
  for (const Loader& l : L.loaders) {
    SceneObject& station = loaders.CreateChild(std::string("Loader ") + LevelFileReader::LoaderName(l.kind));
    Place(station, l.zone.pose);
    Zone local = l.zone;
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

void LevelTemplateBuilder::BuildZones() {
  SceneObject& zones = root.CreateChild("Zones");
  for (const Zone& z : L.zones) zoneObjects.push_back(&BuildZone(zones, z.id, z));
}

void LevelTemplateBuilder::BuildRoute() {
  bool ownLoaderParks = false;
  for (const Loader& l : L.loaders)
    if (l.kind == L.loader) ownLoaderParks = l.zone.park;
  // Every container under the root stands at the root's origin, so local positions line up.
  SceneObject& arrows = root.CreateChild("Arrows");
  for (size_t i = 0; i < L.route.size(); ++i) {
    const RoutePoint& p = L.route[i];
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

void LevelTemplateBuilder::BuildPickPoint() {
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

void LevelTemplateBuilder::BuildCutScene() {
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

void LevelTemplateBuilder::BuildHurdles() {
  SceneObject& hurdles = root.CreateChild("Hurdles");
  for (size_t i = 0; i < L.hurdles.size(); ++i) {
    const Box& h = L.hurdles[i];
    SceneObject& o = hurdles.CreateChild("Hurdle " + std::to_string(i));
    Place(o, h.pose);
    o.tag = GameTags::Hurdle;
    o.AddComponent<FailZone>("You hit the " + L.hurdleKinds[i]);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = h.size;
    box.center = Vec3(0.0f, h.size.y * 0.5f, 0.0f);
    // Every hurdle wears the hazard bands, whatever colour the file gives it.
    auto& m = o.AddComponent<MeshRenderer>(MeshKind::Box, h.size, HazardMaterial());
    m.offset = box.center;
    m.castShadow = true;
  }
}

void LevelTemplateBuilder::BuildCoins() {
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

void LevelTemplateBuilder::BuildProps() {
  SceneObject& props = root.CreateChild("Props");
  for (size_t i = 0; i < L.props.size(); ++i) BuildProp(props, L.props[i], i);
}

const Model* LevelTemplateBuilder::LookModel(std::string_view name) const {
  const Application* app = root.GetWorld().GetService<Application>();
  if (!app || !app->drawsModels || L.contentRoot.empty()) return nullptr;
  const auto detail = app->Quality().lowDetailModels ? ModelLoader::Detail::Low : ModelLoader::Detail::Full;
  std::string why;
  // The shelf keeps every model for the run, so the pointer outlives the level.
  const auto model = ModelShelf::Get(L.contentRoot, name, detail, &why);
  if (!model) root.GetWorld().log.Warning(why);
  return model.get();
}

void LevelTemplateBuilder::BuildPlaces() {
  const Application* app = root.GetWorld().GetService<Application>();
  SceneObject& places = root.CreateChild("Places");
  for (size_t i = 0; i < L.places.size(); ++i) {
    const LevelFile::Place& p = L.places[i];
    SceneObject& o = places.CreateChild(std::string(PlaceModels::kKinds[p.kind]) + " " + std::to_string(i));
    Place(o, p.pose);
    for (const PlaceModels::Box& b : p.colliders) {
      auto& box = o.AddComponent<BoxCollider>();
      box.size = b.half * 2.0f;
      box.center = b.center;
    }
    if (const Model* model = LookModel(PlaceModels::kModels[p.kind])) {
      ModelLook::Build(*model, o, {}, true);
      if (app && app->Quality().particles >= RigLife::kMinParticles) AddSway(o, static_cast<float>(i));
    }
  }
}

void LevelTemplateBuilder::AddSway(SceneObject& o, float seed) {
  // The farm's windsock and the car lot's flags (their origins at their poles) swing in the wind.
  for (size_t c = 0; c < o.ChildCount(); ++c) {
    SceneObject* child = o.Child(c);
    if (!child) continue;
    if (child->name == "Windsock" || child->name.starts_with("Flag_")) {
      auto& sway = child->AddComponent<PoleSway>();
      sway.phase = seed * 1.3f + static_cast<float>(c) * 0.9f;
      if (child->name == "Windsock") sway.amplitude = 14.0f;
    } else {
      AddSway(*child, seed);
    }
  }
}

void LevelTemplateBuilder::BuildRoadside() {
  const Application* app = root.GetWorld().GetService<Application>();
  const bool drawn = app && app->drawsModels && !L.contentRoot.empty();
  // Nothing of the roadside is built where nothing is drawn: it has no colliders (its trees stand
  // kTrees' 9 m and more off every road, zone and the racing line).
  if (!drawn) return;
  const std::vector<RoadsideRule::Item> items = RoadsideRule::Items(Layout(L), app->Quality().roadside);
  if (items.empty()) return;
  SceneObject& roadside = root.CreateChild("Roadside");
  // One merged draw per model kind per cell, so hundreds of props cost about what a few do.
  std::map<std::tuple<int, int, std::string_view>, std::vector<Mat4>> cells;
  for (const RoadsideRule::Item& t : items) {
    const float cell = t.tree ? kRoadsideCell : kSmallPropCell;
    const int cx = static_cast<int>(std::floor(t.position.x / cell));
    const int cz = static_cast<int>(std::floor(t.position.y / cell));
    Mat4 m = glm::translate(Mat4(1.0f), Vec3(t.position.x, 0.0f, t.position.y));
    m = glm::rotate(m, glm::radians(t.yaw), Vec3(0.0f, 1.0f, 0.0f));
    cells[{cx, cz, t.model}].push_back(glm::scale(m, Vec3(t.scale)));
  }
  for (const auto& [key, placements] : cells) {
    const auto& [cx, cz, name] = key;
    const Model* model = LookModel(name);
    if (!model) continue;
    SceneObject& o = roadside.CreateChild(std::string(name) + " " + std::to_string(cx) + "," + std::to_string(cz));
    for (const auto& prim : ModelMerge::Merge(*model, placements)) {
      auto& mr = o.AddComponent<MeshRenderer>(MeshKind::Model, Vec3(1.0f), ModelLook::SurfaceMaterial(*prim));
      mr.model = prim;
      // A merged cell casts no blob: its one shadow would be as wide as the cell.
      if (!name.starts_with("tree")) mr.drawDistance = std::min(kSmallPropDistance, app->Quality().propDistance);
    }
  }
}

void LevelTemplateBuilder::BuildEdge() {
  // Four walls on the ground's rim, meeting at the corners: nothing drives off the world.
  SceneObject& edge = root.CreateChild("Edge");
  const Vec2 half = L.groundSize * 0.5f;
  const float inset = kEdgeThickness * 0.5f;
  const struct {
    const char* name;
    Vec3 position;
    Vec3 size;
  } walls[] = {
      {"North", {0.0f, 0.0f, half.y - inset}, {L.groundSize.x, kEdgeHeight, kEdgeThickness}},
      {"South", {0.0f, 0.0f, -half.y + inset}, {L.groundSize.x, kEdgeHeight, kEdgeThickness}},
      {"East", {half.x - inset, 0.0f, 0.0f}, {kEdgeThickness, kEdgeHeight, L.groundSize.y}},
      {"West", {-half.x + inset, 0.0f, 0.0f}, {kEdgeThickness, kEdgeHeight, L.groundSize.y}},
  };
  for (const auto& w : walls) {
    SceneObject& o = edge.CreateChild(w.name);
    o.transform.SetLocalPosition(w.position);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = w.size;
    box.center = Vec3(0.0f, w.size.y * 0.5f, 0.0f);
    auto& m = AddMesh(o, MeshKind::Box, w.size, Color::Rgb(0x8c8478), std::string(TextureNames::Concrete));
    m.offset = Vec3(0.0f, w.size.y * 0.5f, 0.0f);
    m.material.textureScale = Vec2(std::max(w.size.x, w.size.z) / 4.0f, 1.0f);
  }
}

LevelLayout LevelTemplateBuilder::Layout(const LevelFile& L) {
  LevelLayout out;
  out.name = L.name;
  out.description = L.description;
  out.groundSize = L.groundSize;
  out.edgeInset = kEdgeThickness;
  out.spawn = Vec2(L.spawn.position.x, L.spawn.position.z);
  out.spawnYaw = L.spawn.yaw;
  for (const Road& r : L.roads) out.roads.push_back({r.from, r.to, r.width});
  int ownLoader = -1;
  for (size_t i = 0; i < L.loaders.size(); ++i) {
    const Zone& z = L.loaders[i].zone;
    const bool own = L.loaders[i].kind == L.loader;
    if (own) ownLoader = static_cast<int>(out.zones.size());
    out.zones.push_back({"loaders[" + std::to_string(i) + "]", own ? "loader" : LevelFileReader::LoaderName(L.loaders[i].kind), z.tag,
                         z.mark, z.park, own, Flat(z.pose, z.size)});
    out.solids.push_back({"loaders[" + std::to_string(i) + "]", "sign", Flat(SignPose(L, z), Vec2(kSignBoard.x, kSignBoard.z)),
                          kSignBoard.y});
  }
  const int firstZone = static_cast<int>(out.zones.size());
  for (size_t i = 0; i < L.zones.size(); ++i) {
    const Zone& z = L.zones[i];
    out.zones.push_back({"zones[" + std::to_string(i) + "]", z.id, z.tag, z.mark, z.park, false, Flat(z.pose, z.size)});
  }
  for (const RoutePoint& p : L.route) out.route.push_back(p.zone < 0 ? ownLoader : firstZone + p.zone);
  for (size_t i = 0; i < L.hurdles.size(); ++i) {
    const Box& h = L.hurdles[i];
    out.hurdles.push_back({"hurdles[" + std::to_string(i) + "]", "hurdle", Flat(h.pose, Vec2(h.size.x, h.size.z)), h.size.y});
  }
  out.coins = L.coins;
  for (size_t i = 0; i < L.props.size(); ++i) {
    const Prop& p = L.props[i];
    const std::string field = "props[" + std::to_string(i) + "]";
    const std::string kind(LevelLooks::kPropNames[static_cast<size_t>(p.kind)]);
    const Vec2 drawn(p.size.x, p.size.z);
    out.props.push_back({field, kind, Flat(p.pose, drawn), p.size.y});
    // As BuildProp gives them colliders: a tree stops the truck at its trunk; chevrons never do.
    if (!p.solid || p.kind == PropKind::ArrowChaser) continue;
    const bool tree = p.kind == PropKind::Tree;
    out.solids.push_back({field, kind, Flat(p.pose, tree ? drawn * 0.2f : drawn), tree ? p.size.y * 0.45f : p.size.y});
  }
  // A place is its collision boxes, both what it stops and what the picture shows of it.
  for (size_t i = 0; i < L.places.size(); ++i) {
    const LevelFile::Place& p = L.places[i];
    const Quat facing = QuatFromEuler(Vec3(0.0f, p.pose.yaw, 0.0f));
    for (const PlaceModels::Box& b : p.colliders) {
      const Vec3 c = p.pose.position + facing * b.center;
      const LevelLayout::Solid s{"places[" + std::to_string(i) + "]",
                                 std::string(PlaceModels::kKinds[p.kind]) + " " + b.name.substr(b.name.find('_') + 1),
                                 {Vec2(c.x, c.z), p.pose.yaw, Vec2(b.half.x, b.half.z) * 2.0f},
                                 c.y - p.pose.position.y + b.half.y};
      out.solids.push_back(s);
      out.places.push_back(s);
    }
  }
  return out;
}

}  // namespace rr
