// The allocator's thresholds for the start and for the running game: a picture-sized block made
// during the start is mapped (and so given back when freed), every time, not only until the
// first one goes; once running, a block of the driver's stream-buffer size stays in the heap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "desktop/system/MallocPhases.h"

namespace rr {
namespace {

#if defined(__GLIBC__)
size_t MappedBlocks() { return mallinfo2().hblks; }
#endif

TEST(MallocPhases, BigBlocksAreMappedDuringTheStartAndKeptInTheHeapOnceRunning) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "the thresholds are glibc's";
#else
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer brings its own allocator, which the C library cannot see";
#endif
  MallocPhases::StartUp();
  const size_t mapped = MappedBlocks();
  for (int i = 0; i < 2; ++i) {
    auto picture = std::make_unique<char[]>(512 * 512 * 4);
    EXPECT_EQ(MappedBlocks(), mapped + 1) << "picture " << i << " came from the heap";
    picture.reset();
    EXPECT_EQ(MappedBlocks(), mapped);
  }

  MallocPhases::Running();
  auto stream = std::make_unique<char[]>((1 << 20) + 48);
  EXPECT_EQ(MappedBlocks(), mapped) << "a stream buffer was mapped";
#endif
}

}  // namespace
}  // namespace rr
