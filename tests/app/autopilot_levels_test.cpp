// Every authored level, driven headless by the autopilot through the truck's own input, must be
// won in time; the win must land in the save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Game.h"
#include "content/GameContent.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "progress/AppDataManager.h"
#include "run/GameManager.h"
#include "run/RunReporter.h"

namespace rr {
namespace {

std::vector<std::string> AllLevels() {
  GameContent content(GameContent::DefaultRoot());
  if (!content.Load()) return {"content failed to load: " + content.Error()};
  return content.LevelNames();
}

class AutopilotLevels : public ::testing::TestWithParam<std::string> {};

TEST_P(AutopilotLevels, TheAutopilotWinsTheLevelInTime) {
  const std::string level = GetParam();
  std::string dir = RIGRUN_TEST_BINARY_DIR "/autopilot-" + level;
  for (char& c : dir)
    if (c == ':') c = '-';
  std::filesystem::remove_all(dir);

  AppOptions options;
  options.headless = options.autopilot = true;
  options.level = level;
  options.dataDir = dir;
  options.seed = 7;
  int coinsBefore = 0;
  {
    Game game(options);
    ASSERT_TRUE(game.Prepare());
    coinsBefore = game.GetWorld().GetService<KeyValueStore>()->GetInt("COINS", 500);
    EXPECT_EQ(game.Run(), 0) << level << " was not won";
  }
  // What the run wrote is in the file after the game has gone.
  Log log;
  SqliteKeyValueStore saved(std::filesystem::path(dir) / "save.db", log);
  EXPECT_GT(saved.GetInt("COINS", 500), coinsBefore) << "the reward was paid into the saved balance";
}

// At 60 % of its pace the autopilot still finishes, and its drive takes longer by about the speed it gave up.
TEST(AutopilotPace, ALowerPaceDrivesTheSameRouteMoreSlowly) {
  double finishedAt[2] = {0.0, 0.0};
  const double paces[2] = {1.0, 0.6};
  for (int i = 0; i < 2; ++i) {
    AppOptions options;
    options.headless = options.autopilot = true;
    options.level = "easy:1";
    options.dataDir = RIGRUN_TEST_BINARY_DIR "/autopilot-pace-" + std::to_string(i);
    std::filesystem::remove_all(options.dataDir);
    options.seed = 7;
    options.pace = paces[i];
    Game game(options);
    ASSERT_TRUE(game.Prepare());
    EXPECT_EQ(game.Run(), 0) << "not won at pace " << paces[i];
    finishedAt[i] = game.GetWorld().time.realTime;
  }
  EXPECT_GT(finishedAt[1], finishedAt[0] * 1.3) << finishedAt[0] << " s at full pace, " << finishedAt[1] << " s at 60 %";
}

INSTANTIATE_TEST_SUITE_P(Content, AutopilotLevels, ::testing::ValuesIn(AllLevels()),
                         [](const auto& row) {
                           std::string n = row.param;
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
}  // namespace rr
