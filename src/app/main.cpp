// rigrun: the game's one executable.
#include "app/AppOptions.h"
#include "app/Game.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Blocks of a quarter MiB and more (the pictures painted while textures are made and their mip
// levels, the GL driver's copies of what it uploads) come from the system and go back to it when
// freed. Left to itself, glibc raises that threshold to the largest block freed so far (a few MiB
// once a window-sized buffer goes), and from then on such blocks stay behind as free heap, in the
// main arena and in the arenas of the start-up worker threads, resident for the rest of the run.
// The heap's top is given back above half a MiB, which no frame's own allocations come near, so
// frames do not shrink and grow the heap over and over.
void KeepLargeBlocksOutOfTheHeap() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 512 * 1024);
#endif
}
}  // namespace

int main(int argc, char** argv) {
  KeepLargeBlocksOutOfTheHeap();
  rr::AppOptions options;
  if (auto exitCode = rr::ParseCommandLine(argc, argv, options)) return *exitCode;
  rr::Game game(options);
  return game.Run();
}
