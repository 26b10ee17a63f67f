// glibc malloc's thresholds for the two phases of a run of the game.
//
// The start makes large blocks that go soon after, on worker threads as well as the main one:
// built-in pictures and their mip levels, the font bake, the GL driver's copies of what it
// uploads and its shader compiles. Left to itself, glibc raises its mmap threshold to the largest
// block freed so far (a few MiB once a window-sized buffer goes) and its trim threshold to twice
// that, so those blocks stay behind as free heap in the main and worker-thread arenas, resident for
// the rest of the run. `StartUp` maps blocks from a quarter MiB up, so that freeing gives them
// back, and gives back the heap's top above half a MiB.
//
// Once the game runs, the large blocks are the driver's own, over and over (a new 1 MiB stream
// buffer every few dozen frames): mapped, each would be faulted in anew. `Running` keeps them in
// the heap for reuse, with the thresholds fixed where glibc's own would have settled.
//
// Elsewhere than glibc both do nothing.
#pragma once

namespace rr {

class MallocPhases {
 public:
  // First thing in main, before any thread starts.
  static void StartUp();
  // Once the start's work is over (the first frames shown).
  static void Running();
};

}  // namespace rr
