// Copies the save to where it lasts after the store has stored a change, once a frame at most. In
// the browser the save folder lives in the page's memory until the page syncs it to IndexedDB
// (the page's flushSave, which also runs when the page is hidden or closed); on the desktop every
// stored change is on disk when its write returns, and there is nothing to copy (PageSave says
// which).
#pragma once

#include <functional>

namespace rr {

class World;

class SaveFlush {
 public:
  using Flush = std::function<void()>;
  // Adds a frame hook that calls `flush` in each frame in which the world's store has stored a
  // change since the last call (or since the start, for the first). Returns the hook's id.
  static int Install(World& world, Flush flush);
};

}  // namespace rr
