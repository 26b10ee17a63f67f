// The avatar catalogue file: the shipped one and its pictures, and each kind of damage to it
// reported with the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "content/AvatarCatalogueLoader.h"
#include "content/GameContent.h"
#include "platform/application/Application.h"

namespace rr {
namespace {

namespace fs = std::filesystem;
using BuyType = UserAvatar::BuyType;

// Covers the avatar catalogue at three depths: the shipped content with its pictures, the
// catalogue loader alone on short JSON texts, and the whole content load with one bad catalogue in
// it. The loader tests run in a small folder holding three pictures, so a fault can be provoked by
// the text alone. The last test copies all the content instead, because the full load reads far
// more than the avatars.
TEST(AvatarCatalogue, TheShippedAvatarsAreFreeCoinWatchAndGemOnesEachWithItsPicture) {
  GameContent content(GameContent::DefaultRoot());
  ASSERT_TRUE(content.Load()) << content.Error();
  const std::vector<UserAvatar>& avatars = content.avatars;
  ASSERT_GE(avatars.size(), 12u);
  EXPECT_EQ(avatars.front().ID, 0);
  EXPECT_EQ(avatars.front().price, 0) << "a new player's avatar is free";
  std::set<std::string> kinds;
  Application app;
  // The root is the content folder itself, so sprite names start below it: avatar 0 is asked for
  // as Avatars-assets/0, with no extension.
  app.contentRoot = (GameContent::DefaultRoot() / "content").string();
  for (const UserAvatar& a : avatars) {
    // The price is tested before the currency, so a SOFT avatar priced 0 counts as free and one
    // priced 5 as coins. WATCH is kept out of the first branch, so it counts as watch at whatever
    // price.
    if (a.type != BuyType::WATCH && a.price == 0) kinds.insert("free");
    else if (a.type == BuyType::SOFT) kinds.insert("coins");
    else if (a.type == BuyType::HARD) kinds.insert("gems");
    else kinds.insert("watch");
    // A watch avatar priced 0 would show no mark and still not be takeable.
    if (a.type == BuyType::WATCH) EXPECT_GT(a.price, 0) << a.ID;
    Vec2 size{0.0f};
    // This must stop the test on failure, since the size compared next is only meaningful once the
    // picture was found.
    ASSERT_TRUE(app.SpriteSize("Avatars-assets/" + std::to_string(a.ID), size)) << a.ID;
    EXPECT_EQ(size, Vec2(128.0f)) << a.ID;
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"free", "coins", "gems", "watch"}));
  Vec2 gem{0.0f};
  EXPECT_TRUE(app.SpriteSize("pictures/gem", gem));
}

class DamagedAvatars : public ::testing::Test {
 protected:
  // Only pictures 0, 1 and 2 are copied, which is what makes ID 7 in the rows below a missing
  // picture. A row that uses another ID needs its picture added here, or it fails for the wrong
  // reason.
  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(root / "content/catalogue");
    fs::create_directories(root / "content/Avatars-assets");
    for (int id : {0, 1, 2})
      fs::copy_file(GameContent::DefaultRoot() / ("content/Avatars-assets/" + std::to_string(id) + ".png"),
                    root / ("content/Avatars-assets/" + std::to_string(id) + ".png"));
  }
  // Replaces the whole catalogue on each call, so the rows can share one folder without leaving
  // traces for the next.
  std::string LoadError(const std::string& json) {
    std::ofstream(root / "content/catalogue/avatars.json", std::ios::trunc) << json;
    auto r = AvatarCatalogueLoader::Load(root);
    return r.Message();
  }
  const fs::path root = fs::path(RIGRUN_TEST_BINARY_DIR) / "avatar-content";
};

TEST_F(DamagedAvatars, EachFaultNamesTheFileAndTheField) {
  EXPECT_EQ(LoadError(R"({"avatars": [{"id": 0, "type": "SOFT", "price": 0}, {"id": 2, "type": "HARD", "price": 10}]})"), "");
  const struct {
    const char* json;
    const char* error;
  } rows[] = {
      {R"({"avatars": [{"id": 0, "type": "SOFT", "price": 0}, {"id": 1, "type": "SOFT", "price": 5},
                       {"id": 1, "type": "HARD", "price": 9}]})",
       "content/catalogue/avatars.json: avatars[2].id: duplicate avatar ID 1 (first at avatars[1].id)"},
      {R"({"avatars": [{"id": 0, "type": "COINS", "price": 0}]})", "avatars[0].type: expected one of"},
      {R"({"avatars": [{"id": 0, "type": "SOFT", "price": -1}]})", "avatars[0].price"},
      {R"({"avatars": [{"id": 0, "type": "SOFT", "price": 0}, {"id": 7, "type": "SOFT", "price": 5}]})",
       "avatars[1].id: content/Avatars-assets/7.png is missing"},
      {R"({"avatars": [{"id": 1, "type": "SOFT", "price": 0}]})", "avatars: no avatar with ID 0"},
      {R"({"avatars": []})", "avatars"},
      {R"({"avatars": [{"id": 0, "type": "SOFT", "price": 0, "cost": 3}]})", "avatars[0]"},
  };
  for (const auto& r : rows) {
    const std::string error = LoadError(r.json);
    // The expected text may stand anywhere in the message, so a row can give just the field. The
    // second check uses rfind with position 0, which matches only at the start, to demand that the
    // line opens with the file.
    EXPECT_NE(error.find(r.error), std::string::npos) << error;
    EXPECT_EQ(error.rfind("content/catalogue/avatars.json", 0), 0u) << error;
  }
}

TEST(AvatarCatalogue, TheContentCheckRejectsADuplicateAvatarID) {
  const fs::path root = fs::path(RIGRUN_TEST_BINARY_DIR) / "avatar-duplicate-content";
  fs::remove_all(root);
  fs::create_directories(root);
  fs::copy(GameContent::DefaultRoot() / "content", root / "content", fs::copy_options::recursive);
  std::ofstream(root / "content/catalogue/avatars.json", std::ios::trunc)
      << R"({"avatars": [{"id": 0, "type": "SOFT", "price": 0}, {"id": 0, "type": "SOFT", "price": 100}]})";
  GameContent content(root);
  // The duplicate has to fail the complete load, not only the catalogue loader, and leave no
  // avatars behind.
  EXPECT_FALSE(content.Load());
  EXPECT_EQ(content.Error(), "content/catalogue/avatars.json: avatars[1].id: duplicate avatar ID 0 (first at avatars[0].id)");
  EXPECT_TRUE(content.avatars.empty());
}

}  // namespace
}  // namespace rr
