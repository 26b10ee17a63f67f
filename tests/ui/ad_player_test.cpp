// The ad player over a screen: it holds the game (time scale, music, sounds, input) while a promo
// plays, gives everything back after, and ends the show only by a skip or a close after the end.
#include <gtest/gtest.h>

#include <optional>

#include "platform/PlatformSetup.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "services/ZorMusicManager.h"
#include "ui/screens/AdPlayerOverlay.h"

namespace rr {
namespace {

// A component of the screen underneath that counts what reaches it.
class KeyReader : public Component {
 public:
  // Counts presses read straight from the world's input, which shows whether keys are withheld as
  // well as taps.
  int pauses = 0;
  void OnFrame() override {
    if (GetWorld().input.GetKeyDown(Key::P)) ++pauses;
  }
};

struct PlayerWorld {
  World world;
  // Built from world, so it has to stay declared after it.
  std::shared_ptr<UiEventSystem> ui = std::make_shared<UiEventSystem>(world);
  AdPlayerOverlay* player = nullptr;
  ZorMusicManager* music = nullptr;
  Button* below = nullptr;
  KeyReader* keys = nullptr;
  // Empty until the callback runs, so an empty value means that the show has not ended.
  std::optional<AdsShowCompletionState> ended;
  // Counted apart from the result so that a callback run twice for one show is noticed.
  int endings = 0;
  // The promo lasts 6 seconds and has two captions; the waits in the tests are chosen around that
  // length.
  HousePromo promo{"p", "Promo", {"one", "two"}, 6.0f, "truck"};

  PlayerWorld() {
    PlatformSetup::InstallHeadless(world);
    world.SetService<UiEventSystem>(ui);
    World::HookDeferral deferral(world);  // as a scene is built: hooks run once all exists
    SceneObject& musicObject = world.CreateObject("ZorMusicManager");
    auto& track = musicObject.AddComponent<AudioSource>();
    track.clip = std::make_shared<AudioClip>("music", "", 120.0f);
    track.loop = true;
    track.playOnActivate = true;
    music = &musicObject.AddComponent<ZorMusicManager>();
    // A screen with a full-screen button underneath.
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // Canvas and button both stretch, so a tap at the centre of the window lands on the button.
    canvas.AddComponent<RectTransform>().Stretch();
    SceneObject& button = canvas.CreateChild("Button");
    button.AddComponent<RectTransform>().Stretch();
    button.AddComponent<Image>();
    below = &button.AddComponent<Button>();
    keys = &canvas.AddComponent<KeyReader>();
    player = &AdPlayerOverlay::Build(world);
  }
  bool Present() {
    // The callback captures this, so the PlayerWorld must stay in place while a show is running.
    return player->Present(promo, [this](AdsShowCompletionState s) {
      ended = s;
      ++endings;
    });
  }
};

TEST(AdPlayer, HoldsTimeScaleMusicAndSoundsWhilePlayingAndGivesThemBack) {
  PlayerWorld w;
  w.world.AdvanceFrames(2);
  AudioSource& track = *w.music->audioSource;
  ASSERT_TRUE(track.IsPlaying());
  ASSERT_TRUE(w.Present());
  w.world.AdvanceFrames(3);
  EXPECT_EQ(w.world.time.timeScale, 0.0f);
  EXPECT_TRUE(track.IsPaused());
  EXPECT_TRUE(w.world.GetService<AudioDevice>()->IsPaused());
  // A screen opening underneath asks for normal speed: the promo keeps the game still, and the
  // asked-for speed is what comes back.
  w.world.time.timeScale = 1.0f;
  w.world.AdvanceFrames(1);
  EXPECT_EQ(w.world.time.timeScale, 0.0f);
  // Real time is advanced because game time stands still at scale 0. With the frames before it
  // this passes the 6 second end, so the close is accepted.
  w.world.AdvanceRealTime(6.1);
  w.player->Button_CloseClicked();
  // Checked with no frame in between: the close itself must give everything back.
  EXPECT_EQ(w.world.time.timeScale, 1.0f);
  EXPECT_FALSE(track.IsPaused());
  EXPECT_FALSE(w.world.GetService<AudioDevice>()->IsPaused());
}

TEST(AdPlayer, AStoppedGameStaysStoppedAfterThePromo) {
  PlayerWorld w;
  w.world.time.timeScale = 0.0f;  // a fail zone stopped the game
  w.world.GetService<AudioDevice>()->SetPaused(true);
  ASSERT_TRUE(w.Present());
  // Giving back means restoring what Present found, here scale 0 and a paused device, not setting
  // normal speed and sound.
  w.player->Button_SkipClicked();
  EXPECT_EQ(w.world.time.timeScale, 0.0f);
  EXPECT_TRUE(w.world.GetService<AudioDevice>()->IsPaused());
}

TEST(AdPlayer, NoInputReachesTheScreenUnderneath) {
  PlayerWorld w;
  const Vec2 centre{960.0f, 540.0f};
  // The tap before the promo proves that the button can be hit at this point, so a count that
  // stays at 1 later is the promo's doing.
  ASSERT_TRUE(w.ui->Tap(centre));
  ASSERT_EQ(w.below->ClickCount(), 1);
  ASSERT_TRUE(w.Present());
  w.world.AdvanceFrames(1);
  // The result is not checked, since the overlay may take the tap itself; what matters is that the
  // button below does not count it.
  w.ui->Tap(centre);
  w.world.input.SetKey(Key::P, true);
  w.world.AdvanceFrames(2);
  // Released before the skip so that the press after the promo starts from a key that is up.
  w.world.input.SetKey(Key::P, false);
  EXPECT_EQ(w.below->ClickCount(), 1);
  EXPECT_EQ(w.keys->pauses, 0);
  w.player->Button_SkipClicked();
  w.world.input.SetKey(Key::P, true);
  w.world.AdvanceFrames(1);
  EXPECT_EQ(w.keys->pauses, 1) << "input is the game's again after the promo";
}

struct EndCase {
  const char* name;
  // Real seconds that pass before the row's action.
  double watchSeconds;
  bool skip, close, escape, enter;
  std::optional<AdsShowCompletionState> expected;
};

class AdPlayerEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(AdPlayerEnds, OnlyASkipOrACloseAfterTheEndEndsTheShow) {
  const EndCase& c = GetParam();
  PlayerWorld w;
  ASSERT_TRUE(w.Present());
  // The refused call must also leave the running show and its callback as they were.
  EXPECT_FALSE(w.Present()) << "one promo at a time";
  w.world.AdvanceRealTime(c.watchSeconds);
  if (c.skip) w.player->button_skip->Click();
  // Clicked directly on the control, so the early row tries it while the close button is still
  // hidden, and the show must go on.
  if (c.close) w.player->button_close->Click();
  if (c.escape || c.enter) {
    // Escape wins if a row sets both keys; no row in the table does.
    w.world.input.SetKey(c.escape ? Key::Escape : Key::Enter, true);
    w.world.AdvanceFrames(1);
  }
  w.world.AdvanceFrames(1);
  EXPECT_EQ(w.ended, c.expected);
  EXPECT_LE(w.endings, 1);
  EXPECT_EQ(w.player->IsPlaying(), !c.expected.has_value());
}

// The rows sit on both sides of the 6 second end. Escape at 2.0 gives Skipped but at 6.1 gives
// Completed, and 30 seconds without a click or key leaves the promo open.
INSTANTIATE_TEST_SUITE_P(
    Table, AdPlayerEnds,
    ::testing::Values(EndCase{"SkipEarly", 1.0, true, false, false, false, AdsShowCompletionState::Skipped},
                      EndCase{"CloseBeforeTheEndDoesNothing", 5.0, false, true, false, false, std::nullopt},
                      EndCase{"EnterBeforeTheEndDoesNothing", 5.0, false, false, false, true, std::nullopt},
                      EndCase{"EscapeSkips", 2.0, false, false, true, false, AdsShowCompletionState::Skipped},
                      EndCase{"CloseAfterTheEnd", 6.1, false, true, false, false, AdsShowCompletionState::Completed},
                      EndCase{"EnterAfterTheEnd", 6.1, false, false, false, true, AdsShowCompletionState::Completed},
                      EndCase{"EscapeAfterTheEndCloses", 6.1, false, false, true, false,
                              AdsShowCompletionState::Completed},
                      EndCase{"WatchedButNotClosed", 30.0, false, false, false, false, std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AdPlayer, CountsDownInRealTimeAndShowsTheCloseControlAtTheEnd) {
  PlayerWorld w;
  ASSERT_TRUE(w.Present());
  // The texts are already set when Present returns, before a frame has run.
  EXPECT_EQ(w.player->text_countdown->text, "Reward in 6 s");
  EXPECT_EQ(w.player->text_caption->text, "one");
  w.world.AdvanceRealTime(3.5);
  // 2.5 seconds remain and the text says 3, so the countdown rounds up.
  EXPECT_EQ(w.player->text_countdown->text, "Reward in 3 s");
  EXPECT_EQ(w.player->text_caption->text, "two");
  EXPECT_FALSE(w.player->button_close->Object().ActiveInHierarchy());
  // 3.5 and 2.6 make 6.1 seconds, just past the end, where the close button takes over from the
  // skip button.
  w.world.AdvanceRealTime(2.6);
  EXPECT_TRUE(w.player->HasEnded());
  EXPECT_TRUE(w.player->button_close->Object().ActiveInHierarchy());
  EXPECT_FALSE(w.player->button_skip->Object().ActiveInHierarchy());
}

}  // namespace
}  // namespace rr
