// Mipmap levels made on the CPU: each level halves the size down to 1 x 1 and averages the pixels
// it covers, per channel, also where a side is odd or already 1.
#include <gtest/gtest.h>

#include <vector>

#include "desktop/image/MipChain.h"

namespace rr {
namespace {

TEST(MipChain, HalvesByAveragingEachChannelOfTheCoveredPixels) {
  // 4 x 2, two channels: the left 2 x 2 block and the right one average separately.
  const std::vector<uint8_t> src = {0, 255, 10, 255, 100, 0, 200, 1,  //
                                    0, 255, 11, 255, 100, 0, 201, 0};
  const MipChain::Level half = MipChain::Half(src.data(), 4, 2, 2);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  // (0 + 10 + 0 + 11) / 4 = 5.25 -> 5; (100 + 200 + 100 + 201) / 4 = 150.25 -> 150; 0.25 -> 0.
  EXPECT_EQ(half.pixels, (std::vector<uint8_t>{5, 255, 150, 0}));
}

TEST(MipChain, ThinAndOddImagesShrinkToOnePixel) {
  struct Row {
    int width, height;
    int levels;  // below level 0, down to 1 x 1
  };
  for (const Row& r : {Row{8, 1, 3}, Row{1, 4, 2}, Row{5, 3, 2}, Row{256, 256, 8}}) {
    std::vector<uint8_t> pixels(static_cast<size_t>(r.width * r.height), 200);
    int w = r.width, h = r.height, levels = 0;
    while (w > 1 || h > 1) {
      const MipChain::Level next = MipChain::Half(pixels.data(), w, h, 1);
      ASSERT_EQ(next.width, std::max(1, w / 2)) << r.width << "x" << r.height;
      ASSERT_EQ(next.height, std::max(1, h / 2)) << r.width << "x" << r.height;
      // An even colour stays that colour at every level.
      for (uint8_t v : next.pixels) ASSERT_EQ(v, 200);
      pixels = next.pixels;
      w = next.width;
      h = next.height;
      ++levels;
    }
    EXPECT_EQ(levels, r.levels) << r.width << "x" << r.height;
    // The whole chain at once, as worker threads make it, ends in the same single pixel.
    const std::vector<uint8_t> full(static_cast<size_t>(r.width * r.height), 200);
    const auto chain = MipChain::Smaller(full.data(), r.width, r.height, 1);
    ASSERT_EQ(static_cast<int>(chain.size()), r.levels) << r.width << "x" << r.height;
    EXPECT_EQ(chain.back().pixels, pixels) << r.width << "x" << r.height;
  }
}

}  // namespace
}  // namespace rr
