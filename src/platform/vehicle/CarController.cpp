/*
 * Turns the offered pedals, steering and gear into forces on each raycast wheel once per physics
 * step, and derives engine speed and sound values from the same state. OnPhysicsStep fixes the
 * order: take the winning input, bring the wheels in line with the tuning, drive, then let the
 * reverse callbacks and sounds see the gear that Drive may just have changed. Frames only refresh
 * input and sounds and move the visual wheels to the simulated poses. A trailer link lives in
 * three places, the reference here, the trailer's pointer back and the physics joint, so Couple
 * and Uncouple must change them together.
 */
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/ChaseCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/RaycastWheels.h"
#include "platform/vehicle/Trailer.h"

namespace rr {

namespace {

// Only the position differs between wheels; the rest is shared tuning. A field added here must be
// added to SameSetup too, or a change to it would not count as a mismatch with the tuning.
RaycastWheelSetup WheelSetup(const VehicleTuning& t, const WheelSpec& w) {
  RaycastWheelSetup s;
  s.position = w.position;
  s.radius = t.wheelRadius;
  s.restLength = t.suspensionRestLength;
  s.travel = t.suspensionTravel;
  s.stiffness = t.suspensionStiffness;
  s.dampingCompression = t.dampingCompression;
  s.dampingRelaxation = t.dampingRelaxation;
  s.grip = t.tyreGrip;
  s.rollInfluence = t.rollInfluence;
  return s;
}

std::vector<RaycastWheelSetup> WheelSetups(const VehicleTuning& t) {
  std::vector<RaycastWheelSetup> out;
  for (const WheelSpec& w : t.wheels) out.push_back(WheelSetup(t, w));
  return out;
}

bool SameSetup(const RaycastWheelSetup& x, const RaycastWheelSetup& y) {
  return x.position == y.position && x.radius == y.radius && x.restLength == y.restLength && x.travel == y.travel &&
         x.stiffness == y.stiffness && x.dampingCompression == y.dampingCompression &&
         x.dampingRelaxation == y.dampingRelaxation && x.grip == y.grip && x.rollInfluence == y.rollInfluence;
}

// Whether wheels built from `built` still match the tuning (checked every step, so no copies).
bool BuiltFromTuning(const std::vector<RaycastWheelSetup>& built, const VehicleTuning& t) {
  // Comparing the counts first keeps the index into t.wheels below in range.
  if (built.size() != t.wheels.size()) return false;
  for (size_t i = 0; i < built.size(); ++i)
    if (!SameSetup(built[i], WheelSetup(t, t.wheels[i]))) return false;
  return true;
}

constexpr float kGravity = 9.81f;

// Lands exactly on the target once it is within one step, so the value never swings around it:
// from 10 with a step of 5, a target of 12 gives 12 and a target of 30 gives 15.
float MoveTowards(float from, float to, float maxStep) {
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

}  // namespace

CarController::CarController() = default;
CarController::CarController(VehicleTuning t) : tuning(std::move(t)) {}
CarController::~CarController() = default;

CarController& CarController::AddTo(SceneObject& truck, const VehicleTuning& tuning) {
  auto& body = truck.AddComponent<RigidBody>();
  body.mass = tuning.mass;
  body.centerOfMass = tuning.centerOfMass;
  auto& chassis = truck.AddComponent<BoxCollider>();
  chassis.size = tuning.chassisSize;
  chassis.center = tuning.chassisCenter;
  return truck.AddComponent<CarController>(tuning);
}

float CarController::SpeedKmh() const {
  auto* rb = Object().GetComponent<RigidBody>();
  if (!rb) return 0.0f;
  // Over the ground: the suspension's pending push along the truck's up axis is no speed.
  const Vec3 v = rb->Velocity(), up = GetTransform().Up();
  // Subtracting the part along the up axis leaves the velocity in the truck's plane; 3.6 turns
  // metres per second into km/h, so 10 m/s reads 36.
  return glm::length(v - up * glm::dot(v, up)) * 3.6f;
}

float CarController::ForwardSpeedKmh() const {
  auto* rb = Object().GetComponent<RigidBody>();
  return rb ? glm::dot(rb->Velocity(), GetTransform().Forward()) * 3.6f : 0.0f;
}

// Reads false while no wheels exist, as before the first physics step and after deactivation, and
// for an index past the last wheel.
bool CarController::WheelOnGround(size_t wheel) const { return wheels && wheel < wheels->Count() && wheels->OnGround(wheel); }

// Going from Left straight to Right calls only onIndicatorsOn; there is no off call in between.
// The state is stored before either callback runs, so a callback that reads Indicators() gets the
// new one.
void CarController::PressIndicator(IndicatorState button) {
  if (button == IndicatorState::Off) return;
  if (indicators == button) {
    indicators = IndicatorState::Off;
    if (onIndicatorsOff) onIndicatorsOff();
    return;
  }
  indicators = button;
  if (onIndicatorsOn) onIndicatorsOn(button);
}

// The offer stays in its slot until the same driver replaces or releases it, so a driver that
// stops offering without a Release keeps its last pedals in force.
void CarController::Offer(Driver who, const VehicleInput& in) {
  offers[static_cast<size_t>(who)] = in;
  TakeOfferedInput();
}

void CarController::Release(Driver who) {
  // Must be asked before the reset, because emptying the slot changes who the current driver is.
  const bool wasDriving = CurrentDriver() == who;
  offers[static_cast<size_t>(who)].reset();
  // The truck does not keep a departed driver's pedals held.
  if (wasDriving) input = {};
  // A lower driver that was waiting takes over within this call; with none left, the cleared input
  // stands.
  TakeOfferedInput();
}

CarController::Driver CarController::CurrentDriver() const {
  // Scans from the highest precedence down: with Player and Autopilot both offering, Autopilot
  // wins. The test comes before the decrement, so slot 0 is still visited and the unsigned index
  // ends the loop properly.
  for (size_t i = offers.size(); i-- > 0;)
    if (offers[i]) return static_cast<Driver>(i);
  return Driver::Count;
}

void CarController::TakeOfferedInput() {
  const Driver d = CurrentDriver();
  if (d != Driver::Count) input = *offers[static_cast<size_t>(d)];
}

// Starts at idle speed straight away instead of climbing to it from zero.
void CarController::OnActivate() { rpm = engineRunning ? tuning.idleRpm : 0.0f; }

void CarController::OnDeactivate() {
  Uncouple();
  wheels.reset();
}

bool CarController::EnsureWheels() {
  // The first callback reports a mismatch between the built setups and the tuning; the second
  // makes fresh setups and records them in builtSetups, which the next comparison reads.
  return RaycastWheels::Keep(
      wheels, GetWorld(), Object().GetComponent<RigidBody>(),
      [this](const RaycastWheels&) { return !BuiltFromTuning(builtSetups, tuning); },
      [this] { return builtSetups = WheelSetups(tuning); });
}

void CarController::OnPhysicsStep() {
  const float dt = GetWorld().time.fixedDeltaTime;
  TakeOfferedInput();
  // Without wheels only the driving is skipped; a gear change still reaches the reverse callbacks
  // and the sounds.
  if (EnsureWheels()) Drive(dt);
  RunGearbox();
  UpdateSounds();
}

void CarController::Drive(float dt) {
  // Works on a copy: the pedal swap below must not reach `input`, or with no new offer the next
  // step would swap the pedals back.
  VehicleInput in = input;
  in.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
  in.brake = std::clamp(in.brake, 0.0f, 1.0f);
  in.steer = std::clamp(in.steer, -1.0f, 1.0f);
  const float forwardKmh = ForwardSpeedKmh();

  if (autoReverse) {
    // The speed is signed, so braking from 50 km/h first slows the truck to under 1 km/h before
    // reverse engages, while a truck already rolling backwards qualifies at once.
    if (gear == Gear::Forward && in.brake > 0.1f && in.throttle < 0.1f && forwardKmh < 1.0f) {
      gear = Gear::Reverse;
      reverseByBrake = true;
    } else if (gear == Gear::Reverse && reverseByBrake && in.throttle > 0.1f && forwardKmh > -1.0f) {
      gear = Gear::Forward;
      reverseByBrake = false;
    }
    // Backing up on the held brake: the brake pedal drives backwards and the gas pedal brakes.
    // A reverse gear the player selected keeps the pedals as they are.
    if (gear == Gear::Reverse && reverseByBrake) std::swap(in.throttle, in.brake);
  }

  const float dir = gear == Gear::Forward ? 1.0f : -1.0f;
  const float top = gear == Gear::Forward ? tuning.topSpeed : tuning.reverseTopSpeed;
  // Speed in the direction of the selected gear; rolling against the gear makes it negative, which
  // leaves the full drive available below.
  const float alongGear = forwardKmh * dir;
  float drive = 0.0f;
  if (engineRunning && in.throttle > 0.0f && in.brake <= 0.0f && top > 0.0f) {
    // Drive fades out linearly over the last part of the speed range. With a top of 90 and a fade
    // of 0.1 the band is 9 km/h: full drive up to 81, half at 85.5, none from 90. The floor of 1
    // keeps the division valid when the fade is 0.
    const float fadeBand = std::max(top * tuning.topSpeedFade, 1.0f);
    const float fade = std::clamp((top - alongGear) / fadeBand, 0.0f, 1.0f);
    // Torque times ratio over wheel radius gives the force at the ground for all driven wheels
    // together; dir turns it backwards in reverse.
    drive = in.throttle * tuning.engineTorque * tuning.driveRatio / std::max(tuning.wheelRadius, 0.05f) * fade * dir;
  }
  serviceBrake = in.brake;
  // A force for the whole truck, shared equally between all wheels below.
  float brake = in.brake * tuning.brakeForce;
  // Off the throttle: rolling resistance and engine braking, the latter growing with speed.
  if (drive == 0.0f && brake == 0.0f)
    brake = tuning.coastForce + tuning.engineBraking * std::fabs(forwardKmh) / 3.6f * (engineRunning ? 1.0f : 0.0f);

  const size_t n = wheels->Count();
  size_t driven = 0, handbraked = 0;
  for (const WheelSpec& w : tuning.wheels) {
    driven += w.driven;
    handbraked += w.handbrake;
  }
  // Soft ground holds each wheel back by the weight it carries; a driven wheel loses that much of
  // its drive first.
  const auto* rb = Object().GetComponent<RigidBody>();
  // Assumes the weight rests evenly on all wheels; the floor of 1 avoids dividing by zero when
  // there are none.
  const float wheelWeight = (rb ? rb->mass : tuning.mass) * kGravity / std::max<size_t>(n, 1);
  for (size_t i = 0; i < n; ++i) {
    const WheelSpec& w = tuning.wheels[i];
    float wheelBrake = brake / n;
    // Drive is split between the driven wheels only, and a truck without any gets none.
    float wheelDrive = w.driven && driven ? drive / driven : 0.0f;
    if (in.handbrake && w.handbrake) {
      wheelBrake += tuning.handbrakeForce / std::max<size_t>(handbraked, 1);
      wheelDrive = 0.0f;
    }
    float held = wheels->GroundResistance(i, wheelWeight, forwardKmh);
    if (wheelDrive != 0.0f) {
      // With 500 of drive and 200 of resistance, 300 of drive is left and nothing is held. With
      // 700 of resistance the drive drops to 0 and the remaining 200 acts as brake. copysign keeps
      // the direction in reverse.
      const float left = std::fabs(wheelDrive) - held;
      held = std::max(0.0f, -left);
      wheelDrive = std::copysign(std::max(0.0f, left), wheelDrive);
    }
    wheelBrake += held;
    wheels->SetGrip(i, tuning.tyreGrip * wheels->GroundGrip(i));
    // Bullet ignores the brake of a wheel under drive: a wheel is either driven or braked.
    wheels->SetEngineForce(i, wheelDrive);
    wheels->SetBrake(i, wheelDrive != 0.0f ? 0.0f : wheelBrake, dt);
  }

  // Steering: less lock as the truck goes faster, and the wheels turn at a finite rate.
  const float speedFraction = tuning.topSpeed > 0.0f ? std::clamp(std::fabs(forwardKmh) / tuning.topSpeed, 0.0f, 1.0f) : 0.0f;
  // Blends between the two angles by speed: 40 degrees at rest and 10 at top speed give 25 at half
  // of it.
  const float lock = tuning.maxSteerAngle + (tuning.highSpeedSteerAngle - tuning.maxSteerAngle) * speedFraction;
  steerAngle = MoveTowards(steerAngle, in.steer * lock, tuning.steerSpeed * dt);
  for (size_t i = 0; i < n; ++i)
    wheels->SetSteering(i, tuning.wheels[i].steered ? -glm::radians(steerAngle) : 0.0f);

  // Anti-roll bars: wheels are listed in pairs across each axle (left, right).
  for (size_t i = 0; i + 1 < n; i += 2) {
    // Both wheels must touch the ground, since the bar balances one side's load against the
    // other's. A last wheel without a partner is left out by the loop bound.
    if (!wheels->OnGround(i) || !wheels->OnGround(i + 1)) continue;
    const float diff = wheels->SuspensionLength(i + 1) - wheels->SuspensionLength(i);
    // Positive diff: the first wheel is compressed more; lift its side and press the other down.
    const float force = diff * tuning.antiRollStiffness;
    // Equal and opposite pushes, so the pair resists roll without lifting the truck as a whole.
    wheels->PushMount(i, force, dt);
    wheels->PushMount(i + 1, -force, dt);
  }

  const float speedRatio = top > 0.0f ? std::clamp(std::fabs(forwardKmh) / top, 0.0f, 1.0f) : 0.0f;
  // At half the top speed and full throttle the sum is 0.375 + 0.35, so the target lies 72.5% of
  // the way from idle to maximum. Both at full would give 1.1, hence the clamp.
  const float targetRpm = engineRunning ? tuning.idleRpm + (tuning.maxRpm - tuning.idleRpm) *
                                                              std::clamp(0.75f * speedRatio + 0.35f * in.throttle, 0.0f, 1.0f)
                                        : 0.0f;
  // The needle moves by at most 3000 rpm per second, so starting or killing the engine is not an
  // instant jump.
  rpm = MoveTowards(rpm, targetRpm, 3000.0f * dt);
}

// Compares the gear with the state last reported, so a gear switched to reverse and back between
// two steps triggers no callback.
void CarController::RunGearbox() {
  const bool inReverse = gear == Gear::Reverse;
  if (inReverse && !reverseSoundPlaying) {
    reverseSoundPlaying = true;
    if (onReverseStart) onReverseStart();
  } else if (!inReverse && reverseSoundPlaying) {
    reverseSoundPlaying = false;
    if (onReverseStop) onReverseStop();
  }
  if (!inReverse) reverseVolume = 0.0f;
}

void CarController::UpdateSounds() {
  if (!soundsEnabled) {
    engineVolume = 0.0f;
    reverseVolume = 0.0f;
    return;
  }
  const float span = std::max(tuning.maxRpm - tuning.idleRpm, 1.0f);
  // Maps idle to 0 and maximum to 1, which runs the pitch from 0.8 to 1.6; an rpm below idle, as
  // while starting up, counts as 0.
  const float load = std::clamp((rpm - tuning.idleRpm) / span, 0.0f, 1.0f);
  engineVolume = engineRunning ? 0.35f + 0.65f * std::clamp(input.throttle, 0.0f, 1.0f) : 0.0f;
  enginePitch = engineRunning ? 0.8f + 0.8f * load : 0.0f;
  reverseVolume = reverseSoundPlaying ? 1.0f : 0.0f;
}

void CarController::OnFrame() {
  TakeOfferedInput();
  UpdateSounds();
}

void CarController::OnLateFrame() {
  if (!wheels) return;
  // Stops at the shorter of the two lists and skips empty references, so a wheel without a visual
  // can keep its slot.
  for (size_t i = 0; i < wheelObjects.size() && i < wheels->Count(); ++i)
    if (SceneObject* o = wheelObjects[i].Get()) o->transform.SetPositionAndRotation(wheels->WheelPosition(i), wheels->WheelRotation(i));
}

void CarController::Couple(Trailer& trailer) {
  Uncouple();
  // A trailer still on another truck is released through that truck, so its joint and reference go
  // too. If it hung on this one, the call above has already cleared the pointer.
  if (trailer.truck) trailer.truck->Uncouple();
  auto* physics = PhysicsWorld::Of(GetWorld());
  auto* rb = Object().GetComponent<RigidBody>();
  auto* trailerBody = trailer.Object().GetComponent<RigidBody>();
  // Earlier couplings are undone by now, so failing here leaves both truck and trailer uncoupled.
  if (!physics || !rb || !trailerBody) {
    GetWorld().log.Warning("trailer \"" + trailer.Object().name + "\" not coupled: truck or trailer has no rigid body");
    return;
  }
  // Line the trailer up behind the truck with the kingpin on the hitch, moving as the truck does.
  Transform& tt = trailer.Object().transform;
  const Quat rot = GetTransform().Rotation();
  tt.SetRotation(rot);
  const Vec3 hitch = GetTransform().TransformPoint(trailer.truckHitch);
  // The rotation has to be set first, because the kingpin's world position depends on it. Shifting
  // by the remaining gap then puts the kingpin on the hitch before the joint connects the two
  // points.
  tt.SetPosition(tt.Position() + (hitch - tt.TransformPoint(trailer.kingpin)));
  trailer.truck = this;
  trailer.matchTruckVelocity = true;
  trailerRef.Reset(&trailer);
  hitchJoint = physics->Connect(*rb, trailer.truckHitch, *trailerBody, trailer.kingpin);
  for (ChaseCamera* cam : GetWorld().FindComponents<ChaseCamera>())
    if (cam->target.Get() == &Object()) cam->RefocusOnTrailer(trailer.Object());
  // Runs last, so the handler finds the joint, both references and the cameras already set.
  if (onTrailerCoupled) onTrailerCoupled(trailer);
}

Trailer* CarController::CoupledTrailer() const { return trailerRef.Get(); }

void CarController::Uncouple() {
  // A joint id of 0 means none, which makes a call with nothing coupled harmless; Couple and
  // OnDeactivate rely on that.
  if (hitchJoint)
    if (auto* physics = PhysicsWorld::Of(GetWorld())) physics->Disconnect(hitchJoint);
  hitchJoint = 0;
  if (Trailer* t = trailerRef.Get()) t->truck = nullptr;
  trailerRef.Reset();
}

}  // namespace rr
