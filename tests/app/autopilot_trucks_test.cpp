// Every truck of the catalogue, selected and owned on the save, is spawned by a level and driven to
// a win there by the autopilot, on every level (the first truck, the one a new save drives, is
// driven through every level by autopilot_levels_test).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/Game.h"
#include "content/GameContent.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "progress/VehiclesManager.h"
#include "run/GameManager.h"

namespace rr {
namespace {

struct Row {
  int truck;
  std::string level;
};
void PrintTo(const Row& row, std::ostream* os) { *os << "truck " << row.truck << " on " << row.level; }

std::vector<Row> AllRows() {
  GameContent content(GameContent::DefaultRoot());
  if (!content.Load()) return {{-1, "content failed to load: " + content.Error()}};
  std::vector<Row> rows;
  for (int i = 1; i < content.vehicles.vehicleList.Count(); ++i)
    for (const std::string& level : content.LevelNames()) rows.push_back({i, level});
  return rows;
}

class AutopilotTrucks : public ::testing::TestWithParam<Row> {};

TEST_P(AutopilotTrucks, TheSelectedTruckIsSpawnedAndWinsTheLevel) {
  const Row row = GetParam();
  ASSERT_GE(row.truck, 0) << row.level;
  std::string dir = RIGRUN_TEST_BINARY_DIR "/autopilot-truck-" + std::to_string(row.truck) + "-" + row.level;
  for (char& c : dir)
    if (c == ':') c = '-';
  std::filesystem::remove_all(dir);

  AppOptions options;
  options.headless = options.autopilot = true;
  options.level = row.level;
  options.dataDir = dir;
  options.seed = 7;
  Game game(options);
  ASSERT_TRUE(game.Prepare());
  auto* store = game.GetWorld().GetService<KeyValueStore>();
  store->SetInt("Vehicle" + std::to_string(row.truck) + "Unlocked", 1);
  store->SetInt("currentSelectedVehicle", row.truck);
  EXPECT_EQ(game.Run(), 0) << row.level << " was not won";
  GameManager* run = GameManager::Instance.Get();
  VehiclesManager* vehicles = VehiclesManager::Instance.Get();
  ASSERT_TRUE(run && vehicles);
  EXPECT_EQ(run->currentVehicle, vehicles->vehicleList.At(row.truck)) << "the level spawned another truck";
}

INSTANTIATE_TEST_SUITE_P(Content, AutopilotTrucks, ::testing::ValuesIn(AllRows()), [](const auto& info) {
  std::string n = "truck" + std::to_string(info.param.truck) + "_" + info.param.level;
  for (char& c : n)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

}  // namespace
}  // namespace rr
