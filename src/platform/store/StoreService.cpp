// The store's place in the world: the service and its sync points.
#include "platform/store/StoreService.h"

namespace rr {

void StoreService::Install(World& world, std::shared_ptr<KeyValueStore> store) {
  std::weak_ptr<KeyValueStore> weak = store;
  world.SetService<KeyValueStore>(std::move(store));
  // Weak: a store replaced later (a test swapping it) is not kept alive or synced by the world.
  world.AddSceneLoadListener([weak](const std::string&) {
    if (auto s = weak.lock()) s->Sync();
  });
  world.AddQuitListener([weak] {
    if (auto s = weak.lock()) s->Sync();
  });
}

}  // namespace rr
