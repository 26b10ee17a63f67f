// How the menus leave their scene: through the scene's loader and its transition (straight to the
// scene in a world that has no loader), at normal game speed.
#pragma once

#include <string>

namespace rr {

class World;

class SceneChange {
 public:
  static void Load(World& world, const std::string& scene);
};

}  // namespace rr
