/*
 * Flushes from a render-stage frame hook when the store's change count differs from the last one
 * copied.
 */
#include "desktop/system/SaveFlush.h"

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace rr {

int SaveFlush::Install(World& world, Flush flush) {
  unsigned long long copied = 0;
  return world.AddFrameHook(FrameStage::Render, [&world, flush = std::move(flush), copied]() mutable {
    const KeyValueStore* store = world.GetService<KeyValueStore>();
    if (!store || store->StoredChanges() == copied) return;
    // Noted before the flush, so a change stored during it brings another next frame.
    copied = store->StoredChanges();
    flush();
  });
}

}  // namespace rr
