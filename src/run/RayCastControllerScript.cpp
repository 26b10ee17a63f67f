/*
 * Runs two separate checks each frame. UpdateHint compares the probe's position and heading with
 * the bay that LevelHandler names, and sets only the hint and the guide. The rest of OnFrame goes
 * by what the downward ray hits: an aligned zone adds to the progress, and a full bar carries out
 * the action ActionOf reads from the zone's tag, through LevelHandler or GameManager. The hint
 * therefore never fills the bar, and the ray can act on a zone that is not the route's current
 * one.
 */
#include "run/RayCastControllerScript.h"
#include "run/GameTags.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Image.h"
#include "run/GameManager.h"
#include "run/LevelHandler.h"

namespace rr {

namespace {

enum class ZoneAction { None, Loader, Load, Finish, Fuel, FuelTank };

ZoneAction ActionOf(const SceneObject& zone) {
  if (zone.CompareTag(GameTags::LoaderTrigger)) return ZoneAction::Loader;
  if (zone.CompareTag(GameTags::Load)) return ZoneAction::Load;
  if (zone.CompareTag(GameTags::Finish)) return ZoneAction::Finish;
  if (zone.CompareTag(GameTags::Fuel)) return ZoneAction::Fuel;
  if (zone.CompareTag(GameTags::FuelTank)) return ZoneAction::FuelTank;
  return ZoneAction::None;
}

// Degrees from 0 to 180, whichever side the turn is on. A vector of almost no length gives 0,
// which counts as aligned. The clamp matters because rounding can push the quotient just past 1,
// where acos returns NaN.
float AngleBetween(const Vec3& a, const Vec3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return 0.0f;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

const SceneObject& TopOf(const SceneObject& o) {
  const SceneObject* top = &o;
  while (top->Parent()) top = top->Parent();
  return *top;
}

Image* Bar() {
  GameManager* gm = GameManager::Instance.Get();
  return gm ? gm->pickFillBar.Get() : nullptr;
}

}  // namespace

// Clears the progress even when there is no bar to show it on.
void RayCastControllerScript::ResetBar() {
  if (Image* bar = Bar()) {
    bar->Object().SetActive(false);
    bar->SetFillAmount(0.0f);
  }
  fillbaramount = 0.0f;
}

const char* RayCastControllerScript::HintText(Hint h) {
  switch (h) {
    case Hint::None: return "";
    case Hint::Straighten: return "STRAIGHTEN UP";
    case Hint::GoForward: return "GO FORWARD";
    case Hint::BackUp: return "BACK UP";
    case Hint::Hold: return "HOLD STRAIGHT TO PARK";
  }
  return "";
}

void RayCastControllerScript::UpdateHint() {
  LevelHandler* route = LevelHandler::Instance.Get();
  SceneObject* bay = route && route->RevealedZoneNeedsParking() ? route->RevealedZone() : nullptr;
  const BoxCollider* box = bay ? bay->GetComponent<BoxCollider>() : nullptr;
  hint = Hint::None;
  SceneObject* guide = nullptr;
  if (box) {
    // The probe in the bay's frame: x across it, z along the heading it wants.
    const Vec3 local = bay->transform.InverseTransformPoint(GetTransform().Position());
    // The box is taken as centred on the bay's origin. For a box 4 wide and 16 long, hints show
    // while x is within 2 + 8 = 10 and z within 8 + 25 = 33 of the centre. There, a straight rig
    // at x = 1, z = -12 is in the lane but short of -8, so it gets GoForward.
    const float halfWidth = box->size.x * 0.5f, halfLength = box->size.z * 0.5f;
    if (std::fabs(local.x) < halfWidth + kHintSideReach && std::fabs(local.z) < halfLength + kHintReach) {
      guide = bay->FindChild("Guide");
      const float turned = AngleBetween(bay->transform.Forward(), GetTransform().Forward());
      const bool inLane = std::fabs(local.x) < halfWidth;
      // Heading and lane come first: driving forward or back is only advised once the rig is lined
      // up.
      if (turned >= kMaxAngle || !inLane) hint = Hint::Straighten;
      else if (local.z < -halfLength) hint = Hint::GoForward;
      else if (local.z > halfLength) hint = Hint::BackUp;
      else hint = Hint::Hold;
    }
  }
  // Objects are switched only when the guide changes, which includes leaving the bay, where guide
  // is null and the old one is hidden.
  if (guideShown.Get() != guide) {
    if (SceneObject* old = guideShown.Get()) old->SetActive(false);
    if (guide) guide->SetActive(true);
    guideShown = guide;
  }
}

void RayCastControllerScript::OnFrame() {
  UpdateHint();
  PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
  if (!physics) return;
  RaycastOptions options;
  // The truck's own colliders (and its trailer's) are never the zone under it.
  options.ignore = &TopOf(Object());
  const auto hit = physics->RaycastDown(GetTransform().Position(), options);
  if (!hit || !hit->object) return;  // over a gap: the bar stays as it is
  SceneObject& zone = *hit->object;
  const ZoneAction action = ActionOf(zone);
  if (action == ZoneAction::None) {
    // Solid ground without a zone tag loses all progress, unlike a gap or a poor angle.
    ResetBar();
    return;
  }

  angle = AngleBetween(zone.transform.Forward(), GetTransform().Forward());
  // Progress is kept while the truck is turned too far, and filling resumes once it straightens.
  if (angle >= kMaxAngle) return;
  // A fixed step per frame, not per second: the time scale does not slow parking.
  GameManager* game = GameManager::Instance.Get();
  // The game's tuning overrides kFillStep whenever a GameManager exists, so the number of frames
  // to fill the bar depends on it.
  fillbaramount += game ? game->tuning.parkingFillStep : kFillStep;
  if (Image* bar = Bar()) {
    bar->Object().SetActive(true);
    bar->SetFillAmount(fillbaramount);
  }
  // Fifty steps of 0.02 sum to just under 1 in floats: allow for that, so 50 frames fill the bar.
  if (fillbaramount < 1.0f - kFillTolerance) return;

  World& world = GetWorld();
  LevelHandler* route = LevelHandler::Instance.Get();
  GameManager* gm = GameManager::Instance.Get();
  switch (action) {
    case ZoneAction::Loader:
      // The zone's parent is hidden along with it, so the parent must hold nothing that should
      // stay visible after coupling.
      if (SceneObject* station = zone.Parent()) station->SetActive(false);
      world.Destroy(zone);
      if (route) route->SetTanker();
      break;
    case ZoneAction::Load:
      // This zone is not destroyed as the others are, so its collider is switched off to keep the
      // ray from filling the bar on it again.
      if (hit->collider) hit->collider->enabled = false;
      fillbaramount = 0.0f;
      if (Image* bar = Bar()) bar->Object().SetActive(false);
      if (route && route->canCutSceneShow) {
        // On this path LoadTanker is not called here; only the cut scene is started.
        if (gm) gm->ShowCutScene();
      } else if (route) {
        route->LoadTanker();
      }
      break;
    case ZoneAction::Finish:
      world.Destroy(zone);
      // Completes the level directly, without asking the route whether points remain.
      if (gm) gm->LevelCompleted();
      break;
    case ZoneAction::Fuel:
      world.Destroy(zone);
      if (gm) gm->FuelSystemActivate();
      break;
    case ZoneAction::FuelTank:
      world.Destroy(zone);
      if (gm) gm->Add_Fuel_In_Tank();
      // Delivering fuel advances the route here, whereas the Fuel case leaves the route alone.
      if (route) route->GoToNextPath();
      break;
    case ZoneAction::None: break;
  }
  // Starts the next parking from zero. Apart from the Load case the bar itself stays on screen
  // until the ray meets untagged ground and ResetBar hides it.
  fillbaramount = 0.0f;
}

}  // namespace rr
