/*
 * Hands callbacks from any thread to the world's frame loop through one locked vector, which
 * Deliver empties once per frame.
 */
#include "platform/ads_sdk/AdsCallbackQueue.h"

#include "platform/core/World.h"

namespace rr {

std::shared_ptr<AdsCallbackQueue> AdsCallbackQueue::Install(World& world) {
  // Services are kept by type as shared pointers; look the existing one up through its holder.
  if (auto* holder = world.GetService<std::shared_ptr<AdsCallbackQueue>>()) return *holder;
  // Construction records the current thread as the main one, so the first Install must happen
  // there.
  auto queue = std::make_shared<AdsCallbackQueue>();
  world.SetService<std::shared_ptr<AdsCallbackQueue>>(std::make_shared<std::shared_ptr<AdsCallbackQueue>>(queue));
  world.SetService<AdsCallbackQueue>(queue);
  // The hook does not own the queue; the services set above keep it alive.
  world.AddFrameHook(FrameStage::Input, [q = queue.get()] { q->Deliver(); });
  return queue;
}

void AdsCallbackQueue::Post(std::function<void()> callback) {
  std::lock_guard lock(mutex);
  queue.push_back(std::move(callback));
}

void AdsCallbackQueue::Deliver() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex);
    // Swapping leaves an empty queue behind, so a callback can call Post without deadlocking or
    // changing the batch being run.
    batch.swap(queue);
  }
  for (auto& callback : batch) callback();
}

size_t AdsCallbackQueue::Pending() const {
  std::lock_guard lock(mutex);
  return queue.size();
}

}  // namespace rr
