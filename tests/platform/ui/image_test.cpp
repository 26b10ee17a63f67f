// Image fill clamping and native sizes from the application's resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/application/Application.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rr {
namespace {

// The 24 leading bytes of a PNG: signature, then the header chunk with width and height.
void WritePngHeader(const std::filesystem::path& file, uint32_t w, uint32_t h) {
  // An output stream creates a missing file but not its missing parent folders, so the folder has
  // to be made first.
  std::filesystem::create_directories(file.parent_path());
  // PNG stores these numbers with the high byte first, whatever the machine's own order: 300 is
  // written as 0, 0, 1, 44 and 260 as 0, 0, 1, 4.
  const unsigned char bytes[24] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w),
                                   uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h)};
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(Image, FillAmountIsClampedToTheUnitRange) {
  World world;
  auto& img = world.CreateObject("i").AddComponent<Image>();
  // The first element names its type and the others are converted to the same pair of input and
  // expected value.
  for (auto [in, out] : {std::pair{-0.5f, 0.0f}, {0.3f, 0.3f}, {1.7f, 1.0f}}) {
    img.SetFillAmount(in);
    EXPECT_FLOAT_EQ(img.fillAmount, out) << in;
  }
}

TEST(Image, NativeSizeComesFromTheSpriteResource) {
  const auto root = std::filesystem::path(RIGRUN_TEST_BINARY_DIR) / "image_test_content";
  // Files left by an earlier run are removed, so that "missing" really has no file behind it.
  std::filesystem::remove_all(root);
  WritePngHeader(root / "Avatars-assets" / "3.png", 300, 260);
  // This file can be found but lacks the PNG signature, a different failure from a sprite with no
  // file.
  std::ofstream(root / "broken.png") << "not a png";

  World world;
  auto app = std::make_shared<Application>(&world);
  app->contentRoot = root.string();
  world.SetService<Application>(app);
  SceneObject& o = world.CreateObject("i");
  auto& rt = o.AddComponent<RectTransform>();
  auto& img = o.AddComponent<Image>();

  struct Row {
    const char* sprite;
    Vec2 size;  // expected size afterwards; the start size is 10 x 10
  };
  for (const Row& r : {Row{"Avatars-assets/3", {300, 260}}, Row{"ui/star", {128, 128}}, Row{"missing", {10, 10}},
                       Row{"broken", {10, 10}}}) {
    // The size is put back for each row; otherwise "missing" would start from the 128 x 128 that
    // the row before it left behind.
    rt.sizeDelta = {10, 10};
    img.sprite = r.sprite;
    img.SetNativeSize();
    EXPECT_EQ(rt.sizeDelta, r.size) << r.sprite;
  }
  EXPECT_EQ(app->ResourceFile("Avatars-assets/3"), (root / "Avatars-assets" / "3.png").string());
  EXPECT_EQ(app->ResourceFile("nothing"), "");
}

}  // namespace
}  // namespace rr
