// From a fresh save to a level driven in the second truck: coins earned by autopilot wins, then
// through the line protocol the garage buys the truck, selects it, and the next level spawns it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/DriveProtocol.h"
#include "app/Game.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "progress/VehiclesManager.h"
#include "run/GameManager.h"

namespace rr {
namespace {

using json = nlohmann::json;

TEST(GarageDrive, CoinsWonByTheAutopilotBuyTheSecondTruckWhichTheNextLevelSpawns) {
  const std::string dir = RIGRUN_TEST_BINARY_DIR "/garage-drive";
  // Only this first wipe gives a fresh save. Each later Game opens the same folder, so the coins
  // of one win are still there for the next.
  std::filesystem::remove_all(dir);
  int price = 0, coins = 0;
  // Wins on the same save until the balance reaches the second truck's price.
  const char* const levels[] = {"easy:1", "easy:2", "easy:3", "hard:1", "hard:2", "hard:3", "easy:3", "hard:3"};
  // Eight runs over six different levels, since easy:3 and hard:3 come round twice. The loop stops
  // at the first balance that covers the price.
  for (const char* level : levels) {
    AppOptions options;
    options.headless = options.autopilot = true;
    options.level = level;
    options.dataDir = dir;
    options.seed = 7;
    // Scoped to one pass, so this game is destroyed before the next one opens the same save. That
    // is why price and coins are copied out to variables declared before the loop.
    Game game(options);
    ASSERT_TRUE(game.Prepare());
    ASSERT_EQ(game.Run(), 0) << level << " was not won";
    // The list counts from zero: index 1 is the truck the garage shows as "2. Ridgeback" and the
    // save keeps as Vehicle1Unlocked.
    price = VehiclesManager::Instance->vehicleList.At(1)->vehiclePrice;
    coins = game.GetWorld().GetService<KeyValueStore>()->GetInt("COINS", 500);
    if (coins >= price) break;
  }
  ASSERT_GE(coins, price) << "eight wins did not pay for the second truck";

  // No level is named this time, so the first scene is the menu and the truck has to be bought by
  // way of its screens.
  AppOptions options;
  options.headless = options.drive = true;
  options.dataDir = dir;
  Game game(options);
  ASSERT_TRUE(game.Prepare());
  ASSERT_TRUE(game.StartFirstScene());
  DriveProtocol protocol(game.GetWorld());
  auto send = [&](const json& line) {
    json answer = json::parse(protocol.Handle(line.dump()));
    EXPECT_EQ(answer["ok"], true) << line.dump() << " -> " << answer.dump();
    return answer;
  };
  auto tap = [&](const std::string& path) {
    EXPECT_EQ(send({{"cmd", "tap"}, {"path", path}})["clicked"], true) << path;
    // One frame runs after the tap, before the next command reads the screen stack or taps again.
    send({{"cmd", "frames"}, {"count", 1}});
  };
  auto top = [&] { return send({{"cmd", "screens"}})["stack"].back().get<std::string>(); };
  send({{"cmd", "advance"}, {"seconds", 1.0}});
  if (top() == "DailyReward") tap("Canvas/DailyReward/Panel/Back");
  // Read once the daily reward screen is out of the way, so the later difference is the price
  // alone.
  const int before = send({{"cmd", "store"}, {"key", "COINS"}, {"default", 500}})["value"];
  ASSERT_EQ(top(), "Main");

  tap("Canvas/Main/Play");
  ASSERT_EQ(top(), "Garage");
  tap("Canvas/Garage/Right");
  EXPECT_EQ(send({{"cmd", "text"}, {"path", "Canvas/Garage/Info/Name"}})["text"], "2. Ridgeback");
  tap("Canvas/Garage/Buy");
  EXPECT_EQ(send({{"cmd", "store"}, {"key", "COINS"}})["value"], before - price);
  EXPECT_EQ(send({{"cmd", "store"}, {"key", "Vehicle1Unlocked"}})["value"], 1);
  tap("Canvas/Garage/Select");
  EXPECT_EQ(send({{"cmd", "store"}, {"key", "currentSelectedVehicle"}})["value"], 1);
  tap("Canvas/Garage/Next");
  ASSERT_EQ(top(), "ModeSelect");
  tap("Canvas/ModeSelect/Free");
  tap("Canvas/ModeSelect/Continue");
  // Long enough to outlast the 2 s scene transition.
  send({{"cmd", "advance"}, {"seconds", 2.5}});
  ASSERT_EQ(send({{"cmd", "scene"}})["scene"], "GamePlay");
  ASSERT_TRUE(GameManager::Instance);
  ASSERT_TRUE(GameManager::Instance->currentVehicle);
  EXPECT_EQ(GameManager::Instance->currentVehicle->vehicleName, "Ridgeback");
}

}  // namespace
}  // namespace rr
