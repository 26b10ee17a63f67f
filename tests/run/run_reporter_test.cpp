// The run reporter's lines, told from the run's events: a fuel fill, coins, a fail and a revive,
// the completion and the win with the controller's one result, a restart; and what it ignores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameManagerFixture.h"
#include "run/RunEvents.h"
#include "run/RunReporter.h"

namespace rr::testing {
namespace {

class RunReporterTest : public GameManagerTest {
 protected:
  RunReporter* reporter = nullptr;

  void StartReported() {
    SceneObject& tools = world.CreateObject("Tools");
    tools.SurviveSceneLoads();
    reporter = &tools.AddComponent<RunReporter>();
    StartLevel();
    world.AdvanceFrames(1);  // the level's route starts in the frame after the controller
  }
  // The lines without their time stamps, from `from` on.
  std::vector<std::string> Told(size_t from = 0) const {
    std::vector<std::string> out;
    const auto& lines = reporter->Lines();
    for (size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].substr(lines[i].find("] ") + 2));
    return out;
  }
  size_t Count() const { return reporter->Lines().size(); }
};

TEST_F(RunReporterTest, TellsTheRunFromItsEventsAndTheWinFromTheControllersResult) {
  level.routePoints = 3;
  StartReported();
  EXPECT_EQ(Told(), (std::vector<std::string>{"next point 1 of 3: Go to point 0"}));

  AppDataManager::SetCOINS(world, 1000);
  size_t mark = Count();
  game->FuelSystemActivate();
  game->CoinsPicked();
  game->CoinsPicked();
  world.AdvanceFrames(1);
  // Told in one frame in the reporter's order, the coins once with their latest count.
  EXPECT_EQ(Told(mark), (std::vector<std::string>{"fuel station: buying fuel", "coin picked: 20 collected"}));
  game->fuelCoroutine.Stop();

  game->timer = 30.0f;
  mark = Count();
  game->LevelFailed(GameManager::kFailHurdle);
  game->LevelFailed(GameManager::kFailZone);
  world.AdvanceFrames(1);
  EXPECT_EQ(Told(mark), (std::vector<std::string>{"level failed: You hit an obstacle, time left 00:00:30"}));
  EXPECT_TRUE(reporter->Finished());
  EXPECT_FALSE(reporter->Won());
  world.AdvanceRealTime(2.0);
  game->ReviveGame();
  world.AdvanceFrames(1);

  game->timer = 49.0f;
  mark = Count();
  game->LevelCompleted();
  world.AdvanceFrames(1);
  EXPECT_EQ(Told(mark), (std::vector<std::string>{"level complete: 3 stars, time left 00:00:49"}));
  EXPECT_FALSE(reporter->Won());

  mark = Count();
  world.AdvanceRealTime(3.0);
  ASSERT_TRUE(game->Result());
  const RunResult result = *game->Result();
  EXPECT_EQ(Told(mark), (std::vector<std::string>{"win: 3 stars, coin reward " + std::to_string(result.coins) +
                                                  ", time left 00:00:49"}));
  EXPECT_EQ(win->coinsGained, result.coins);
  EXPECT_TRUE(reporter->Finished());
  EXPECT_TRUE(reporter->Won());

  // A new run is told afresh, and the last one's result is not told again.
  mark = Count();
  world.LoadScene("GamePlay");
  world.AdvanceFrames(2);
  EXPECT_EQ(Told(mark), (std::vector<std::string>{"run started", "next point 1 of 3: Go to point 0"}));
  EXPECT_FALSE(reporter->Finished());
  EXPECT_FALSE(reporter->Won());
}

TEST_F(RunReporterTest, EventsOfAnotherControllerOrRouteAreNotTold) {
  StartReported();
  const size_t mark = Count();
  SceneObject& stray = world.CreateObject("Stray");
  const Component& other = stray.AddComponent<Canvas>();
  for (RunEvents::Kind kind : {RunEvents::Kind::CargoLoaded, RunEvents::Kind::CoinPicked, RunEvents::Kind::Failed,
                               RunEvents::Kind::Completed, RunEvents::Kind::Won})
    RunEvents::Tell(world, {kind, &other, RunResult{3, 500, 10.0f, true, 10.0f}});
  world.AdvanceFrames(2);
  EXPECT_EQ(Told(mark), std::vector<std::string>{});
  EXPECT_FALSE(reporter->Finished());

  // The same events from the running controller and route are told.
  game->timer = 30.0f;
  RunEvents::Tell(world, {RunEvents::Kind::CargoLoaded, Handler(), {}});
  RunEvents::Tell(world, {RunEvents::Kind::Completed, game, {}});
  world.AdvanceFrames(1);
  EXPECT_EQ(Told(mark), (std::vector<std::string>{"cargo loaded", "level complete: 3 stars, time left 00:00:30"}));
}

}  // namespace
}  // namespace rr::testing
