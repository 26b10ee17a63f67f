// Registers the game's two scenes with a world.
#pragma once

namespace rr {

class GameContent;
class World;

class GameScenes {
 public:
  // `content` must outlive the world's scene loads.
  static void Register(World& world, const GameContent& content);
};

}  // namespace rr
