// How the menus leave their scene: every scene change of a menu button goes through here, at
// normal game speed.
#pragma once

#include <string>

namespace rr {

class World;

class SceneChange {
 public:
  static void Load(World& world, const std::string& scene);
};

}  // namespace rr
