// The managers that live for the whole run of the app. Every scene builds them; the first set
// registers and survives scene loads, a later set removes itself, so a scene works whichever
// scene the game starts in.
#pragma once

namespace rr {

class GameContent;
class World;

class PersistentManagers {
 public:
  static void Build(World& world, const GameContent& content);
};

}  // namespace rr
