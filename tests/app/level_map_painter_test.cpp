// The level picture: everything a level file places is drawn where it lies, seen from above, and
// --map writes it as a PNG or names the bad field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/LevelMapFile.h"
#include "content/LevelMapPainter.h"
#include "content/LevelTemplateLoader.h"
#include "desktop/image/ImageFiles.h"
#include "platform/render/MeshRenderer.h"

namespace rr::test {
namespace {

// A road north; the finish out east (+x), a fail zone out west, a hurdle and a coin beside the road.
constexpr const char* kLevel = R"({
  "name": "Map Test",
  "spawn": {"position": [0, 0, -60], "yaw": 0},
  "finishCamera": {"position": [0, 10, 60], "lookAt": [0, 0, 50]},
  "ground": {"size": [300, 300]},
  "roads": [{"from": [0, -60], "to": [0, 60], "width": 12}],
  "cargo": {"loader": "ConcreteTanker"},
  "loaders": [{"kind": "ConcreteTanker", "position": [0, 0, -20], "size": [8, 14]}],
  "zones": [
    {"id": "end", "tag": "Finish", "position": [60, 0, 40], "size": [16, 16], "reach": "drive"},
    {"id": "pit", "tag": "Fail", "position": [-60, 0, 40], "size": [16, 16]}
  ],
  "route": [{"zone": "loader", "instruction": "Couple"}, {"zone": "end", "instruction": "Finish"}],
  "hurdles": [{"position": [20, 0, -50], "size": [3, 1.2, 1]}],
  "coins": [[-20, 1.6, 0]]
})";

struct Found {
  int count = 0;
  double x = 0, y = 0;  // centroid, pixels
};

Found Where(const PixelImage& image, Color c) {
  const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
  Found f;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, y);
      if (p[0] == byte(c.r) && p[1] == byte(c.g) && p[2] == byte(c.b)) ++f.count, f.x += x, f.y += y;
    }
  if (f.count) f.x /= f.count, f.y /= f.count;
  return f;
}

TEST(LevelMapPainterTest, DrawsEachThingWhereItLiesSeenFromAbove) {
  const PixelImage image = LevelMapPainter::Paint(LevelTemplateLoader::ParseLayout(kLevel, "map.json"), 600);
  ASSERT_FALSE(image.Empty());
  EXPECT_EQ(std::max(image.width, image.height), 600);
  const Found road = Where(image, Color::Rgb(0x3b3d40));
  const Found finish = Where(image, ZoneMarkColor(ZoneMark::Finish));
  const Found fail = Where(image, ZoneMarkColor(ZoneMark::Fail));
  const Found loader = Where(image, ZoneMarkColor(ZoneMark::Loader));
  const Found hurdle = Where(image, Color::Rgb(0xf08a24));
  const Found coin = Where(image, Color::Rgb(0xffd21a));
  const Found route = Where(image, Color::Rgb(0x7fdbff));
  for (const auto& [what, f] : {std::pair{"road", road}, {"finish", finish}, {"fail", fail}, {"loader", loader},
                                {"hurdle", hurdle}, {"coin", coin}, {"route", route}})
    EXPECT_GT(f.count, 0) << what << " is not drawn";
  // From above with north up, east (+x) is on the left: the finish left of the road, the pit right.
  EXPECT_LT(finish.x, road.x - 50);
  EXPECT_GT(fail.x, road.x + 50);
  EXPECT_LT(hurdle.x, road.x);
  EXPECT_GT(coin.x, road.x);
  // North up: the finish (z 40) above the loader (z -20), the hurdle (z -50) below both.
  EXPECT_LT(finish.y, loader.y);
  EXPECT_GT(hurdle.y, loader.y);
  // Zones carry their kind's white mark inside their colour.
  EXPECT_GT(Where(image, Color::Rgb(0xffffff)).count, 50);
}

TEST(LevelMapPainterTest, AFittedPictureHasExactlyItsSizeAndStillShowsTheRoadAndTheZones) {
  const LevelLayout level = LevelTemplateLoader::ParseLayout(kLevel, "map.json");
  const struct {
    int width, height;
    bool readable;  // big enough to tell the road and the zones apart
  } rows[] = {{336, 224, true}, {160, 100, true}, {100, 300, true}, {1, 1, false}, {0, -5, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    const PixelImage image = LevelMapPainter::PaintFitted(level, row.width, row.height);
    EXPECT_EQ(image.width, std::max(1, row.width));
    EXPECT_EQ(image.height, std::max(1, row.height));
    ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width * image.height * 4));
    if (!row.readable) continue;
    const Found road = Where(image, Color::Rgb(0x3b3d40));
    const Found finish = Where(image, ZoneMarkColor(ZoneMark::Finish));
    const Found fail = Where(image, ZoneMarkColor(ZoneMark::Fail));
    EXPECT_GT(road.count, 0);
    EXPECT_GT(finish.count, 0);
    EXPECT_GT(fail.count, 0);
    // Still seen from above with east on the left, and no route drawn over a small picture.
    EXPECT_LT(finish.x, road.x);
    EXPECT_GT(fail.x, road.x);
    EXPECT_EQ(Where(image, Color::Rgb(0x7fdbff)).count, 0);
  }
}

TEST(LevelMapPainterTest, MapWritesAPngOrNamesTheBadField) {
  const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "level_map_test";
  std::filesystem::create_directories(root / "content/levels");
  std::ofstream(root / "content/levels/good.json") << kLevel;
  std::string bad = kLevel;
  bad.replace(bad.find("\"width\": 12"), 11, "\"width\": -1");
  std::ofstream(root / "content/levels/bad.json") << bad;
  const std::string png = (root / "good.png").string(), none = (root / "bad.png").string();
  std::filesystem::remove(png);

  EXPECT_EQ(LevelMapFile::Write(root.string(), "content/levels/good.json", png), 0);
  const PixelImage back = ImageFiles::Load(png);
  EXPECT_EQ(std::max(back.width, back.height), LevelMapPainter::kDefaultSize);

  testing::internal::CaptureStderr();
  EXPECT_EQ(LevelMapFile::Write(root.string(), "content/levels/bad.json", none), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("content/levels/bad.json: roads[0].width"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(none));
  EXPECT_EQ(LevelMapFile::Write(root.string(), "content/levels/missing.json", none), 1);
}

}  // namespace
}  // namespace rr::test
