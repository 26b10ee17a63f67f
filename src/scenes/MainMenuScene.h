// The menu scene, "MainMenu": for now one screen that leads into the next level of the easy run.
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
