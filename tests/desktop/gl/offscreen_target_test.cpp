// A picture smaller than the window reaches it in blocks two ways, by the driver's scaled copy and
// enlarged on the CPU for a software renderer: both give the window the same pixels, the right way
// up, whatever the sizes, and again when the window's size changes.
#include <gtest/gtest.h>

#include "desktop/gl/GlApi.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "desktop/HiddenGlWindow.h"
#include "desktop/gl/OffscreenTarget.h"

namespace rr {
namespace {

constexpr int kPictureWidth = 21, kPictureHeight = 15;

// A colour of its own for every texel of the picture (x, y counted from the bottom, as GL counts).
uint8_t Red(int x) { return static_cast<uint8_t>(x * 12); }
uint8_t Green(int y) { return static_cast<uint8_t>(y * 17); }

void PaintEveryTexel(const OffscreenTarget& target) {
  target.Bind();
  glEnable(GL_SCISSOR_TEST);
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      glScissor(x, y, 1, 1);
      glClearColor(Red(x) / 255.0f, Green(y) / 255.0f, 0.8f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
  glDisable(GL_SCISSOR_TEST);
}

std::vector<uint8_t> ReadWindow(int width, int height) {
  std::vector<uint8_t> out(static_cast<size_t>(width * height * 4));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  return out;
}

class DesktopOffscreenTarget : public HiddenGlWindowTest {
 protected:
  // Taller than the rows the picture is enlarged in at a time.
  DesktopOffscreenTarget() { windowHeight = 150; }
};

TEST_F(DesktopOffscreenTarget, EnlargedOnTheCpuTheWindowGetsWhatTheScaledCopyInBlocksGives) {
  OffscreenTarget target;
  ASSERT_TRUE(target.Prepare(kPictureWidth, kPictureHeight, 0));
  // The window's full size, then a smaller part of it: the enlarged picture is made again.
  for (const auto& [w, h] : {std::pair{64, 150}, std::pair{50, 37}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    PaintEveryTexel(target);
    ASSERT_TRUE(target.EnlargeToWindow(w, h)) << "the software renderer reads and writes the window's byte order";
    const std::vector<uint8_t> enlarged = ReadWindow(w, h);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    target.CopyToWindow(w, h, false);
    const std::vector<uint8_t> copied = ReadWindow(w, h);
    EXPECT_EQ(enlarged, copied);

    // The corners hold the picture's corners: neither turned nor shifted.
    auto at = [&](int x, int y) { return &enlarged[static_cast<size_t>((y * w + x) * 4)]; };
    EXPECT_EQ(at(0, 0)[0], Red(0));
    EXPECT_EQ(at(0, 0)[1], Green(0));
    EXPECT_EQ(at(w - 1, h - 1)[0], Red(kPictureWidth - 1));
    EXPECT_EQ(at(w - 1, h - 1)[1], Green(kPictureHeight - 1));
  }
}

}  // namespace
}  // namespace rr
