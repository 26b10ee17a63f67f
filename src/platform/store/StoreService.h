// Installs the key-value store as the world's service and syncs its file at the safe moments:
// before a scene load and at quit.
#pragma once

#include <memory>

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace rr {

class StoreService {
 public:
  // Registered under KeyValueStore, so GetService<KeyValueStore>() finds it whatever its class.
  static void Install(World& world, std::shared_ptr<KeyValueStore> store);
};

}  // namespace rr
