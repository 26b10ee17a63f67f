// Built-in textures painted on worker threads before the GL context exists: the cache uploads each
// the first time it is drawn, with the same pixels and mip levels as one painted on the spot, and
// after the ones nothing drew are let go, a later first use still paints them.
#include <gtest/gtest.h>

#include "desktop/gl/GlApi.h"

#include <string>
#include <vector>

#include "desktop/HiddenGlWindow.h"
#include "desktop/image/MipChain.h"
#include "desktop/image/ProceduralTextures.h"
#include "desktop/render/TextureCache.h"

namespace rr {
namespace {

// The pixels of one level of a texture, read back through a framebuffer.
std::vector<uint8_t> ReadLevel(unsigned texture, int level, int width, int height) {
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
  std::vector<uint8_t> out(static_cast<size_t>(width * height * 4));
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  } else {
    out.clear();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  return out;
}

using DesktopTextureCache = HiddenGlWindowTest;

TEST_F(DesktopTextureCache, PicturesMadeAheadUploadAsTheSamePixelsAndLevels) {
  TextureCache cache(nullptr);
  cache.Adopt(TextureCache::MakeAhead(2));
  const size_t all = cache.AheadLeft();
  ASSERT_GT(all, 2u);

  const TextureCache::Entry& grass = cache.Material("grass");
  const TextureCache::Entry& mark = cache.ZoneMark(ZoneMark::Finish);
  EXPECT_EQ(cache.AheadLeft(), all - 2) << "each is taken once";
  ASSERT_NE(grass.id, 0u);
  ASSERT_NE(mark.id, 0u);

  struct Row {
    const char* what;
    unsigned id;
    PixelImage painted;
  };
  const Row rows[] = {{"grass", grass.id, ProceduralTextures::Make("grass")},
                      {"finish mark", mark.id, ProceduralTextures::ZoneMarkImage(ZoneMark::Finish)}};
  for (const Row& r : rows) {
    const int w = r.painted.width, h = r.painted.height;
    EXPECT_EQ(ReadLevel(r.id, 0, w, h), r.painted.rgba) << r.what;
    // The levels below, in their places: level 2 is a quarter of the size.
    const auto smaller = MipChain::Smaller(r.painted.rgba.data(), w, h, 4);
    EXPECT_EQ(ReadLevel(r.id, 1, w / 2, h / 2), smaller[0].pixels) << r.what;
    EXPECT_EQ(ReadLevel(r.id, 2, w / 4, h / 4), smaller[1].pixels) << r.what;
  }
}

TEST_F(DesktopTextureCache, PrefetchTakesMadeAheadOnesAndWhatIsLetGoIsStillPaintedOnFirstUse) {
  TextureCache cache(nullptr);
  cache.Adopt(TextureCache::MakeAhead(1));
  const size_t all = cache.AheadLeft();
  const std::string asphalt = "asphalt", road = "road", unknown = "no-such-texture";
  cache.Prefetch({&asphalt, &road, &unknown, &road});
  EXPECT_EQ(cache.AheadLeft(), all - 2);
  EXPECT_NE(cache.Material("asphalt").id, 0u);
  EXPECT_NE(cache.Material("road").id, 0u);
  EXPECT_EQ(cache.Material(unknown).id, 0u) << "a name with no picture stays without one";

  cache.DropAhead();
  EXPECT_EQ(cache.AheadLeft(), 0u);
  const TextureCache::Entry& sand = cache.Material("sand");
  ASSERT_NE(sand.id, 0u);
  EXPECT_EQ(sand.size.x, static_cast<float>(ProceduralTextures::Make("sand").width));
  const PixelImage parking = ProceduralTextures::ZoneMarkImage(ZoneMark::Parking);
  EXPECT_EQ(ReadLevel(cache.ZoneMark(ZoneMark::Parking).id, 0, parking.width, parking.height), parking.rgba);
}

}  // namespace
}  // namespace rr
