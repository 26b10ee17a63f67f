#include "ui/framework/SceneChange.h"

#include "platform/core/World.h"

namespace rr {

void SceneChange::Load(World& world, const std::string& scene) {
  world.time.timeScale = 1.0f;
  world.LoadScene(scene);
}

}  // namespace rr
