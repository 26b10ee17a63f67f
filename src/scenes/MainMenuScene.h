// The menu scene, "MainMenu": the main screen, mode and level select, settings, the daily reward,
// and the bars around them.
#pragma once

#include "progress/SceneNames.h"

namespace rr {

class GameContent;
class World;

class MainMenuScene {
 public:
  static constexpr const char* Name = SceneNames::MainMenu;
  static void Build(World& world, const GameContent& content);
};

}  // namespace rr
