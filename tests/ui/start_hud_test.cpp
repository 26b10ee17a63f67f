// The start countdown: "3", "2", "1", "Go" a second apart in real time, then the driving HUD.
#include <gtest/gtest.h>

#include "HudScene.h"

namespace rr::test {
namespace {

class StartHudTest : public HudScene {
 protected:
  Animator& Rig() { return *cinematicCamera->Child(0)->GetComponent<Animator>(); }
  const std::string& Counter() { return start.hudStart->text_Counter->text; }
};

TEST_F(StartHudTest, CountsDownInRealTimeAndHandsOverToTheHud) {
  Load();
  EXPECT_EQ(Gui().CURRENTSCREENNAME(), ZorScreenName::HudStart);
  EXPECT_FALSE(TopBar::Instance->Object().ActiveSelf());
  EXPECT_FALSE(BottomBar::Instance->Object().ActiveSelf());

  struct Row {
    double at;  // real seconds since the scene started
    const char* counter;
    bool anim2, anim1;
    ZorScreenName screen;
  };
  // The first step waits a second of scaled time; after "3" the world is stopped, and the count
  // goes on in real time regardless.
  const Row rows[] = {
      {0.9, "", false, false, ZorScreenName::HudStart},
      {1.1, "3", false, false, ZorScreenName::HudStart},
      {1.9, "3", false, false, ZorScreenName::HudStart},
      {2.1, "2", true, false, ZorScreenName::HudStart},
      {3.1, "1", true, true, ZorScreenName::HudStart},
      {3.9, "1", true, true, ZorScreenName::HudStart},
      {4.1, "Go", true, true, ZorScreenName::Hud},
  };
  for (const Row& row : rows) {
    world.AdvanceRealTime(row.at - world.time.realTime);
    SCOPED_TRACE(row.at);
    if (row.at > 1.0 && row.at < 1.2) {
      EXPECT_EQ(Plays("gamestart"), 1);
      world.time.timeScale = 0.0f;
    }
    EXPECT_EQ(Counter(), row.counter);
    EXPECT_EQ(Rig().GetBool("Anim2"), row.anim2);
    EXPECT_EQ(Rig().GetBool("Anim1"), row.anim1);
    EXPECT_EQ(Gui().CURRENTSCREENNAME(), row.screen);
    if (row.screen == ZorScreenName::HudStart) {
      // The run is held: the level timer ticks without counting.
      EXPECT_TRUE(Gm().isPaused);
      EXPECT_FLOAT_EQ(Gm().timer, levelTime);
      EXPECT_FALSE(drivingCamera->ActiveSelf());
      EXPECT_TRUE(cinematicCamera->ActiveSelf());
      EXPECT_FALSE(TruckSounds().ActiveSelf());
    }
  }
  // "Go": the truck, the driving camera and the HUD take over; the HUD releases the level timer
  // and puts the world back to normal speed.
  EXPECT_FALSE(start.screen->ActiveSelf());
  EXPECT_TRUE(drivingCamera->ActiveSelf());
  EXPECT_FALSE(cinematicCamera->ActiveSelf());
  EXPECT_TRUE(TruckSounds().ActiveSelf());
  EXPECT_FALSE(Gm().isPaused);
  EXPECT_EQ(world.time.timeScale, 1.0f);
  EXPECT_EQ(Plays("gamestart"), 1);

  world.AdvanceRealTime(2.0);
  EXPECT_LT(Gm().timer, levelTime);
  // The countdown ended with its screen: nothing counts on.
  EXPECT_EQ(Counter(), "Go");
  EXPECT_EQ(start.hudStart->counterNumber, 0);
}

TEST_F(StartHudTest, FirstStepWaitsForScaledTime) {
  Load();
  // The level controller holds the time scale at 1 for its first 0.4 s; stop the world after that.
  world.AdvanceRealTime(0.5);
  world.time.timeScale = 0.0f;
  world.AdvanceRealTime(3.0);
  EXPECT_EQ(Counter(), "");
  EXPECT_EQ(Plays("gamestart"), 0);
  // Half a second of scaled time passed before the stop; the other half follows the restart.
  world.time.timeScale = 1.0f;
  world.AdvanceRealTime(0.4);
  EXPECT_EQ(Counter(), "");
  world.AdvanceRealTime(0.2);
  EXPECT_EQ(Counter(), "3");
}

struct LevelWords {
  const char* name;
  const char* description;
};

class StartHudWords : public StartHudTest, public ::testing::WithParamInterface<LevelWords> {};

TEST_P(StartHudWords, NameTheChosenLevelAndItsJobOrLeaveOutWhatTheFileDoesNotSay) {
  levelName = GetParam().name;
  levelDescription = GetParam().description;
  Load();
  const Text& name = *start.hudStart->text_LevelName;
  const Text& job = *start.hudStart->text_LevelDescription;
  EXPECT_EQ(name.text, levelName);
  EXPECT_EQ(job.text, levelDescription);
  EXPECT_EQ(name.Object().ActiveInHierarchy(), !levelName.empty());
  EXPECT_EQ(job.Object().ActiveInHierarchy(), !levelDescription.empty());
  // Both stand above the count.
  if (!levelDescription.empty()) EXPECT_LT(Centre(job.Object()).y, Centre(start.hudStart->text_Counter->Object()).y);
  if (!levelName.empty()) EXPECT_LT(Centre(name.Object()).y, Centre(start.hudStart->text_Counter->Object()).y);
  if (!levelName.empty() && !levelDescription.empty()) EXPECT_LT(Centre(name.Object()).y, Centre(job.Object()).y);
}

INSTANTIATE_TEST_SUITE_P(Levels, StartHudWords,
                         ::testing::Values(LevelWords{"Brick Yard", "Couple the trailer and bring the bricks to the site."},
                                           LevelWords{"Sand Pit", ""}, LevelWords{"", ""}),
                         [](const auto& info) {
                           return std::string(*info.param.name ? "Named" : "Nameless") +
                                  (*info.param.description ? "Described" : "");
                         });

TEST_F(StartHudTest, StopsTheWinSoundCarriedOverFromTheLastRun) {
  world.LoadScene("GamePlay");
  // The sound manager lives across scenes; a win fanfare may still be playing when the next run
  // starts.
  ZorSoundManager::Instance->Play(SoundType::Win);
  ASSERT_TRUE(audio->IsClipPlaying("win"));
  world.AdvanceFrames(1);
  EXPECT_FALSE(audio->IsClipPlaying("win"));
}

}  // namespace
}  // namespace rr::test
