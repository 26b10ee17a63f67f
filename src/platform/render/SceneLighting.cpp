// Finding the scene's lighting, with defaults when it sets none.
#include "platform/render/SceneLighting.h"

#include "platform/core/World.h"

namespace rr {

const SceneLighting& SceneLighting::Current(const World& world) {
  static const SceneLighting defaults;
  if (const SceneLighting* s = world.FindComponent<SceneLighting>()) return *s;
  return defaults;
}

}  // namespace rr
