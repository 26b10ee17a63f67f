// The rewarded-video content: the shipped promos and SDK settings load, and damage to them gives
// one line naming the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/AdsContentLoader.h"
#include "content/GameContent.h"

namespace rr {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Loads the rewarded-video content as shipped and then as damaged copies. The first test holds the
// shipped numbers to their limits. The parameterised one copies the ads folder to a scratch root,
// lets a Damage row edit one JSON file there and loads that root, so the shipped files are not
// written to. A row passes only when the load fails with exactly the row's message.
TEST(AdsContent, TheShippedPromosLastSixToFifteenSecondsAndTheSdkIsSetUp) {
  const auto loaded = AdsContentLoader::Load(GameContent::DefaultRoot());
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  const AdsSettings& ads = loaded.value;
  ASSERT_GE(ads.houseSdk.promos.size(), 3u);
  for (const HousePromo& p : ads.houseSdk.promos) {
    EXPECT_GE(p.durationSeconds, 6.0f) << p.id;
    EXPECT_LE(p.durationSeconds, 15.0f) << p.id;
    EXPECT_FALSE(p.captions.empty()) << p.id;
  }
  EXPECT_EQ(ads.loadTimeoutSeconds, 30.0f);
  EXPECT_FALSE(ads.enableEditorTesting);
  EXPECT_GT(ads.houseSdk.fillRate, 0.0f);
  EXPECT_LE(ads.houseSdk.minLatencySeconds, ads.houseSdk.maxLatencySeconds);
}

// change edits the parsed document in place. expected is compared whole with the loader's message,
// so rewording a message means changing its row too.
struct Damage {
  const char* name;
  const char* file;
  std::function<void(json&)> change;
  const char* expected;
};

class DamagedAdsContent : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedAdsContent, GivesOneLineNamingTheFileAndTheField) {
  const Damage& d = GetParam();
  // A directory per row keeps the rows apart when they run at the same time. It is cleared first
  // because fs::copy, given no options, fails on a file that already exists.
  const fs::path root = fs::path(RIGRUN_TEST_BINARY_DIR) / (std::string("damaged-ads-") + d.name);
  fs::remove_all(root);
  fs::create_directories(root / "content");
  fs::copy(GameContent::DefaultRoot() / "content" / "ads", root / "content" / "ads");
  const fs::path file = root / d.file;
  json doc = json::parse(std::ifstream(file));
  d.change(doc);
  // The temporary stream closes at the end of this statement, so the edited file is complete
  // before the loader opens it.
  std::ofstream(file) << doc.dump(2);
  const auto loaded = AdsContentLoader::Load(root);
  ASSERT_FALSE(loaded.Ok()) << "loaded";
  EXPECT_EQ(loaded.Message(), d.expected);
}

const char* kPromos = "content/ads/promos.json";
const char* kSdk = "content/ads/sdk.json";

// A row's name becomes part of its test name and its directory, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedAdsContent,
    ::testing::Values(
        Damage{"TooShort", kPromos, [](json& j) { j["promos"][1]["durationSeconds"] = 5; },
               "content/ads/promos.json: promos[1].durationSeconds: a promo lasts 6 to 15 seconds"},
        Damage{"NoCaptions", kPromos, [](json& j) { j["promos"][0]["captions"] = json::array(); },
               "content/ads/promos.json: promos[0].captions: expected a non-empty array"},
        Damage{"BadColour", kPromos, [](json& j) { j["promos"][2]["accent"] = "orange"; },
               "content/ads/promos.json: promos[2].accent: expected a colour as \"#rrggbb\""},
        Damage{"UnknownScene", kPromos, [](json& j) { j["promos"][0]["scene"] = "city"; },
               "content/ads/promos.json: promos[0].scene: expected \"truck\" or \"level\""},
        Damage{"FillOverOne", kSdk, [](json& j) { j["fillRate"] = 1.5; },
               "content/ads/sdk.json: fillRate: expected a share between 0 and 1"},
        Damage{"LatencyBackwards", kSdk, [](json& j) { j["latencySeconds"] = {2.0, 1.0}; },
               "content/ads/sdk.json: latencySeconds: max is below min"},
        Damage{"UnknownErrorKind", kSdk, [](json& j) { j["failureKinds"]["BUSY"] = 1; },
               "content/ads/sdk.json: failureKinds.BUSY: unknown load error kind \"BUSY\""},
        Damage{"ZeroTimeout", kSdk, [](json& j) { j["loadTimeoutSeconds"] = 0; },
               "content/ads/sdk.json: loadTimeoutSeconds: expected a positive number"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace rr
