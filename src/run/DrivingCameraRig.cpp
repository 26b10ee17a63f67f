#include "run/DrivingCameraRig.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/ChaseCamera.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Animator.h"
#include "platform/vehicle/CarController.h"
#include "progress/AppDataManager.h"
#include "run/GameManager.h"

namespace rr {

void DrivingCameraRig::OnCreate() {
  if (auto* c = chase.Get(); c)
    if (auto* data = AppDataManager::Instance.Get()) {
      c->distance = data->cameraDistnce;
      c->height = data->cameraHight;
      c->trailerDistanceFactor = data->cameraLoaderDistance;
      c->trailerHeightFactor = data->cameraLoaderHight;
    }
}

void DrivingCameraRig::OnLateFrame() {
  GameManager* game = GameManager::Instance.Get();
  SceneObject* truck = game ? game->vehicle.Get() : nullptr;
  if (!truck) return;
  if (game->isLevelComplete && !finishShown) {
    finishShown = true;
    game->FinishCameraActivate();
    if (SceneObject* finish = finishCamera.Get()) finish->SetActive(true);
  }
  CarController* car = game->Car();
  if (auto* c = chase.Get(); c && followed.Get() != truck) {
    followed = truck;
    c->target = truck;
    // The truck's own camera numbers, where its file gives them.
    if (car) {
      if (car->tuning.cameraDistance > 0.0f) c->distance = car->tuning.cameraDistance;
      if (car->tuning.cameraHeight > 0.0f) c->height = car->tuning.cameraHeight;
      c->lookAhead = car->tuning.cameraLookAhead;
    }
    // The saved-data distance counts from the truck's back, as the player sees it, not from its
    // middle: a long rig would otherwise fill the screen.
    if (auto* physics = PhysicsWorld::Of(GetWorld()))
      if (auto bounds = physics->Bounds(*truck)) {
        const Vec3 e = bounds->Extents();
        c->distance += std::max(e.x, e.z);
      }
    c->SnapBehindRig();
  }
  // In reverse the camera looks back over the rig, also while the truck stands (braking, a pause
  // that holds it), so the view does not flip at each stop; it goes back once the truck moves
  // forward or the gear is forward.
  if (auto* c = chase.Get(); c && car)
    c->lookBack = car->GetGear() == Gear::Reverse && car->ForwardSpeedKmh() < 1.0f;
  // The intro view: a slow turn around the truck, from a new side at each count.
  if (SceneObject* intro = introCamera.Get(); intro && intro->ActiveInHierarchy()) {
    float base = 135.0f;
    if (SceneObject* rig = intro->Child(0))
      if (auto* anim = rig->GetComponent<Animator>()) {
        if (anim->GetBool("Anim1")) base = 315.0f;
        else if (anim->GetBool("Anim2")) base = 45.0f;
        else if (anim->GetBool("Anim3")) base = 225.0f;
      }
    introAngle += GetWorld().time.realDeltaTime * 12.0f;
    const float yaw = glm::radians(base + introAngle);
    const Vec3 target = truck->transform.Position() + Vec3(0.0f, 1.8f, 0.0f);
    const Vec3 eye = target + Vec3(std::sin(yaw) * 13.0f, 4.5f, std::cos(yaw) * 13.0f);
    intro->transform.SetPosition(eye);
    intro->transform.SetRotation(glm::quatLookAtLH(glm::normalize(target - eye), kUp));
  }
}

}  // namespace rr
