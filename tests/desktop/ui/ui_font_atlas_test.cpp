// The UI's glyph atlas is baked once and its font files let go: what is uploaded and drawn later
// must be that bake, never a rebuild from the input that is gone (which would quietly fall back to
// ImGui's built-in font).
#include <gtest/gtest.h>

#include <imgui.h>

#include "desktop/ui/UiFontAtlas.h"

namespace rr {
namespace {

TEST(UiFontAtlas, TheBakeOutlivesItsFontFilesAndDrawsAFrame) {
  auto fonts = UiFontAtlas::Build("/usr/share/fonts/truetype/dejavu");
  if (!fonts->Warning().empty()) GTEST_SKIP() << fonts->Warning();
  ImFontAtlas& atlas = fonts->Atlas();
  ASSERT_EQ(atlas.Fonts.Size, 2);
  ASSERT_EQ(atlas.ConfigData.Size, 0) << "the font files are still held";

  // What the upload asks for: the baked pixels, which the mip levels were made from.
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
  ASSERT_NE(pixels, nullptr);
  ASSERT_FALSE(fonts->SmallerLevels().empty());
  EXPECT_EQ(fonts->SmallerLevels()[0].width, w / 2);
  EXPECT_EQ(fonts->SmallerLevels()[0].height, h / 2);
  EXPECT_EQ(atlas.Fonts.Size, 2) << "the atlas was built again from nothing";
  EXPECT_FLOAT_EQ(fonts->Regular()->FontSize, 72.0f);
  EXPECT_NE(fonts->Regular(), fonts->Bold());
  EXPECT_NE(fonts->Bold()->FindGlyphNoFallback(u'\u20AC'), nullptr);

  fonts->ReleaseSmallerLevels();
  EXPECT_TRUE(fonts->SmallerLevels().empty());

  // A frame of text drawn with it, on the CPU alone.
  ImGui::CreateContext(&atlas);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(640, 360);
  ImGui::NewFrame();
  ImGui::GetBackgroundDrawList()->AddText(fonts->Bold(), 36.0f, ImVec2(10, 10), IM_COL32_WHITE, "Brick Yard");
  ImGui::Render();
  const ImDrawData* data = ImGui::GetDrawData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->TotalVtxCount, 4 * 9) << "a quad for each of the 9 glyphs";
  ImGui::DestroyContext();
}

}  // namespace
}  // namespace rr
