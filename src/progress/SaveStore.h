// How the game's saved values reach the KeyValueStore: through the world's store service. Without a
// world or a store, reads give the default and writes do nothing, and one error line says why.
#pragma once

#include <string_view>

namespace rr {

class KeyValueStore;
class World;

class SaveStore {
 public:
  // The store of `world` (World::Current() when null), or null after logging the first miss.
  static KeyValueStore* Of(World* world = nullptr);

  static int GetInt(std::string_view key, int defaultValue, World* world = nullptr);
  static float GetFloat(std::string_view key, float defaultValue, World* world = nullptr);
  static void SetInt(std::string_view key, int value, World* world = nullptr);
  static void SetFloat(std::string_view key, float value, World* world = nullptr);
  // A flag counts as set only when it holds exactly 1.
  static bool GetFlag(std::string_view key, World* world = nullptr) { return GetInt(key, 0, world) == 1; }
};

}  // namespace rr
