// Carries SDK answers from whatever thread they arrive on to the main thread: Post may be called
// from any thread; Deliver runs on the main thread at the start of each frame (the world's input
// stage). The lock is held only to add to or take the queue, never while a callback runs.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace rr {

class World;

class AdsCallbackQueue {
 public:
  // The queue of this world, made and hooked into its frames on first use.
  static std::shared_ptr<AdsCallbackQueue> Install(World& world);

  void Post(std::function<void()> callback);
  // Runs what was posted before this call, in order; what those callbacks post waits for the next
  // frame. Main thread only.
  void Deliver();
  size_t Pending() const;
  // The thread that delivers (the one that installed the queue).
  bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

 private:
  mutable std::mutex mutex;
  std::vector<std::function<void()>> queue;
  std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace rr
