// The air-brake pedal.
#include "run/BrakeController.h"

#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/vehicle/CarController.h"
#include "run/GameManager.h"
#include "services/ZorSoundManager.h"
#include "services/ZorVibrationsManager.h"

namespace rr {

namespace {
// Null when the truck is gone or has no RigidBody; callers then leave the drag alone.
RigidBody* Body(const Ref<SceneObject>& truck) {
  SceneObject* t = truck.Get();
  return t ? t->GetComponent<RigidBody>() : nullptr;
}
}  // namespace

void BrakeController::OnStart() {
  if (auto* game = GameManager::Instance.Get()) vehicle = game->vehicle;
  // Needs vehicle set just above. The drag is read only here, so a release puts back this value
  // even if something else changed the drag since.
  if (RigidBody* body = Body(vehicle)) originalDarg = body->drag;
  for (SceneObject* o : GetWorld().FindObjectsWithTag("CarBody")) {
    carAnimator.Reset(o->GetComponent<Animator>());
    break;
  }
}

float BrakeController::Speed() const {
  // A missing truck or CarController reads as 0 km/h, below both thresholds, so a press then gives
  // neither hiss nor dip.
  SceneObject* t = vehicle.Get();
  auto* car = t ? t->GetComponent<CarController>() : nullptr;
  return car ? car->SpeedKmh() : 0.0f;
}

void BrakeController::OnPointerDown() {
  if (RigidBody* body = Body(vehicle)) body->drag = breakPower;
  if (auto* haptics = ZorVibrationsManager::Instance.Get()) haptics->HeavyImpact();
  const float speed = Speed();
  // The two ranges overlap: 10 km/h gives only the hiss, 30 both, and 70 only the dip.
  if (speed >= kHissFromKmh && speed <= kHissToKmh) StartRoutine(PressureBrakeSound());
  if (speed >= kDipFromKmh)
    if (auto* animator = carAnimator.Get()) animator->SetTrigger("Suspension");
}

void BrakeController::OnPointerUp() {
  if (RigidBody* body = Body(vehicle)) body->drag = originalDarg;
  if (auto* haptics = ZorVibrationsManager::Instance.Get()) haptics->SoftImpact();
}

// The wait runs in real time, and letting go of the pedal does not cancel it, so a quick tap still
// hisses.
TimedRoutine BrakeController::PressureBrakeSound() {
  co_await WaitRealSeconds(kHissDelay);
  if (auto* sounds = ZorSoundManager::Instance.Get()) sounds->Play(SoundType::PressureBrake);
}

}  // namespace rr
