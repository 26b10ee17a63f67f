/*
 * Sets the time scale to 1 before the load starts, so a pause in force does not carry over.
 */
#include "ui/framework/SceneChange.h"

#include "platform/core/World.h"
#include "services/ZorSceneLoader.h"

namespace rr {

void SceneChange::Load(World& world, const std::string& scene) {
  world.time.timeScale = 1.0f;
  if (auto* loader = ZorSceneLoader::Instance.Get()) loader->LoadScene(scene);
  else world.LoadScene(scene);
}

}  // namespace rr
