/*
 * Drives a truck's exhaust smoke, wheel dust and skid marks from its CarController. Add builds the
 * exhaust emitters once from the model's nodes; OnFrame makes the remaining objects when they are
 * first needed and then only changes emission rates, colours and positions. A ray under each wheel
 * finds the ground point, which decides both dust, by comparison with the gathered roads, and skid
 * marks. The dust emitters and the marks are separate world objects, so OnDestroy has to remove
 * them.
 */
#include "run/RigLife.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/vehicle/CarController.h"
#include "run/SkidMarks.h"

namespace rr {

namespace {

ParticleSettings ExhaustSettings(float share) {
  ParticleSettings s;
  // The cap leaves room for full throttle: at share 1 that is 40 puffs a second living about 1.6
  // seconds, some 64 at once against a cap of 100.
  s.maxParticles = static_cast<int>(90.0f * share) + 10;
  s.lifetime = 1.6f;
  s.lifetimeSpread = 0.4f;
  s.startSpeed = 2.2f;
  s.speedSpread = 0.6f;
  s.coneAngle = 12.0f;
  s.gravity = Vec3(0.0f, 0.9f, 0.0f);  // warm smoke rises
  s.damping = 0.8f;
  s.startSize = 0.18f;
  s.endSize = 1.1f;
  const RigLife::Smoke idle = RigLife::ExhaustSmoke(0.0f, share);
  s.ratePerSecond = idle.rate;
  s.startColor = idle.color;
  s.endColor = Color{0.5f, 0.5f, 0.5f, 0.0f};
  return s;
}

ParticleSettings DustSettings(float share) {
  ParticleSettings s;
  // Sized for the highest DustRate: at share 1, 45 a second for 1.4 seconds is 63 at once, under
  // the cap of 66. Raising the rate or the lifetime calls for a higher cap.
  s.maxParticles = static_cast<int>(60.0f * share) + 6;
  // Silent until OnFrame finds the wheel off the road.
  s.ratePerSecond = 0.0f;
  s.lifetime = 1.4f;
  s.lifetimeSpread = 0.4f;
  s.startSpeed = 1.6f;
  s.speedSpread = 0.8f;
  s.coneAngle = 40.0f;
  s.emitHalfExtents = Vec3(0.25f, 0.05f, 0.25f);
  s.gravity = Vec3(0.0f, -0.4f, 0.0f);
  s.damping = 0.9f;
  s.startSize = 0.45f;
  s.endSize = 2.2f;
  s.startColor = Color{0.55f, 0.47f, 0.35f, 0.45f};
  s.endColor = Color{0.6f, 0.54f, 0.44f, 0.0f};
  return s;
}

}  // namespace

// Share scales the rate only, not the colour. Half throttle at share 1 gives 4 + 18 = 22 puffs a
// second, grey 0.40 and opacity 0.435.
RigLife::Smoke RigLife::ExhaustSmoke(float throttle, float share) {
  const float t = std::clamp(throttle, 0.0f, 1.0f);
  const float grey = 0.62f - 0.44f * t;  // light haze at idle, dark under load
  return {(4.0f + 36.0f * t) * share, Color{grey, grey, grey, 0.22f + 0.43f * t}};
}

// Jumps from 0 to 6 at the threshold and then climbs: 20 km/h above it gives 6 + 22 = 28 a second
// at share 1. The limit of 45 is reached about 35.5 km/h above it, and share is applied after the
// limit.
float RigLife::DustRate(float kmh, float share) {
  if (kmh < kDustKmh) return 0.0f;
  return std::min(6.0f + 1.1f * (kmh - kDustKmh), 45.0f) * share;
}

// Works on the flat x and z plane, so height is ignored, and the road's edge counts as road. An
// empty list gives false, so until roads are gathered any ground counts as off the road.
bool RigLife::OnRoad(const std::vector<Road>& roads, Vec2 at) {
  for (const Road& r : roads)
    if (DistanceToSegment(at, r.from, r.to) <= r.width * 0.5f) return true;
  return false;
}

RigLife& RigLife::Add(SceneObject& truck, SceneObject& body, const Model& model, float share) {
  RigLife& life = truck.AddComponent<RigLife>();
  life.share = share;
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    if (!model.nodes[i].name.starts_with("ExhaustTip_")) continue;
    const Mat4 at = model.ModelMatrix(static_cast<int>(i));
    // The prefix is 11 characters long, so "ExhaustTip_L" becomes "Exhaust L". Only the node's
    // position is used, not its rotation, and it is set in the body's space, so the body must
    // share the model's origin.
    SceneObject& tip = body.CreateChild("Exhaust " + model.nodes[i].name.substr(11));
    tip.transform.SetLocalPosition(Vec3(at[3]));
    tip.AddComponent<ParticleEffect>(ExhaustSettings(share));
    life.exhausts.emplace_back(tip);
  }
  return life;
}

// Gives nullptr until the first mark has been laid.
SkidMarks* RigLife::Marks() const {
  return marks ? marks->GetComponent<SkidMarks>() : nullptr;
}

void RigLife::GatherRoads() {
  roads.clear();
  for (MeshRenderer* mr : GetWorld().FindComponents<MeshRenderer>()) {
    SceneObject& o = mr->Object();
    // Only planes directly under an object named "Roads" count; renaming that parent or nesting
    // the planes deeper would turn the road into dusty ground.
    if (!o.Parent() || o.Parent()->name != "Roads" || mr->mesh != MeshKind::Plane) continue;
    const Vec3 mid = o.transform.Position(), along = o.transform.Forward();
    // The tiny offset keeps a plane whose forward points straight up from normalizing a zero
    // vector into NaN.
    const Vec2 a = glm::normalize(Vec2(along.x, along.z) + Vec2(1e-6f));
    const float half = mr->size.z * 0.5f;
    // Stored as a centre line and a width: a plane 8 wide and 100 long, centred on (0, 50) and
    // facing +z, runs from about (0, 0) to (0, 100).
    roads.push_back({Vec2(mid.x, mid.z) - a * half, Vec2(mid.x, mid.z) + a * half, mr->size.x});
  }
}

void RigLife::OnFrame() {
  const CarController* car = Object().GetComponent<CarController>();
  if (!car) return;
  World& world = GetWorld();
  // The roads are looked for until found (a rig may be spawned before its level's roads).
  if (roads.empty() && world.time.realTime - roadsLookedFor > 1.0) {
    // Stamped before the search, so a level without roads is searched about once a second of real
    // time, not every frame.
    roadsLookedFor = static_cast<float>(world.time.realTime);
    GatherRoads();
  }
  const float throttle = car->engineRunning ? car->input.throttle : 0.0f;
  const Smoke smoke = ExhaustSmoke(throttle, share);
  for (const Ref<SceneObject>& e : exhausts)
    if (auto* p = e ? e->GetComponent<ParticleEffect>() : nullptr) {
      p->settings.ratePerSecond = car->engineRunning ? smoke.rate : 0.0f;
      p->settings.startColor = smoke.color;
    }

  const size_t n = car->wheelObjects.size();
  // One emitter for each wheel; dust, lastMark and skidding share the wheel's index and must stay
  // at least n long.
  if (dust.size() < n) {
    for (size_t i = dust.size(); i < n; ++i) {
      SceneObject& d = world.CreateObject(Object().name + " dust " + std::to_string(i));
      d.AddComponent<ParticleEffect>(DustSettings(share));
      dust.emplace_back(d);
    }
    lastMark.assign(n, Vec3(0.0f));
    skidding.assign(n, false);
  }
  const float kmh = car->SpeedKmh();
  const bool braking = car->ServiceBrake() >= kSkidBrake && kmh >= kSkidKmh;
  PhysicsWorld* physics = PhysicsWorld::Of(world);
  const Vec3 down = -Object().transform.Up();
  for (size_t i = 0; i < n; ++i) {
    auto* p = dust[i] ? dust[i]->GetComponent<ParticleEffect>() : nullptr;
    SceneObject* wheel = car->wheelObjects[i].Get();
    // Below kDustKmh no ray is cast, so found stays false and the wheel leaves neither dust nor
    // skid marks, however hard it brakes.
    const bool grounded = wheel && car->WheelOnGround(i) && kmh >= kDustKmh;
    Vec3 ground(0.0f);
    bool found = false;
    if (grounded && physics) {
      RaycastOptions opt;
      // Trigger zones must not pass for the ground, or dust and marks would sit on their boxes.
      opt.hitTriggers = false;
      opt.ignore = &Object();
      if (auto hit = physics->Raycast(wheel->transform.Position(), down, 3.0f, opt)) {
        ground = hit->point;
        found = true;
      }
    }
    const bool offRoad = found && !OnRoad(roads, Vec2(ground.x, ground.z));
    if (p) {
      if (offRoad) p->GetTransform().SetPosition(ground + Vec3(0.0f, 0.1f, 0.0f));
      p->settings.ratePerSecond = offRoad ? DustRate(kmh, share) : 0.0f;
    }
    const bool skid = braking && found;
    // A new skid starts at the present contact point, so no strip is drawn across the gap from
    // where the last one ended.
    if (skid && !skidding[i]) lastMark[i] = ground;
    // Strips are laid in pieces longer than 0.8. With 0.3 covered each frame, the distance reads
    // 0.3, 0.6, 0.9, and the third frame lays one piece of 0.9.
    if (skid && glm::distance(ground, lastMark[i]) > 0.8f) {
      // One marks object serves all the wheels, made when the first piece is due.
      if (!marks) {
        SceneObject& m = world.CreateObject("Skid marks");
        m.AddComponent<SkidMarks>();
        marks = Ref<SceneObject>(m);
      }
      marks->GetComponent<SkidMarks>()->Lay(lastMark[i], ground);
      lastMark[i] = ground;
    }
    skidding[i] = skid;
  }
}

void RigLife::OnDestroy() {
  // The dust and the marks lie on the ground, not on the rig: they go with it all the same.
  for (Ref<SceneObject>& d : dust)
    if (d) GetWorld().Destroy(*d);
  if (marks) GetWorld().Destroy(*marks);
}

}  // namespace rr
