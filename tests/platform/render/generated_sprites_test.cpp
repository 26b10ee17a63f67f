// Pictures painted at run time: a recipe runs only when its picture is first asked for and only
// once; a recipe that fails leaves no picture and its reason, never a crash.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/application/Application.h"
#include "platform/render/GeneratedSprites.h"

namespace rr {
namespace {

PixelImage Solid(int w, int h) {
  PixelImage img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w * h * 4), 200);
  return img;
}

TEST(GeneratedSprites, PaintsOnFirstUseOnceAndKeepsTheFirstRecipeOfAName) {
  GeneratedSprites sprites;
  int runs = 0;
  ASSERT_TRUE(sprites.Define("gen/a", [&] { return ++runs, Solid(4, 3); }));
  EXPECT_FALSE(sprites.Define("gen/a", [&] { return Solid(9, 9); })) << "a name stands for one picture";
  EXPECT_EQ(runs, 0) << "nothing is painted before it is asked for";
  for (int i = 0; i < 3; ++i) {
    const PixelImage* p = sprites.Pixels("gen/a");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 4);
    EXPECT_EQ(p->height, 3);
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(sprites.Painted(), 1);

  // Only names under gen/ with a recipe are taken; unknown names have no picture.
  EXPECT_FALSE(sprites.Define("Avatars-assets/3", [] { return Solid(1, 1); }));
  EXPECT_FALSE(sprites.Define("gen/", [] { return Solid(1, 1); }));
  EXPECT_FALSE(sprites.Define("gen/empty-recipe", nullptr));
  EXPECT_EQ(sprites.Pixels("gen/unknown"), nullptr);
  EXPECT_FALSE(sprites.Defined("gen/empty-recipe"));
}

TEST(GeneratedSprites, AFailedRecipeLeavesNoPictureAndSaysWhy) {
  GeneratedSprites sprites;
  int runs = 0;
  PixelImage torn = Solid(4, 4);
  torn.rgba.resize(10);  // fewer bytes than its size says
  const struct {
    const char* name;
    GeneratedSprites::Recipe recipe;
    const char* error;
  } rows[] = {
      {"gen/throws", [&]() -> PixelImage { ++runs; throw std::runtime_error("content/levels/x.json: cannot open"); },
       "content/levels/x.json: cannot open"},
      {"gen/empty", [&] { return ++runs, PixelImage{}; }, "painted no picture"},
      {"gen/torn", [&] { return ++runs, torn; }, "painted no picture"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(sprites.Define(row.name, row.recipe));
    EXPECT_EQ(sprites.Pixels(row.name), nullptr);
    EXPECT_EQ(sprites.Pixels(row.name), nullptr) << "and stays so";
    EXPECT_EQ(sprites.Error(row.name), row.error);
  }
  EXPECT_EQ(runs, 3) << "a failed recipe is not run again";
}

TEST(GeneratedSprites, TheApplicationKnowsTheirSize) {
  Application app;
  app.generatedSprites->Define("gen/card", [] { return Solid(336, 224); });
  app.generatedSprites->Define("gen/broken", [] { return PixelImage{}; });
  Vec2 size{0.0f};
  ASSERT_TRUE(app.SpriteSize("gen/card", size));
  EXPECT_EQ(size, Vec2(336.0f, 224.0f));
  EXPECT_FALSE(app.SpriteSize("gen/broken", size));
  EXPECT_FALSE(app.SpriteSize("gen/none", size));
}

}  // namespace
}  // namespace rr
