/*
 * Picks one quality level at creation and applies it through the application service, if there is
 * one.
 */
#include "services/ZorQualityLevelController.h"

#include "platform/application/Application.h"
#include "platform/core/InstanceClaim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rr {

void ZorQualityLevelController::OnCreate() {
  if (!ClaimInstance(Instance, *this)) return;
  Object().SurviveSceneLoads();
  if (auto* app = GetWorld().GetService<Application>()) {
    // An override of 0 is a valid choice; only a negative one, such as -1, falls back to 3.
    const int level = app->qualityOverride >= 0 ? app->qualityOverride : DefaultLevel;
    app->SetQualityLevel(level, true);
    GetWorld().log.Info("Quality level " + std::to_string(app->qualityLevel) + " (" + app->Quality().name + ")");
  }
}

}  // namespace rr
