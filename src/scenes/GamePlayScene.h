// The gameplay scene, "GamePlay": the level controller with its HUD, the screens over a running
// level, the cameras and the light. The level and the truck themselves come from the level
// catalogue's selected level and the garage's selected truck when the scene starts.
#pragma once

#include "progress/SceneNames.h"

namespace rr {

class GameContent;
class World;

class GamePlayScene {
 public:
  static constexpr const char* Name = SceneNames::GamePlay;
  static void Build(World& world, const GameContent& content);
};

}  // namespace rr
