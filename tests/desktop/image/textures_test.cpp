// Built-in textures: zone marks that differ by shape, not only by colour, and surfaces that tile;
// PNG files that keep the pixels they were given.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/image/ImageFiles.h"
#include "desktop/image/ProceduralTextures.h"

namespace rr {
namespace {

const ZoneMark kMarks[] = {ZoneMark::Finish, ZoneMark::Fail, ZoneMark::Loader, ZoneMark::Load,
                           ZoneMark::FuelStation, ZoneMark::FuelTank, ZoneMark::Parking};

std::vector<bool> Mask(ZoneMark m, int n = 48) {
  std::vector<bool> out;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      out.push_back(ProceduralTextures::ZoneMarkCovers(m, (x + 0.5f) / n * 2 - 1, 1 - (y + 0.5f) / n * 2));
  return out;
}

TEST(ZoneMarks, EveryKindHasItsOwnShape) {
  for (ZoneMark a : kMarks) {
    const auto ma = Mask(a);
    const double cover = static_cast<double>(std::count(ma.begin(), ma.end(), true)) / static_cast<double>(ma.size());
    EXPECT_GT(cover, 0.08) << ZoneMarkName(a) << " is too faint to read";
    EXPECT_LT(cover, 0.7) << ZoneMarkName(a) << " is a blob";
    for (ZoneMark b : kMarks) {
      if (a == b) continue;
      const auto mb = Mask(b);
      int differ = 0;
      for (size_t i = 0; i < ma.size(); ++i) differ += ma[i] != mb[i];
      // At least a tenth of the square differs between any two marks.
      EXPECT_GT(differ, static_cast<int>(ma.size() / 10)) << ZoneMarkName(a) << " vs " << ZoneMarkName(b);
    }
  }
  const auto none = Mask(ZoneMark::None);
  EXPECT_TRUE(std::none_of(none.begin(), none.end(), [](bool v) { return v; }));
}

TEST(ZoneMarks, ImagesAreWhiteWithCoverageInAlphaAndReadTheRightWayRound) {
  const PixelImage p = ProceduralTextures::ZoneMarkImage(ZoneMark::Parking, 64);
  ASSERT_EQ(p.width, 64);
  int leftInk = 0, rightInk = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint8_t* px = p.At(x, y);
      EXPECT_EQ(px[0], 255);
      (x < 32 ? leftInk : rightInk) += px[3];
    }
  // The P's stem is on the left: not mirrored.
  EXPECT_GT(leftInk, 0);
  const PixelImage f = ProceduralTextures::ZoneMarkImage(ZoneMark::Finish, 64);
  int top = 0, bottom = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 32; x < 64; ++x) (y < 32 ? top : bottom) += f.At(x, y)[3];
  EXPECT_GT(top, bottom * 3) << "the flag flies at the top of the pole";
  EXPECT_GT(leftInk, rightInk / 2);
}

TEST(ZoneMarks, EdgeSamplingMatchesSamplingEveryPixel) {
  // The image supersamples only pixels whose corners disagree; sampling every pixel 4 x 4 must
  // give the very same coverage, so no stroke or corner of a mark is lost.
  const int n = 96;
  for (ZoneMark m : kMarks) {
    const PixelImage img = ProceduralTextures::ZoneMarkImage(m, n);
    int differ = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            hits += ProceduralTextures::ZoneMarkCovers(m, (x + (sx + 0.5f) / 4.0f) / n * 2 - 1,
                                                       1 - (y + (sy + 0.5f) / 4.0f) / n * 2);
        const int expected = static_cast<int>(hits / 16.0f * 255.0f + 0.5f);
        differ += img.At(x, y)[3] != expected;
      }
    EXPECT_EQ(differ, 0) << ZoneMarkName(m);
  }
}

TEST(SurfaceTextures, KnownNamesTileAndUnknownOnesAreEmpty) {
  for (const char* name : {"asphalt", "road", "grass", "concrete", "dirt", "sand", "checker", "stripes"}) {
    const PixelImage img = ProceduralTextures::Make(name);
    ASSERT_FALSE(img.Empty()) << name;
    // Across the wrap from the last column to the first the picture changes no more than between
    // neighbouring columns inside it: repeats show no seam.
    auto step = [&](int x0, int x1) {
      double d = 0;
      for (int y = 0; y < img.height; ++y)
        for (int c = 0; c < 3; ++c) d += std::abs(int(img.At(x0, y)[c]) - int(img.At(x1, y)[c]));
      return d / (img.height * 3);
    };
    const int w = img.width;
    const double inside = std::max({step(w / 4 - 1, w / 4), step(w / 2 - 1, w / 2), step(3 * w / 4 - 1, 3 * w / 4)});
    EXPECT_LE(step(w - 1, 0), inside * 2 + 8) << name;
  }
  EXPECT_TRUE(ProceduralTextures::Make("no such texture").Empty());
}

TEST(PngFiles, PicturesWithAndWithoutTransparencyReadBackAsWritten) {
  for (uint8_t alpha : {uint8_t(255), uint8_t(90)}) {
    PixelImage img;
    img.width = 7;
    img.height = 3;
    for (int i = 0; i < img.width * img.height; ++i)
      img.rgba.insert(img.rgba.end(), {uint8_t(i * 11), uint8_t(255 - i), uint8_t(i * 3), i == 4 ? alpha : uint8_t(255)});
    const std::string file = std::string(RIGRUN_TEST_BINARY_DIR) + "/png_round_trip.png";
    ASSERT_TRUE(ImageFiles::WritePng(file, img)) << int(alpha);
    const PixelImage back = ImageFiles::Load(file);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.rgba, img.rgba) << "alpha " << int(alpha);
  }
}

}  // namespace
}  // namespace rr
