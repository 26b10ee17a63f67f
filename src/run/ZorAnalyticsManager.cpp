#include "run/ZorAnalyticsManager.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rr {

void ZorAnalyticsManager::LogEvent(const std::string& eventName) {
  if (sink) sink(eventName);
}

void ZorAnalyticsManager::OnCreate() {
  if (!Instance) {
    Instance.Reset(this);
  } else if (Instance.Get() != this) {
    GetWorld().Destroy(Object());
    return;
  }
  Object().SurviveSceneLoads();
}

}  // namespace rr
