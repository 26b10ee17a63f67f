/*
 * Walks a level's route with one counter. OnStart shows point 0 and sets the counter to 1; each
 * GoToNextPath reveals the point at the counter and moves it on, until the counter reaches
 * totalPathNumber and the level completes. SetTanker and LoadTanker do their work on the truck
 * first and then advance through GoToNextPath. The Revealed functions look one behind the counter,
 * so they give nothing until OnStart has run. The HUD line and the truck are reached through
 * GameManager::Instance.
 */
#include "run/LevelHandler.h"
#include "run/GameTags.h"

#include <array>
#include <string_view>

#include "platform/core/InstanceClaim.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/GearToggle.h"
#include "run/GameManager.h"
#include "run/RunEvents.h"
#include "run/TruckController.h"

namespace rr {

namespace {

void SetShown(const Ref<SceneObject>& ref, bool shown) {
  if (auto* o = ref.Get()) o->SetActive(shown);
}

// Gives nullptr for an index outside the list, so callers must test the result. The cast lets the
// loader and cargo enums serve as indices. The pointer leads into the caller's vector and lasts
// only until that vector changes.
template <class E>
const Ref<SceneObject>* Entry(const std::vector<Ref<SceneObject>>& list, E index) {
  const int i = static_cast<int>(index);
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

void SetInstruction(const std::vector<std::string>& lines, int index) {
  GameManager* gm = GameManager::Instance.Get();
  // An index without a line leaves the previous text on the HUD.
  if (!gm || index < 0 || index >= static_cast<int>(lines.size())) return;
  if (Text* text = gm->text_instructionText.Get()) text->text = lines[static_cast<size_t>(index)];
}

// The tags of the zones a route point can stand for.
constexpr std::array<std::string_view, 5> kZoneTags{GameTags::LoaderTrigger, GameTags::Load, GameTags::Finish,
                                                   GameTags::Fuel, GameTags::FuelTank};

bool IsZone(const SceneObject& o) {
  for (auto tag : kZoneTags)
    if (o.CompareTag(tag)) return true;
  return false;
}

}  // namespace

void LevelHandler::OnStart() {
  KeepFirstInstance(Instance, *this);
  SetInstruction(instructionText, 0);
  // All are hidden before one is shown, so it does not matter which ones the template left active.
  for (auto& loader : jointLoaderTrigger) SetShown(loader, false);
  if (auto* loader = Entry(jointLoaderTrigger, currentLoader)) SetShown(*loader, true);
  for (auto& point : points) SetShown(point, false);
  if (!points.empty()) SetShown(points[0], true);
  ArrowShow();
  currentPointIndex = 1;
}

void LevelHandler::ArrowShow() {
  if (pathArrowDirection.empty()) return;
  for (auto& arrow : pathArrowDirection) SetShown(arrow, false);
  if (auto* arrow = Entry(pathArrowDirection, currentArrowPathIndex)) SetShown(*arrow, true);
  // Moves on even when no arrow is left: with two arrows, the third call hides both and shows
  // none.
  ++currentArrowPathIndex;
}

// With totalPathNumber 3, the first two calls after the start reveal points 1 and 2 and the third
// completes the level. Points revealed earlier are not hidden here.
void LevelHandler::GoToNextPath() {
  if (currentPointIndex >= totalPathNumber) {
    if (GameManager* gm = GameManager::Instance.Get()) gm->LevelCompleted();
    return;
  }
  if (auto* point = Entry(points, currentPointIndex)) SetShown(*point, true);
  SetInstruction(instructionText, currentPointIndex);
  // Reopens SetTanker and LoadTanker for the next point. The completing branch returns before
  // this, so a flag they set on the last advance stays set and turns later calls away.
  isNexPointCalled = false;
  ArrowShow();
  ++currentPointIndex;
}

void LevelHandler::SetTanker() {
  if (isNexPointCalled) return;
  GameManager* gm = GameManager::Instance.Get();
  if (TruckController* truck = gm ? gm->Truck() : nullptr)
    if (auto* trailer = Entry(truck->truckLoader, currentLoader)) SetShown(*trailer, true);
  isNexPointCalled = true;
  GoToNextPath();
  // The dashboard gear toggle goes to forward, whatever the driver had chosen.
  if (SceneObject* button = gm ? gm->gearDownButton.Get() : nullptr)
    if (auto* toggle = button->GetComponentInParent<GearToggle>()) toggle->ShiftUp();
}

void LevelHandler::LoadTanker() {
  if (isNexPointCalled) return;
  GameManager* gm = GameManager::Instance.Get();
  RigidBody* body = gm ? gm->TruckBody() : nullptr;
  SceneObject* truckObject = gm ? gm->vehicle.Get() : nullptr;
  // Kinematic during the jump, so forces do not act on the body while it is placed; released again
  // before the route advances.
  if (body) body->isKinematic = true;
  if (!canCutSceneShow && truckObject) {
    if (SceneObject* pick = pickPoint.Get()) {
      truckPosition = pick->transform.Position();
      const Vec3 at = truckObject->transform.Position();
      // Only x and z come from the pick point; the truck keeps its own height.
      truckObject->transform.SetPosition(Vec3(truckPosition.x, at.y, truckPosition.z));
    }
  }
  if (TruckController* truck = gm ? gm->Truck() : nullptr) {
    const Loading_Objects& cargo = truck->currentLoadingObject;
    const Ref<SceneObject>* item = nullptr;
    // The trailer kind picks the list and that kind's own cargo setting picks the entry. A missing
    // entry shows nothing, yet the route still advances.
    switch (currentLoader) {
      case Loaders::ConcreteTanker: item = Entry(cargo.concreteLoadingObjects, currentConcreteObject); break;
      case Loaders::OilTanker: item = Entry(cargo.oilLoadingObjects, currentOilObject); break;
      case Loaders::VehicleTanker: item = Entry(cargo.vehicleLoadingObjects, currentVehicleObject); break;
    }
    if (item) SetShown(*item, true);
  }
  SetShown(loadedObject, false);
  if (loadedObject) RunEvents::Tell(GetWorld(), {RunEvents::Kind::CargoLoaded, this, {}});
  if (body) body->isKinematic = false;
  isNexPointCalled = true;
  GoToNextPath();
}

SceneObject* LevelHandler::RevealedPoint() const {
  const int index = currentPointIndex - 1;
  if (index < 0) return nullptr;
  const auto* point = Entry(points, index);
  return point ? point->Get() : nullptr;
}

SceneObject* LevelHandler::RevealedZone() const {
  SceneObject* point = RevealedPoint();
  if (!point) return nullptr;
  SceneObject* zone = nullptr;
  // The walk visits the whole tree, so the test on zone keeps the first match. A tagged object
  // that is inactive, itself or through a parent, is passed over.
  point->ForEachInTree([&](SceneObject& o) {
    if (!zone && IsZone(o) && o.ActiveInHierarchy()) zone = &o;
  });
  return zone;
}

bool LevelHandler::RevealedZoneNeedsParking() const {
  const int index = currentPointIndex - 1;
  return index >= 0 && index < static_cast<int>(parkingPoints.size()) && parkingPoints[static_cast<size_t>(index)];
}

}  // namespace rr
