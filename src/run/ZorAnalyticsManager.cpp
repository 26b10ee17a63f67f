/*
 * Passes event names to an optional sink; the instance that claims the role is kept across scene
 * loads.
 */
#include "run/ZorAnalyticsManager.h"

#include "platform/core/InstanceClaim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rr {

void ZorAnalyticsManager::LogEvent(const std::string& eventName) {
  if (sink) sink(eventName);
}

void ZorAnalyticsManager::OnCreate() {
  if (!ClaimInstance(Instance, *this)) return;
  Object().SurviveSceneLoads();
}

}  // namespace rr
