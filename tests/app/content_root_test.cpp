// --content-root is the one place content comes from: the levels and catalogues, and the sprites
// and textures the application service finds for the renderers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Game.h"
#include "content/GameContent.h"
#include "platform/application/Application.h"
#include "platform/core/World.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

// The header of a PNG of `width` x `height`: enough for the sprite size to be read.
void WritePngHeader(const fs::path& file, unsigned width, unsigned height) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  const unsigned char head[16] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  out.write(reinterpret_cast<const char*>(head), sizeof head);
  for (unsigned v : {width, height}) {
    const unsigned char be[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                 static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    out.write(reinterpret_cast<const char*>(be), sizeof be);
  }
}

TEST(ContentRoot, SpritesAndTexturesComeFromTheChosenContentToo) {
  const fs::path root = RIGRUN_TEST_BINARY_DIR "/content-root";
  fs::remove_all(root);
  fs::create_directories(root);
  fs::copy(GameContent::DefaultRoot() / "content", root / "content", fs::copy_options::recursive);
  WritePngHeader(root / "content" / "textures" / "only_here.png", 4, 2);

  AppOptions options;
  options.contentRoot = root.string();
  options.dataDir = (root / "save").string();
  Game game(options);
  ASSERT_TRUE(game.Prepare());
  EXPECT_EQ(game.Content().Root(), root);

  const Application* app = game.GetWorld().GetService<Application>();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->ResourceFile("textures/only_here"), (root / "content" / "textures" / "only_here.png").string());
  Vec2 size;
  ASSERT_TRUE(app->SpriteSize("textures/only_here", size));
  EXPECT_EQ(size, Vec2(4.0f, 2.0f));
  // Nothing of the source tree's own content is looked up any more.
  EXPECT_EQ(app->ResourceFile("sounds/horn", ".wav").rfind(root.string(), 0), 0u);
}

}  // namespace
}  // namespace rr
