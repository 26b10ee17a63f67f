/*
 * Guides the player by redrawing an arrow and a small map around the truck on each frame. Zones,
 * roads and hurdles are read from the scene once per level into lists, and the road centre lines
 * become a RoadPath that the arrow follows when it can. The arrow and the map's ring share one
 * target, taken from the LevelHandler, but the arrow may aim at a bend on the way while the ring
 * marks the target itself. The same frame update ages the instruction banner and puts away the
 * drag hint.
 */
#include "ui/screens/HudRouteGuide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/InputBindings.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ShapeList.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Trailer.h"
#include "run/GameManager.h"
#include "run/GameTags.h"
#include "run/LevelHandler.h"
#include "ui/screens/RoadPath.h"

namespace rr {

namespace {

// Gather stores the zones in this order and DrawMap paints them in stored order, so where markers
// overlap the later kind covers the earlier, with Fail on top.
constexpr HudRouteGuide::ZoneKind kKinds[] = {HudRouteGuide::ZoneKind::Loader, HudRouteGuide::ZoneKind::Load,
                                              HudRouteGuide::ZoneKind::Finish, HudRouteGuide::ZoneKind::Fuel,
                                              HudRouteGuide::ZoneKind::FuelTank, HudRouteGuide::ZoneKind::Fail};

// Drops the height: world z becomes the second coordinate, which the map and all the angles here
// rely on.
Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }

// The truck's frame on the map: its heading up the screen, its right to the right.
struct MapFrame {
  // Screen y grows downwards, hence the minus on the forward part. At a scale of 1.6, a point 10 m
  // ahead of the truck lands at (0, -16), and one 10 m to its right at (16, 0).
  Vec2 origin, forward, right;
  float scale;
  Vec2 operator()(Vec2 world) const {
    const Vec2 d = world - origin;
    return Vec2(glm::dot(d, right), -glm::dot(d, forward)) * scale;
  }
  // A world heading as a screen angle (clockwise from up).
  float Angle(Vec2 heading) const { return std::atan2(glm::dot(heading, right), glm::dot(heading, forward)); }
};

// A transform pointing almost straight up or down has no usable ground direction; the fallback to
// world z avoids normalizing a zero vector.
Vec2 Heading(const Transform& t) {
  const Vec2 f = Flat(t.Forward());
  return glm::length(f) > 1e-4f ? glm::normalize(f) : Vec2(0.0f, 1.0f);
}

Color ZoneColor(HudRouteGuide::ZoneKind k) {
  switch (k) {
    case HudRouteGuide::ZoneKind::Loader: return Color::Rgb(0xff9a2e);
    case HudRouteGuide::ZoneKind::Load: return Color::Rgb(0x3d8bff);
    case HudRouteGuide::ZoneKind::Finish: return Color::Rgb(0x3ccf5a);
    case HudRouteGuide::ZoneKind::Fuel:
    case HudRouteGuide::ZoneKind::FuelTank: return Color::Rgb(0xffd23a);
    case HudRouteGuide::ZoneKind::Fail: return Color::Rgb(0xff3b3b);
  }
  return {};
}

}  // namespace

const char* HudRouteGuide::TagOf(ZoneKind kind) {
  switch (kind) {
    case ZoneKind::Loader: return GameTags::LoaderTrigger;
    case ZoneKind::Load: return GameTags::Load;
    case ZoneKind::Finish: return GameTags::Finish;
    case ZoneKind::Fuel: return GameTags::Fuel;
    case ZoneKind::FuelTank: return GameTags::FuelTank;
    case ZoneKind::Fail: return GameTags::Fail;
  }
  return "";
}

SceneObject* HudRouteGuide::Truck() const {
  GameManager* gm = GameManager::Instance.Get();
  return gm ? gm->vehicle.Get() : nullptr;
}

// Restarts the drag hint's time whenever the HUD comes back.
void HudRouteGuide::OnActivate() { hudSeconds = 0.0f; }

void HudRouteGuide::Gather() {
  GameManager* gm = GameManager::Instance.Get();
  SceneObject* level = gm ? gm->currentLevelObject.Get() : nullptr;
  // Runs past this line only for a level not yet read, so zones or roads added to the same level
  // afterwards are not picked up.
  if (!level || gatheredFor.Get() == level) return;
  gatheredFor = level;
  zones.clear();
  roads.clear();
  hurdles.clear();
  // Hidden ones too: the route shows its zones one by one, and each is drawn from when it shows.
  std::vector<SceneObject*> tagged;
  // Holds every object in the world, tagged or not, so the tree is walked once instead of once per
  // kind. The raw pointers are used only within this call; what is kept goes into Refs.
  for (const auto& r : GetWorld().Roots()) r->ForEachInTree([&](SceneObject& o) { tagged.push_back(&o); });
  for (ZoneKind kind : kKinds)
    for (SceneObject* o : tagged) {
      if (!o->CompareTag(TagOf(kind))) continue;
      const BoxCollider* box = o->GetComponent<BoxCollider>();
      const Vec3 scale = o->transform.LossyScale();
      // A zone without a box still gets a marker, as if it were 8 by 8 m.
      const Vec2 size = box ? Vec2(box->size.x * scale.x, box->size.z * scale.z) : Vec2(8.0f);
      zones.push_back({Ref<SceneObject>(o), kind, size});
    }
  for (SceneObject* o : tagged)
    if (o->CompareTag(GameTags::Hurdle)) hurdles.emplace_back(o);
  std::vector<RoadPath::Segment> centreLines;
  if (SceneObject* list = level->FindChild("Roads"))
    for (size_t i = 0; i < list->ChildCount(); ++i) {
      SceneObject* r = list->Child(i);
      const MeshRenderer* m = r ? r->GetComponent<MeshRenderer>() : nullptr;
      if (!m) continue;
      // The plane's position is its middle, its z size the length and its x size the width. A 40 m
      // plane centred at z 50 and heading along z runs from z 30 to z 70.
      const Vec2 mid = Flat(r->transform.Position()), along = Heading(r->transform);
      const float half = m->size.z * 0.5f;
      roads.push_back({mid - along * half, mid + along * half, m->size.x});
      // The patches over joints and mouths are drawn on the map but are no way of their own.
      if (r->name.rfind("Road ", 0) == 0) centreLines.push_back({roads.back().from, roads.back().to, roads.back().width});
    }
  // Built even when the level has no "Roads" child, so the path of the level before is never
  // followed.
  roadPath = std::make_shared<const RoadPath>(centreLines);
}

// A revealed zone wins over a revealed point; null when the route shows neither.
SceneObject* HudRouteGuide::Target() const {
  LevelHandler* route = LevelHandler::Instance.Get();
  SceneObject* point = route ? route->RevealedZone() : nullptr;
  if (!point && route) point = route->RevealedPoint();
  return point;
}

// Measures the straight line, ignoring roads. A point 10 m ahead and 10 m to the right gives 45
// degrees and about 14.1 m. On false both outputs are left as they were.
bool HudRouteGuide::NextPoint(float& degrees, float& metres) const {
  SceneObject* truck = Truck();
  SceneObject* point = Target();
  if (!truck || !point) return false;
  const Vec2 d = Flat(point->transform.Position()) - Flat(truck->transform.Position());
  metres = glm::length(d);
  const Vec2 f = Heading(truck->transform), right = Flat(truck->transform.Right());
  degrees = glm::degrees(std::atan2(glm::dot(d, right), glm::dot(d, f)));
  return true;
}

// Starts from the straight line to the target and replaces the aim and the distance only if the
// road path offers a way. The angle then leads to the way's point, while the metres are those the
// way reports.
bool HudRouteGuide::Pointer(Pointing& out) const {
  SceneObject* truck = Truck();
  SceneObject* point = Target();
  if (!truck || !point) return false;
  const Vec2 at = Flat(truck->transform.Position()), target = Flat(point->transform.Position());
  Vec2 aim = target;
  out.metres = glm::length(target - at);
  out.alongRoad = false;
  if (roadPath)
    if (const auto way = roadPath->Towards(at, target, roadLookahead)) {
      aim = way->point;
      out.metres = way->metres;
      out.alongRoad = true;
    }
  const Vec2 d = aim - at, f = Heading(truck->transform), right = Flat(truck->transform.Right());
  // Standing on the aim point leaves no direction to speak of, so the arrow points straight ahead.
  out.degrees = glm::length(d) < 1e-3f ? 0.0f : glm::degrees(std::atan2(glm::dot(d, right), glm::dot(d, f)));
  return true;
}

void HudRouteGuide::DrawPointer(const Pointing& pointing) {
  ShapeList* p = pointer.Get();
  if (!p) return;
  p->Clear();
  // With y downwards this rotation is clockwise: at 90 degrees the tip (0, -58) moves to (58, 0),
  // the right of the screen.
  const float a = glm::radians(pointing.degrees), cs = std::cos(a), sn = std::sin(a);
  // An arrow pointing up the screen, turned clockwise by the angle.
  auto turn = [&](Vec2 v) { return Vec2(v.x * cs - v.y * sn, v.x * sn + v.y * cs); };
  // Green: this way. Orange: the way lies behind, and the word under it says so.
  const bool behind = std::fabs(pointing.degrees) > kBehindDegrees;
  const Color fill = behind ? Color::Rgb(0xff9a2e) : Color::Rgb(0x3ccf5a);
  // A long arrow, head and shaft, so its tip reads at a glance.
  p->Polygon({turn({0, -58}), turn({30, -8}), turn({-30, -8})}, fill);
  // The shaft starts at -9 and the head ends at -8, an overlap that leaves no gap between them.
  p->Polygon({turn({-10, -9}), turn({10, -9}), turn({10, 46}), turn({-10, 46})}, fill);
  if (Text* t = pointerDistance.Get()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d m", static_cast<int>(std::lround(pointing.metres)));
    t->text = buf;
  }
  if (Text* w = pointerWord.Get()) w->text = behind ? kBehindWord : "";
  if (SceneObject* l = pointerLegend.Get()) l->SetActive(behind);
}

// Shapes are added from back to front: ground, roads, zones, hurdles, ring, trailer, truck. Moving
// a step changes what covers what.
void HudRouteGuide::DrawMap() {
  ShapeList* m = map.Get();
  SceneObject* truck = Truck();
  if (!m) return;
  // Cleared before the truck is checked, so the map goes blank without one instead of keeping an
  // old picture.
  m->Clear();
  if (!truck) return;
  const MapFrame f{Flat(truck->transform.Position()), Heading(truck->transform), glm::normalize(Flat(truck->transform.Right())),
                   mapUnitsPerMetre};
  m->Box({0, 0}, Vec2(320.0f), 0.0f, Color::Rgb(0x24402a, 0.8f));
  for (const Road& r : roads) m->Line(f(r.from), f(r.to), r.width * f.scale, Color::Rgb(0x5a5f66));
  for (const ZoneMarker& z : zones) {
    SceneObject* o = z.object.Get();
    if (!o || !o->ActiveInHierarchy()) continue;
    const Vec2 c = f(Flat(o->transform.Position()));
    const Color col = ZoneColor(z.kind);
    // Small zones are enlarged to stay readable: an 8 m zone would be 12.8 units wide at the
    // default scale and is drawn from 16 instead.
    const float s = std::max(std::max(z.size.x, z.size.y) * f.scale, 16.0f);
    switch (z.kind) {
      case ZoneKind::Loader: m->Box(c, Vec2(s), f.Angle(Heading(o->transform)), col); break;  // square
      case ZoneKind::Load: {  // diamond
        const float h = s * 0.6f;
        m->Polygon({c + Vec2(0, -h), c + Vec2(h, 0), c + Vec2(0, h), c + Vec2(-h, 0)}, col);
        break;
      }
      case ZoneKind::Finish: {  // a flag: pole and pennant
        m->Line(c + Vec2(-s * 0.3f, s * 0.5f), c + Vec2(-s * 0.3f, -s * 0.5f), 4.0f, Color::Rgb(0xffffff));
        m->Polygon({c + Vec2(-s * 0.3f, -s * 0.5f), c + Vec2(s * 0.5f, -s * 0.25f), c + Vec2(-s * 0.3f, 0.0f)}, col);
        break;
      }
      case ZoneKind::Fuel:
      case ZoneKind::FuelTank: m->Circle(c, s * 0.45f, col); break;  // round
      case ZoneKind::Fail: {  // a warning triangle, its area in red
        // The area uses the zone's real size and angle, without the 16 unit minimum, so it shows
        // the ground to avoid; the triangle on it has a fixed size.
        m->Box(c, z.size * f.scale, f.Angle(Heading(o->transform)), Color::Rgb(0xff3b3b, 0.35f));
        m->Polygon({c + Vec2(0, -14), c + Vec2(13, 10), c + Vec2(-13, 10)}, col);
        break;
      }
    }
  }
  for (const Ref<SceneObject>& h : hurdles)
    if (SceneObject* o = h.Get(); o && o->ActiveInHierarchy()) m->Circle(f(Flat(o->transform.Position())), 6.0f, Color::Rgb(0xff6a00));
  // The next point: a ring round it (clamped to the rim when it is off the map).
  float deg = 0.0f, metres = 0.0f;
  if (NextPoint(deg, metres)) {
    // Turns angle and distance back into a map position. At 90 degrees and the default scale, 50 m
    // gives (80, 0), while 100 m would give (160, 0) and is pulled in to (125, 0), keeping its
    // direction.
    Vec2 c = Vec2(std::sin(glm::radians(deg)), -std::cos(glm::radians(deg))) * metres * f.scale;
    if (glm::length(c) > 125.0f) c = glm::normalize(c) * 125.0f;
    const float pulse = 22.0f + 5.0f * std::sin(static_cast<float>(GetWorld().time.realTime) * 5.0f);
    m->shapes.push_back({UiShape::Kind::Circle, {c}, pulse, Color::Rgb(0xffffff), true, 5.0f});
  }
  // The rig: the truck pointing up, its trailer at its own angle behind.
  if (auto* car = truck->GetComponent<CarController>())
    if (Trailer* trailer = car->CoupledTrailer()) {
      const Transform& tt = trailer->Object().transform;
      // Taken in the trailer's own space, so the box follows the trailer when it swings out at an
      // angle to the truck.
      const Vec2 mid = Flat(tt.TransformPoint(Vec3(0.0f, 0.0f, trailer->kingpin.z * 0.5f - 2.5f)));
      m->Box(f(mid), Vec2(2.5f, 12.0f) * tt.LossyScale().x * f.scale, f.Angle(Heading(tt)), Color::Rgb(0xd0d0d0));
    }
  // The truck is the map's origin and its heading is up, so its shape needs no transform.
  m->Polygon({{0, -22}, {12, 12}, {-12, 12}}, Color::Rgb(0xffffff));
}

void HudRouteGuide::UpdateBanner(float dt) {
  Text* text = bannerText.Get();
  SceneObject* b = banner.Get();
  if (!text || !b) return;
  // Only a changed text restarts the banner; setting the same instruction again leaves it quiet.
  if (text->text != lastInstruction) {
    lastInstruction = text->text;
    bannerAge = 0.0f;
  }
  bannerAge += dt;
  // Eases from full to quiet over half a second once its time is up.
  const float t = std::clamp((bannerAge - bannerSeconds) / 0.5f, 0.0f, 1.0f);
  // With the defaults, at an age of 5.25 s t is 0.5, so the scale is 0.85 and the panel's alpha
  // 0.58.
  bannerScale = 1.0f + (quietScale - 1.0f) * t;
  b->transform.SetLocalScale(Vec3(bannerScale, bannerScale, 1.0f));
  if (auto* panel = b->GetComponent<Image>()) panel->color.a = 0.78f - 0.4f * t;
}

// Gather has to come first, since the arrow needs the road path and the map needs the lists of the
// current level.
void HudRouteGuide::OnFrame() {
  const float dt = GetWorld().time.realDeltaTime;
  hudSeconds += dt;
  Gather();
  Pointing pointing;
  const bool hasPoint = Pointer(pointing);
  // DrawPointer, which sets the legend, is skipped without a target, so the else branch below has
  // to hide the legend itself.
  if (SceneObject* p = pointer ? &pointer->Object() : nullptr) p->SetActive(hasPoint);
  if (hasPoint) DrawPointer(pointing);
  else if (SceneObject* l = pointerLegend.Get()) l->SetActive(false);
  DrawMap();
  UpdateBanner(dt);
  // The drag hint has said its piece after a few seconds, or once the player drives off.
  if (GameManager* gm = GameManager::Instance.Get())
    if (Image* hand = gm->dragHand.Get(); hand && hand->Object().ActiveSelf()) {
      const CarController* car = gm->Car();
      // Without a car only the time limit can end the hint.
      if (hudSeconds > dragHintSeconds || (car && car->input.throttle > 0.1f)) hand->Object().SetActive(false);
    }
}

}  // namespace rr
