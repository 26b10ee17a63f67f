// A money move whose save fails (a full disk) takes nothing and gives nothing, in the file and on
// screen, and the player reads why; the same move saves whole once the disk has room again.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "MenuScene.h"
#include "progress/AppDataManager.h"
#include "progress/SaveKeys.h"
#include "progress/SaveNotices.h"
#include "progress/VehiclesManager.h"
#include "ui/framework/SaveNoticeLine.h"

namespace rr::test {
namespace {

// One row of the money-move table. The test runs start while commits still work and make after the
// disk state is chosen, so anything that has to be tested against a full disk belongs in make.
struct Move {
  const char* name;
  int coins;                                  // the balance before the move
  std::function<void()> start;                // the scene up to the move
  std::function<void()> make;                 // the move itself
  // Each key is deleted before start runs and must exist after a good save. An empty list leaves
  // only the balance to check.
  std::vector<std::string> keys;              // what the move writes besides the coins
  // Worked out while the table is built, before any start runs, so the truck row needs
  // VehiclesManager::Instance to exist by then.
  int coinsAfter;                             // the balance after a saved move
};

class SaveFailureTest : public MenuScene {
 protected:
  // A missing key reads as -1, so comparing two snapshots also catches a key that a failed move
  // created.
  std::map<std::string, int> Snapshot(const std::vector<std::string>& keys) {
    std::map<std::string, int> s{{"COINS", store->GetInt("COINS", 500)}};
    for (const auto& k : keys) s[k] = store->GetInt(k, -1);
    return s;
  }
  // A failed ASSERT here leaves only this helper; the calling test carries on.
  void OpenGarageOnSecondTruck() {
    StartWithRewardTaken();
    ASSERT_TRUE(Tap("Canvas/Main/Play"));
    ASSERT_TRUE(Tap("Canvas/Garage/Right"));
  }
  std::string Notice() {
    auto* line = world->FindComponent<SaveNoticeLine>();
    return line ? line->Shown() : "";  // a hidden line is not found
  }
};

TEST_F(SaveFailureTest, EachMoneyMoveOnAFullDiskTakesNothingGivesNothingAndSaysSo) {
  const std::vector<Move> moves{
      {"buy a truck", 100000, [this] { OpenGarageOnSecondTruck(); }, [this] { ASSERT_TRUE(Tap("Canvas/Garage/Buy")); },
       {"Vehicle1Unlocked"}, 100000 - VehiclesManager::Instance->vehicleList.At(1)->vehiclePrice},
      {"daily claim", 500, [this] { Start(); world->AdvanceRealTime(0.6); },
       [this] { ASSERT_TRUE(Tap("Canvas/DailyReward/Panel/Claim")); },
       {"DAILY_REWARD_LAST_CLAIM"}, 600},
      {"free coins", 500, [this] { StartWithRewardTaken(); world->AdvanceRealTime(2.0); },
       [this] {
         ASSERT_TRUE(Tap("Canvas/TopBar/Coins/FreeCoins"));
         // This wait is part of the move, so a save that comes after the tap still meets the
         // chosen disk state.
         world->AdvanceRealTime(2.0);
       },
       {}, 1500},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.name);
    for (bool full : {true, false}) {
      // The full pass leaves this set, and the setup for the next pass has to be able to save.
      store->failCommits = false;
      store->SetInt("COINS", move.coins);
      for (const auto& k : move.keys) store->DeleteKey(k);
      move.start();
      // Taken after start, so that what the setup itself saves is not blamed on the move.
      const auto before = Snapshot(move.keys);
      const std::string shownCoins = TextOf("Canvas/TopBar/Coins/Value");
      const int failures = SaveNotices::Of(*world).Failures();
      store->failCommits = full;
      move.make();
      world->AdvanceRealTime(1.5);  // the top bar's count, had it started
      if (full) {
        EXPECT_EQ(Snapshot(move.keys), before) << "a failed save changed the saved game";
        EXPECT_EQ(TextOf("Canvas/TopBar/Coins/Value"), shownCoins) << "the screen counted coins that were not saved";
        EXPECT_EQ(SaveNotices::Of(*world).Failures(), failures + 1);
        // The notice must outlast the waits: for free coins that is 2.0 + 1.5 = 3.5 s after the
        // tap.
        EXPECT_EQ(Notice(), "Could not save: the disk is full");
      } else {
        EXPECT_EQ(store->GetInt("COINS"), move.coinsAfter);
        for (const auto& k : move.keys) EXPECT_NE(store->GetInt(k, -1), -1) << k;
        EXPECT_EQ(SaveNotices::Of(*world).Failures(), failures);
      }
    }
  }
}

TEST_F(SaveFailureTest, AFullDiskPurchaseShowsTheTruckStillLockedAndTheNoticeGoesAway) {
  store->SetInt("COINS", 100000);
  OpenGarageOnSecondTruck();
  store->failCommits = true;
  ASSERT_TRUE(Tap("Canvas/Garage/Buy"));
  // Asks the manager as well as the screen, since a purchase could be undone in one and linger in
  // the other.
  EXPECT_FALSE(VehiclesManager::Instance->IsVehicleUnlocked(*VehiclesManager::Instance->vehicleList.At(1)));
  EXPECT_TRUE(Shown("Canvas/Garage/Buy")) << "shown as owned while it is not";
  EXPECT_EQ(AppDataManager::COINS(*world), 100000);
  EXPECT_EQ(Notice(), "Could not save: the disk is full");
  world->AdvanceRealTime(5.0);
  EXPECT_EQ(Notice(), "");
}

TEST_F(SaveFailureTest, AReadOnlySaveIsToldOnceInTheMenu) {
  EXPECT_EQ(Notice(), "") << "a writable save says nothing";
  SaveNotices::Of(*world).NoteReadOnly();
  world->LoadScene("MainMenu");
  world->AdvanceFrames(2);
  EXPECT_NE(Notice().find("will not be saved"), std::string::npos) << Notice();
  world->AdvanceRealTime(5.0);
  // The same world loads the menu again with no new NoteReadOnly, so a repeated notice could only
  // come from the first one.
  world->LoadScene("MainMenu");
  world->AdvanceFrames(2);
  EXPECT_EQ(Notice(), "") << "told once";
}

}  // namespace
}  // namespace rr::test
