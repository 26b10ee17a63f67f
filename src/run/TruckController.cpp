#include "run/TruckController.h"
#include "run/GameTags.h"

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenRunner.h"
#include "platform/vehicle/CarController.h"
#include "progress/VehiclesManager.h"
#include "run/FailZone.h"
#include "run/GameManager.h"
#include "run/LevelHandler.h"
#include "services/ZorVibrationsManager.h"

namespace rr {

namespace {
// Below this the slowing game is treated as stopped.
constexpr float kStopBelowScale = 0.1f;
constexpr float kSlowToStopSeconds = 0.2f;
constexpr float kHurdleDrag = 7.0f;

// The words of what failed the run: the zone's or hurdle's own, else the default of its kind.
std::string FailMessage(SceneObject& cause, const char* fallback) {
  for (SceneObject* o = &cause; o; o = o->Parent())
    if (auto* fail = o->GetComponent<FailZone>(); fail && !fail->message.empty()) return fail->message;
  return fallback;
}
}  // namespace

void TruckController::OnCreate() {
  auto* vehicles = VehiclesManager::Instance.Get();
  CarController* car = Object().GetComponent<CarController>();
  if (!vehicles || !car) return;
  const VehicleRef selected = vehicles->GetCurrentSelectedVehicle();
  if (!selected || !selected->canEngineBehaviourChange) return;
  car->SetTopSpeed(selected->engineSpeed);
  car->SetEngineTorque(selected->engineTorque);
}

void TruckController::OnTriggerEntered(SceneObject& other) {
  LevelHandler* route = LevelHandler::Instance.Get();
  if (other.CompareTag(GameTags::Finish)) {
    if (route) route->GoToNextPath();
    // The game slows to a standstill; real-time waits (the win routine) go on.
    Time& time = GetWorld().time;
    TweenFloat(Object(), 1.0f, 0.0f, kSlowToStopSeconds, [&time](float v) { time.timeScale = v; })
        .OnStep([&time](float) {
          if (time.timeScale < kStopBelowScale) time.timeScale = 0.0f;
        });
  } else if (other.CompareTag(GameTags::Fail)) {
    if (GameManager* gm = GameManager::Instance.Get()) gm->LevelFailed(FailMessage(other, GameManager::kFailZone));
    if (CarController* car = Object().GetComponent<CarController>()) car->KillEngine();
    GetWorld().time.timeScale = 0.0f;
  } else if (other.CompareTag(GameTags::LoaderTrigger)) {
    if (route) route->SetTanker();
    UseUp(other);
  } else if (other.CompareTag(GameTags::Load)) {
    if (route) route->LoadTanker();
    UseUp(other);
  }
}

void TruckController::UseUp(SceneObject& zone) {
  // A zone does its job once, as a parked-on zone does: driving out and back in must not move the
  // route on again (that would skip the loading and let the level be won without cargo).
  for (BoxCollider* box : zone.GetComponentsInChildren<BoxCollider>())
    if (box->isTrigger) box->enabled = false;
}

void TruckController::OnCollided(const Collision& collision) {
  SceneObject* other = collision.other;
  if (!other || !other->CompareTag(GameTags::Hurdle) || isLevelFailed) return;
  GameManager* gm = GameManager::Instance.Get();
  if (gm && gm->isLevelComplete) return;
  if (auto* haptics = ZorVibrationsManager::Instance.Get()) haptics->Failure();
  MeshRenderer* look = other->GetComponent<MeshRenderer>();
  if (!look) look = other->GetComponentInChildren<MeshRenderer>();
  if (look) look->material.color = Color{1.0f, 0.0f, 0.0f, 1.0f};
  isLevelFailed = true;
  if (gm) gm->LevelFailed(FailMessage(*other, GameManager::kFailHurdle));
  // The time scale is left alone: the truck skids to a stop under the raised drag.
  if (RigidBody* body = Object().GetComponent<RigidBody>()) {
    if (!dragRaised) dragBeforeHurdle = body->drag;
    dragRaised = true;
    body->drag = kHurdleDrag;
  }
}

void TruckController::GiveBackDrag() {
  if (!dragRaised) return;
  dragRaised = false;
  if (RigidBody* body = Object().GetComponent<RigidBody>()) body->drag = dragBeforeHurdle;
}

}  // namespace rr
