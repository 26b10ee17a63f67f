#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "desktop/ui/UiTileCache.h"

namespace rr {
namespace {

// Builds ImGui draw data on the CPU alone (no GL): the fonts are built but never uploaded.
class UiTileCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(640, 384);  // 10 x 6 tiles
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
  }
  void TearDown() override { ImGui::DestroyContext(); }

  UiTileCache::Mode Frame(const std::function<void(ImDrawList*)>& draw) {
    ImGui::NewFrame();
    draw(ImGui::GetBackgroundDrawList());
    ImGui::Render();
    return cache.Plan(*ImGui::GetDrawData(), 640, 384);
  }

  UiTileCache cache;
};

// A panel over most of the screen and a small counter in its top-left tile.
void Screen(ImDrawList* dl, int counter, ImU32 fill = IM_COL32(20, 30, 40, 255)) {
  dl->AddRectFilled(ImVec2(0, 0), ImVec2(640, 384), fill);
  dl->AddRectFilled(ImVec2(10, 10), ImVec2(10.0f + static_cast<float>(counter % 40), 30), IM_COL32(255, 255, 255, 255));
}

TEST_F(UiTileCacheTest, OnlyTheTilesWhoseTrianglesChangedAreDrawnAgain) {
  EXPECT_EQ(Frame([](ImDrawList* dl) { Screen(dl, 5); }), UiTileCache::Mode::Direct) << "nothing cached yet";
  // The same picture again: the cache is built in full and laid over the whole screen.
  ASSERT_EQ(Frame([](ImDrawList* dl) { Screen(dl, 5); }), UiTileCache::Mode::Cached);
  ASSERT_EQ(cache.Redraw().size(), 1u);
  EXPECT_EQ(cache.Redraw()[0], (UiPixelRect{0, 0, 640, 384}));
  EXPECT_EQ(cache.Shown(), cache.Redraw());

  ASSERT_EQ(Frame([](ImDrawList* dl) { Screen(dl, 5); }), UiTileCache::Mode::Cached);
  EXPECT_TRUE(cache.Redraw().empty()) << "an unchanged frame draws nothing";

  ASSERT_EQ(Frame([](ImDrawList* dl) { Screen(dl, 6); }), UiTileCache::Mode::Cached);
  ASSERT_EQ(cache.Redraw().size(), 1u) << "the counter grew inside its own tile";
  EXPECT_EQ(cache.Redraw()[0], (UiPixelRect{0, 0, 64, 64}));

  // A colour alone (a tween, a highlight) counts, as does something that goes away.
  ASSERT_EQ(Frame([](ImDrawList* dl) {
              Screen(dl, 6);
              dl->AddRectFilled(ImVec2(300, 200), ImVec2(310, 210), IM_COL32(255, 0, 0, 255));
            }),
            UiTileCache::Mode::Cached);
  EXPECT_EQ(cache.Redraw(), (std::vector<UiPixelRect>{{256, 192, 320, 256}}));
  ASSERT_EQ(Frame([](ImDrawList* dl) { Screen(dl, 6); }), UiTileCache::Mode::Cached);
  EXPECT_EQ(cache.Redraw(), (std::vector<UiPixelRect>{{256, 192, 320, 256}})) << "a removed square leaves no trace";
}

// Only the triangles with pixels in a changed tile go to the driver again, in drawing order: the
// screen-wide panel and the counter in the top-left tile, not a square far from it.
TEST_F(UiTileCacheTest, OnlyTrianglesThatTouchAChangedTileAreDrawnAgain) {
  auto screen = [](int counter) {
    return [counter](ImDrawList* dl) {
      Screen(dl, counter);
      dl->AddRectFilled(ImVec2(300, 200), ImVec2(310, 210), IM_COL32(255, 0, 0, 255));
    };
  };
  auto redrawn = [&] {
    std::vector<ImDrawIdx> all;
    for (const auto& list : cache.RedrawIndices()) all.insert(all.end(), list.begin(), list.end());
    unsigned counted = 0;
    for (const UiTileCache::Split& split : cache.Splits()) counted += split.redrawCount;
    EXPECT_EQ(counted, all.size());
    return all;
  };
  auto firstOfList = [](int count) {
    const ImVector<ImDrawIdx>& drawn = ImGui::GetDrawData()->CmdLists[0]->IdxBuffer;
    return std::vector<ImDrawIdx>(drawn.begin(), drawn.begin() + count);
  };
  Frame(screen(5));
  ASSERT_EQ(Frame(screen(5)), UiTileCache::Mode::Cached);
  EXPECT_EQ(redrawn(), firstOfList(18)) << "the first cached frame draws every triangle";
  ASSERT_EQ(Frame(screen(5)), UiTileCache::Mode::Cached);
  EXPECT_TRUE(redrawn().empty());
  ASSERT_EQ(Frame(screen(6)), UiTileCache::Mode::Cached);
  EXPECT_EQ(redrawn(), firstOfList(12)) << "the panel and the counter, without the square";
}

TEST_F(UiTileCacheTest, AMostlyChangingUiIsDrawnStraightAndTheCacheRebuiltAfterwards) {
  Frame([](ImDrawList* dl) { Screen(dl, 5); });
  ASSERT_EQ(Frame([](ImDrawList* dl) { Screen(dl, 5); }), UiTileCache::Mode::Cached);
  EXPECT_EQ(Frame([](ImDrawList* dl) { Screen(dl, 5, IM_COL32(21, 30, 40, 255)); }), UiTileCache::Mode::Direct)
      << "the whole panel changed colour";
  // Back to small changes: the layer missed the direct frame, so all of it is drawn again.
  ASSERT_EQ(Frame([](ImDrawList* dl) { Screen(dl, 6, IM_COL32(21, 30, 40, 255)); }), UiTileCache::Mode::Cached);
  EXPECT_EQ(cache.Redraw(), (std::vector<UiPixelRect>{{0, 0, 640, 384}}));
  // So does an invalidated cache (a texture changed under the same id) and a new size.
  cache.Invalidate();
  ASSERT_EQ(Frame([](ImDrawList* dl) { Screen(dl, 6, IM_COL32(21, 30, 40, 255)); }), UiTileCache::Mode::Cached);
  EXPECT_EQ(cache.Redraw(), (std::vector<UiPixelRect>{{0, 0, 640, 384}}));
  ImGui::NewFrame();
  Screen(ImGui::GetBackgroundDrawList(), 6);
  ImGui::Render();
  EXPECT_EQ(cache.Plan(*ImGui::GetDrawData(), 1280, 768), UiTileCache::Mode::Direct) << "a new size starts afresh";
}

TEST_F(UiTileCacheTest, TrianglesMarkEveryTileTheyTouchAndNothingOutsideTheirClip) {
  // A small square over a tile corner above a bar along the bottom.
  auto square = [](ImU32 col) {
    return [col](ImDrawList* dl) {
      dl->AddRectFilled(ImVec2(0, 330), ImVec2(640, 384), IM_COL32(90, 90, 90, 255));
      dl->AddRectFilled(ImVec2(60, 60), ImVec2(70, 70), col);
    };
  };
  Frame(square(IM_COL32_WHITE));
  ASSERT_EQ(Frame(square(IM_COL32_WHITE)), UiTileCache::Mode::Cached);
  EXPECT_EQ(cache.Shown(), (std::vector<UiPixelRect>{{56, 56, 72, 72}, {0, 328, 640, 384}})) << "laid over the outline only";
  ASSERT_EQ(Frame(square(IM_COL32_BLACK)), UiTileCache::Mode::Cached);
  EXPECT_EQ(cache.Redraw(), (std::vector<UiPixelRect>{{0, 0, 128, 128}})) << "a square across a tile corner";
  auto clipped = [](ImDrawList* dl) {
    dl->PushClipRect(ImVec2(0, 0), ImVec2(64, 64));
    dl->AddRectFilled(ImVec2(10, 10), ImVec2(600, 300), IM_COL32_WHITE);
    dl->PopClipRect();
  };
  Frame(clipped);
  ASSERT_EQ(Frame(clipped), UiTileCache::Mode::Cached);
  EXPECT_EQ(cache.Shown(), (std::vector<UiPixelRect>{{8, 8, 64, 64}}));
}

TEST_F(UiTileCacheTest, TrianglesWithoutAlphaAreNeitherLaidOverNorChanges) {
  // A screen-wide tint faded out to nothing over a small square: only the square is laid over.
  // (ImGui itself drops shapes drawn without alpha; a fading group scales the alpha of what it
  // drew afterwards.)
  auto faded = [](ImU32 tint) {
    return [tint](ImDrawList* dl) {
      dl->AddRectFilled(ImVec2(60, 60), ImVec2(70, 70), IM_COL32_WHITE);
      const int first = dl->VtxBuffer.Size;
      dl->AddRectFilled(ImVec2(0, 0), ImVec2(640, 384), tint | IM_COL32_A_MASK);
      for (int i = first; i < dl->VtxBuffer.Size; ++i) dl->VtxBuffer[i].col = tint;
    };
  };
  Frame(faded(IM_COL32(20, 10, 5, 0)));
  ASSERT_EQ(Frame(faded(IM_COL32(20, 10, 5, 0))), UiTileCache::Mode::Cached);
  EXPECT_EQ(cache.Shown(), (std::vector<UiPixelRect>{{56, 56, 72, 72}}));
  ASSERT_EQ(Frame(faded(IM_COL32(90, 90, 90, 0))), UiTileCache::Mode::Cached);
  EXPECT_TRUE(cache.Redraw().empty()) << "another colour at no alpha shows nothing new";
  // The first step of the fade in shows, everywhere.
  EXPECT_EQ(Frame(faded(IM_COL32(90, 90, 90, 1))), UiTileCache::Mode::Direct);
  ASSERT_EQ(Frame(faded(IM_COL32(90, 90, 90, 1))), UiTileCache::Mode::Cached);
  EXPECT_EQ(cache.Shown(), (std::vector<UiPixelRect>{{0, 0, 640, 384}}));
  // A gradient with alpha at one edge only (a shadow) is laid over whole.
  auto shadow = [](ImDrawList* dl) {
    dl->AddRectFilledMultiColor(ImVec2(0, 320), ImVec2(640, 384), 0, 0, IM_COL32(0, 0, 0, 80), IM_COL32(0, 0, 0, 80));
  };
  Frame(shadow);
  ASSERT_EQ(Frame(shadow), UiTileCache::Mode::Cached);
  EXPECT_EQ(cache.Shown(), (std::vector<UiPixelRect>{{0, 312, 640, 384}}));
}

// Large plain shapes are drawn straight into the window unless something of the layer lies under
// them; text, pictures and small shapes stay in the layer.
TEST_F(UiTileCacheTest, LargePlainShapesUnderNothingOfTheLayerAreDrawnStraight) {
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  cache.SetPlain(ImGui::GetIO().Fonts->TexID, white);
  const ImTextureID picture = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(7));
  struct Case {
    const char* what;
    std::function<void(ImDrawList*)> draw;
    unsigned straight;  // triangles drawn straight
    std::vector<UiPixelRect> shown;
  };
  const Case cases[] = {
      {"a screen-wide tint, then a label on it",
       [](ImDrawList* dl) {
         dl->AddRectFilled(ImVec2(0, 0), ImVec2(640, 384), IM_COL32(0, 0, 0, 120));
         dl->AddText(ImVec2(100, 100), IM_COL32_WHITE, "3");
       },
       2, {{96, 96, 112, 112}}},
      {"the same tint over the label goes into the layer with it",
       [](ImDrawList* dl) {
         dl->AddText(ImVec2(100, 100), IM_COL32_WHITE, "3");
         dl->AddRectFilled(ImVec2(0, 0), ImVec2(640, 384), IM_COL32(0, 0, 0, 120));
       },
       0, {{0, 0, 640, 384}}},
      {"a tint beside a label it does not touch",
       [](ImDrawList* dl) {
         dl->AddText(ImVec2(10, 10), IM_COL32_WHITE, "3");
         dl->AddRectFilled(ImVec2(0, 192), ImVec2(640, 384), IM_COL32(0, 0, 0, 120));
       },
       2, {{8, 8, 24, 24}}},
      {"a small square stays in the layer",
       [](ImDrawList* dl) { dl->AddRectFilled(ImVec2(60, 60), ImVec2(70, 70), IM_COL32_WHITE); }, 0, {{56, 56, 72, 72}}},
      {"a picture is read from the layer",
       [picture](ImDrawList* dl) {
         dl->AddImage(picture, ImVec2(0, 0), ImVec2(320, 192));
         dl->AddText(ImVec2(400, 300), IM_COL32_WHITE, "3");
       },
       0, {{0, 0, 328, 200}, {400, 296, 408, 312}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cache.Invalidate();
    Frame(c.draw);
    ASSERT_EQ(Frame(c.draw), UiTileCache::Mode::Cached);
    EXPECT_EQ(cache.Shown(), c.shown);
    // Every drawn triangle is on one side of the split, once, in its command's order.
    unsigned straight = 0, layer = 0;
    for (const UiTileCache::Split& split : cache.Splits()) {
      straight += split.straightCount / 3;
      layer += split.layerCount / 3;
      EXPECT_EQ(split.straightFirst, split.layerFirst + split.layerCount);
    }
    EXPECT_EQ(straight, c.straight);
    size_t drawn = 0;
    for (int n = 0; n < ImGui::GetDrawData()->CmdListsCount; ++n) drawn += static_cast<size_t>(ImGui::GetDrawData()->CmdLists[n]->IdxBuffer.Size);
    EXPECT_EQ(3 * (straight + layer), drawn);
  }
}

}  // namespace
}  // namespace rr
