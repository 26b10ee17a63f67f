// How the game's saved values reach the KeyValueStore: through the store service of the world
// they belong to. Without a store, reads give the default and writes do nothing, and one error
// line in that world's log says why.
#pragma once

#include <string_view>

namespace rr {

class KeyValueStore;
class World;

class SaveStore {
 public:
  // The store of `world`, or null after logging the first miss.
  static KeyValueStore* Of(World& world);

  static int GetInt(World& world, std::string_view key, int defaultValue);
  static float GetFloat(World& world, std::string_view key, float defaultValue);
  static void SetInt(World& world, std::string_view key, int value);
  static void SetFloat(World& world, std::string_view key, float value);
  // A flag counts as set only when it holds exactly 1.
  static bool GetFlag(World& world, std::string_view key) { return GetInt(world, key, 0) == 1; }
};

}  // namespace rr
