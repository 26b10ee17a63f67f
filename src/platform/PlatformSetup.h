// Puts every platform service into a world: the clocks' users (tweens, physics), the store, and
// the null devices (audio that only records, haptics that log, an app that records URLs). The
// desktop then replaces the devices with real ones; tests keep the null ones.
#pragma once

#include <memory>

namespace rr {

class World;
class KeyValueStore;

class PlatformSetup {
 public:
  // With no store given, an in-memory one (nothing is kept after the world ends).
  static void InstallHeadless(World& world, std::shared_ptr<KeyValueStore> store = nullptr);
};

}  // namespace rr
