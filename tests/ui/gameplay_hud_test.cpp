// The driving HUD: what its showing and hiding do, the timer display and alert, pause and horn.
#include <gtest/gtest.h>

#include "HudScene.h"
#include "platform/audio/AudioSource.h"
#include "progress/SaveKeys.h"

namespace rr::test {
namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

class GameplayHudTest : public HudScene {
 protected:
  Color TimerColour() { return Hud().text_levelTimer->color; }
  SceneObject& DragHand() { return HudObject("DragHand"); }
};

struct LabelCase {
  LevelType type;
  int index;
  const char* label;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << LevelTypeName(c.type) << " #" << c.index << " -> " << c.label;
}

class HudLevelLabelTest : public GameplayHudTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(HudLevelLabelTest, ShowsTheLevelNumberOrFreeMode) {
  levelType = GetParam().type;
  levelIndex = GetParam().index;
  LoadAndDrive();
  EXPECT_EQ(Hud().text_levelNumber->text, GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Labels, HudLevelLabelTest,
                         ::testing::Values(LabelCase{LevelType::EASY, 0, "01"}, LabelCase{LevelType::HARD, 11, "12"},
                                           LabelCase{LevelType::EASY, 99, "100"},
                                           LabelCase{LevelType::FREE, 1, "Free Mode"}));

TEST_F(GameplayHudTest, ShowingReleasesTheRunAndHidingBringsTheBarsBack) {
  LoadAndDrive();
  EXPECT_FALSE(TopBar::Instance->Object().ActiveSelf());
  EXPECT_FALSE(BottomBar::Instance->Object().ActiveSelf());

  // Covered by a full-screen screen (as the fail screen after a fail-zone stop does): the bars
  // come back. Going back to the HUD, as a revive does, restores speed and the running timer.
  Gm().isPaused = true;
  world.time.timeScale = 0.0f;
  Gui().OpenScreenExplicitly(ZorScreenName::Lose);
  EXPECT_TRUE(TopBar::Instance->Object().ActiveSelf());
  EXPECT_TRUE(BottomBar::Instance->Object().ActiveSelf());
  Gui().Back();
  EXPECT_EQ(world.time.timeScale, 1.0f);
  EXPECT_FALSE(Gm().isPaused);
  EXPECT_FALSE(TopBar::Instance->Object().ActiveSelf());
  EXPECT_EQ(Screen_GameplayHUD::Instance.Get(), &Hud());
}

TEST_F(GameplayHudTest, TimerTextRefreshesOncePerRealSecondWhileShown) {
  LoadAndDrive();
  // A completed run's timer no longer counts, so only the display moves.
  Gm().isLevelComplete = true;
  Gm().timer = 75.0f;
  Gui().OpenScreenExplicitly(ZorScreenName::Pause);
  Gui().Back();
  // Shown again: written at once, then once per real second.
  EXPECT_EQ(TimerText(), "00:01:15");
  Gm().timer = 3661.0f;
  world.AdvanceRealTime(0.9);
  EXPECT_EQ(TimerText(), "00:01:15");
  world.AdvanceRealTime(0.2);
  EXPECT_EQ(TimerText(), "01:01:01");
  // Hidden, the display stops.
  Gui().OpenScreenExplicitly(ZorScreenName::Pause);
  Gm().timer = 0.0f;
  world.AdvanceRealTime(2.0);
  EXPECT_EQ(TimerText(), "01:01:01");
}

TEST_F(GameplayHudTest, TimerAlertBlinksUntilStoppedAndStopEndsEveryLoop) {
  LoadAndDrive();
  auto& alertSound = *Hud().text_levelTimer->Object().GetComponent<AudioSource>();
  alertSound.clip = std::make_shared<AudioClip>("alert", "", 5.0f);
  alertSound.Play();
  ASSERT_TRUE(audio->IsClipPlaying("alert"));

  world.log.Clear();
  Hud().StartTimerAlert();
  // One blink: white, red after half a second, white again after one.
  world.AdvanceRealTime(0.4);
  EXPECT_EQ(TimerColour(), kWhite);
  world.AdvanceRealTime(0.2);
  EXPECT_EQ(TimerColour(), kRed);
  world.AdvanceRealTime(0.5);
  EXPECT_EQ(TimerColour(), kWhite);
  EXPECT_EQ(world.log.Count("Time Alert Start"), 1);
  world.AdvanceRealTime(0.5);
  EXPECT_EQ(TimerColour(), kRed);

  // The level controller asks on every tick of its alert window: loops pile up, and the stop at
  // the time-out must end all of them, leaving the colour where it was.
  Hud().StartTimerAlert();
  Hud().StartTimerAlert();
  EXPECT_EQ(Hud().RunningAlerts(), 3);
  Hud().StopTimerAlert();
  EXPECT_EQ(Hud().RunningAlerts(), 0);
  EXPECT_FALSE(audio->IsClipPlaying("alert"));
  const Color stoppedAt = TimerColour();
  world.AdvanceRealTime(3.0);
  EXPECT_EQ(TimerColour(), stoppedAt);

  // With no loop running, a stop only silences the alert sound.
  alertSound.Play();
  Hud().StopTimerAlert();
  EXPECT_FALSE(audio->IsClipPlaying("alert"));
}

TEST_F(GameplayHudTest, PausingWhileBlinkingEndsTheBlinkAndResumingDoesNotRestartIt) {
  LoadAndDrive();
  Hud().StartTimerAlert();
  world.AdvanceRealTime(0.6);
  ASSERT_EQ(TimerColour(), kRed);
  ASSERT_TRUE(HudObject("Pause").GetComponent<Button>()->Click());
  world.AdvanceRealTime(2.0);
  EXPECT_EQ(TimerColour(), kRed);
  Gui().Back();
  world.AdvanceRealTime(2.0);
  EXPECT_EQ(TimerColour(), kRed);
  EXPECT_EQ(Hud().RunningAlerts(), 0);
  // A hidden HUD takes no alert: nothing is owed to it when it shows again.
  Gui().OpenScreenExplicitly(ZorScreenName::Pause);
  Hud().StartTimerAlert();
  Gui().Back();
  EXPECT_EQ(Hud().RunningAlerts(), 0);
}

TEST_F(GameplayHudTest, LevelTimerDrivesTheAlertAndTheTimeOutStopsIt) {
  levelTime = 21.0f;
  LoadAndDrive();
  // 21 -> 20 -> 19: the tick that makes 19 starts the alert; then blinking until the time-out.
  world.AdvanceRealTime(2.5);
  ASSERT_LE(Gm().timer, 19.0f);
  world.AdvanceRealTime(1.0);
  EXPECT_GE(Hud().RunningAlerts(), 1);
  EXPECT_GE(world.log.Count("Time Alert Start"), 1);
  // At 0 the level fails and the alert is stopped.
  world.AdvanceRealTime(19.0);
  EXPECT_EQ(world.log.Count("Time Alert Start"), 1) << "said once when the alert starts, not at every blink";
  EXPECT_TRUE(Gm().isLevelFailed);
  EXPECT_EQ(Hud().RunningAlerts(), 0);
}

TEST_F(GameplayHudTest, AlertSoundPlaysInTheLastTwentySecondsOnlyWhileTheRunGoesOn) {
  levelTime = 22.0f;
  LoadAndDrive();
  AudioSource& alert = *hud.timerAlert;
  alert.clip = std::make_shared<AudioClip>("timer_alert", "", 1.0f);
  world.AdvanceRealTime(1.0);
  ASSERT_GE(Gm().timer, 20.0f);
  EXPECT_FALSE(alert.IsPlaying());
  world.AdvanceRealTime(2.0);
  ASSERT_LT(Gm().timer, 20.0f);
  EXPECT_TRUE(alert.IsPlaying());
  EXPECT_EQ(Plays("timer_alert"), 1);
  // The pause screen hides the HUD and silences it; back on the road it sounds again.
  ASSERT_TRUE(HudObject("Pause").GetComponent<Button>()->Click());
  world.AdvanceFrames(2);
  EXPECT_FALSE(alert.IsPlaying());
  Gui().Back();
  world.AdvanceFrames(2);
  EXPECT_TRUE(alert.IsPlaying());
  // A failed run is silent, though the HUD is still up until the fail screen opens.
  Gm().isLevelFailed = true;
  world.AdvanceFrames(1);
  EXPECT_FALSE(alert.IsPlaying());
}

TEST_F(GameplayHudTest, PauseButtonPausesOpensPauseAndFreezesTheTruck) {
  LoadAndDrive();
  TruckSounds().SetActive(true);
  const int buttonSounds = Plays("button");
  ASSERT_TRUE(Tap(HudObject("Pause")));
  EXPECT_TRUE(Gm().isPaused);
  EXPECT_EQ(Gui().CURRENTSCREENNAME(), ZorScreenName::Pause);
  EXPECT_FALSE(Hud().Object().ActiveSelf());
  EXPECT_EQ(Plays("button"), buttonSounds + 1);
  EXPECT_EQ(haptics->Count(HapticKind::MediumImpact), 1);
  EXPECT_FALSE(TruckSounds().ActiveSelf());
  EXPECT_TRUE(truck->GetComponent<RigidBody>()->isKinematic);
  // Pausing leaves the world running.
  EXPECT_EQ(world.time.timeScale, 1.0f);
  const float at = Gm().timer;
  world.AdvanceRealTime(3.0);
  EXPECT_FLOAT_EQ(Gm().timer, at);
}

TEST_F(GameplayHudTest, KeyboardPausesAndSoundsTheHorn) {
  LoadAndDrive();
  world.input.SetKey(Key::H, true);
  world.AdvanceFrames(1);
  world.input.SetKey(Key::H, false);
  EXPECT_EQ(Plays("horn"), 1);
  world.input.SetKey(Key::Escape, true);
  world.AdvanceFrames(1);
  EXPECT_EQ(Gui().CURRENTSCREENNAME(), ZorScreenName::Pause);
}

TEST_F(GameplayHudTest, HornPlaysOnTheHudSourceOnlyWhenSoundIsOn) {
  LoadAndDrive();
  Hud().audioSource->volume = 0.6f;
  for (float volume : {0.0f, 0.25f, 1.0f}) {
    SCOPED_TRACE(volume);
    ZorSoundManager::Instance->SetSOUND_VOLUME(volume);
    audio->ClearHistory();
    ASSERT_TRUE(Tap(HudObject("Horn")));
    if (volume == 0.0f) {
      EXPECT_EQ(Plays("horn"), 0);
      continue;
    }
    ASSERT_EQ(Plays("horn"), 1);
    // The saved volume only switches it; its loudness is the HUD source's.
    EXPECT_FLOAT_EQ(audio->History().back().settings.volume, 0.6f);
  }
}

TEST_F(GameplayHudTest, DragHintShowsUntilTheFirstDragEverAndStaysGone) {
  LoadAndDrive();
  EXPECT_EQ(store->GetInt(SaveKeys::Drag, -1), 1);
  EXPECT_TRUE(DragHand().ActiveSelf());

  // A drag on the empty part of the screen, through the pointer routing.
  const Vec2 from{960.0f, 640.0f};
  events.PointerDown(0, from);
  events.PointerMove(0, from + Vec2(60.0f, 0.0f));
  events.PointerMove(0, from + Vec2(120.0f, 0.0f));
  events.PointerUp(0, from + Vec2(120.0f, 0.0f));
  EXPECT_FALSE(DragHand().ActiveSelf());
  EXPECT_EQ(store->GetInt(SaveKeys::Drag, -1), 0);

  // The next run starts with the hint hidden.
  world.LoadScene("GamePlay");
  world.AdvanceRealTime(4.2);
  ASSERT_EQ(Gui().CURRENTSCREENNAME(), ZorScreenName::Hud);
  EXPECT_FALSE(DragHand().ActiveSelf());
  EXPECT_EQ(store->GetInt(SaveKeys::Drag, -1), 0);
}

}  // namespace
}  // namespace rr::test
