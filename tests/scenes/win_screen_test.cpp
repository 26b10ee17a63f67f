// The win screen in the game's own gameplay scene: the record, the reveals, the payment, the
// doubling by video, the rating pop-up after the first win ever, and leaving through the loader.
#include <set>
#include <string>

#include "platform/vehicle/CarController.h"
#include "scenes/GamePlayFixture.h"
#include "services/ZorSceneLoader.h"
#include "ui/framework/SaveNoticeLine.h"
#include "ui/screens/Screen_LevelWin.h"
#include "ui/screens/Screen_RatingPopUp.h"
#include "ui/screens/ZorRateManager.h"

namespace rr::test {
namespace {

// Plays the real gameplay scene to a win and checks what follows in three places: the win screen,
// the saved state and the top bar. The stored balance changes with the win itself, while the
// balance on the top bar follows later, so tests read Coins() and ShownCoins() separately and step
// real time between them. The usual order is Start, set the timer, Win, then NotNow before tapping
// a win screen button, because the first win brings a pop-up over the screen. A second fixture
// covers that pop-up's stars and the store link it opens.
class WinScreen : public GamePlayFixture {
 protected:
  Screen_LevelWin& Screen() { return GamePlayFixture::Screen<Screen_LevelWin>("Win"); }
  bool Shown(const std::string& path) { return Find("Canvas/Win/" + path).ActiveInHierarchy(); }
  // The balance the top bar shows, thousands separators left out.
  int ShownCoins() {
    std::string digits;
    // A separator left in would end the parse early: std::stoi reads "1,250" as 1.
    for (char c : Find("TopBarCanvas/TopBar/Coins/Value").GetComponent<Text>()->text)
      if (c != ',') digits += c;
    return std::stoi(digits);
  }
  // Dismisses the rating pop-up the first win brings.
  void NotNow() {
    // Long enough for the pop-up to open, and for the reward to be paid meanwhile, so callers
    // start from a settled balance.
    world.AdvanceRealTime(2.5);
    if (Top() == "RatingPopUp") {
      // A failed ASSERT here returns from this helper only; the calling test carries on.
      ASSERT_TRUE(Tap("RatingPopUp/Panel/NotNow"));
    }
  }
};

TEST_F(WinScreen, StarsShowOneByOneWithTheirSoundAndTheRewardLandsAfterThreeQuarters) {
  Start();
  Gm().timer = 80.0f;  // of 90: three stars
  const int before = Coins();
  Win();
  Screen_LevelWin& win = Screen();
  ASSERT_EQ(win.showCount, 1);
  EXPECT_EQ(win.shownResult.stars, 3);
  const int reward = win.coinsGained;
  EXPECT_GT(reward, 0);
  EXPECT_EQ(TextAt("Win/Panel/CoinsGained"), std::to_string(reward));
  // The button offers the total, though a watched video adds just one more reward to the balance.
  EXPECT_EQ(TextAt("Win/Panel/DoubleCoins/Amount"), std::to_string(2 * reward));
  EXPECT_EQ(TextAt("Win/Panel/Level"), "1");
  // The time left, not the time taken: 80 s is 1 min 20 s.
  EXPECT_EQ(TextAt("Win/Panel/Time"), "00:01:20");

  // The stars, 0.5 s apart, each with its sound; the reward not yet paid.
  auto lit = [&] {
    int n = 0;
    for (auto& s : win.image_starFill) n += s->Object().ActiveInHierarchy() ? 1 : 0;
    return n;
  };
  // Read after Win(), when the first star has already sounded, hence the + 1 below: a count going
  // from 1 to 3 gives 3 - 1 + 1 = 3.
  const int starSounds = Plays("star");
  EXPECT_GE(lit(), 1);
  EXPECT_LE(lit(), 2);
  // Stored with the rest of the win at once; the top bar counts it up at the payment.
  EXPECT_EQ(Coins(), before + reward);
  // The payment falls between the two checks: still pending 0.5 s after Win() returns, gone at 1.1
  // s.
  world.AdvanceRealTime(0.5);
  EXPECT_EQ(ShownCoins(), before);
  EXPECT_EQ(win.PendingPayments(), 1);
  world.AdvanceRealTime(0.6);
  EXPECT_EQ(lit(), 3);
  EXPECT_EQ(Plays("star") - starSounds + 1, 3);
  EXPECT_FLOAT_EQ(win.image_starFill[0]->Object().transform.LocalScale().x, 1.0f);
  EXPECT_EQ(win.PendingPayments(), 0);
  // Counted up over a second, and paid once.
  world.AdvanceRealTime(3.0);
  EXPECT_EQ(ShownCoins(), before + reward);
  EXPECT_EQ(Coins(), before + reward);
  EXPECT_EQ(win.PendingPayments(), 0);
}

TEST_F(WinScreen, OneStarRevealsOnlyTheFirst) {
  Start();
  Gm().timer = 10.0f;
  Win();
  // With stars 0.5 s apart, a wrongly lit second or third star would have shown by now.
  world.AdvanceRealTime(2.0);
  const auto& stars = Screen().image_starFill;
  EXPECT_TRUE(stars[0]->Object().ActiveInHierarchy());
  EXPECT_FALSE(stars[1]->Object().ActiveInHierarchy());
  EXPECT_FALSE(stars[2]->Object().ActiveInHierarchy());
}

// Each row stores a time and three stars, then judges a one-star result. The stars must fall from
// 3 to 1 in every row, while the stored time only ever rises.
TEST_F(WinScreen, MoreTimeLeftIsTheRecordAndTheStarsAreAlwaysReplaced) {
  struct Row {
    float stored;
    float timeLeft;
    bool record;
    float storedAfter;
  };
  const Row rows[] = {
      {0.0f, 40.0f, true, 40.0f},   // first completion
      {30.0f, 40.0f, true, 40.0f},  // more time left than before
      {50.0f, 40.0f, false, 50.0f}, // less time left: the old record stands
      {40.0f, 40.0f, false, 40.0f}, // equal: no record
  };
  Start();
  LevelsManager& levels = *LevelsManager::Instance;
  const LevelRef level = levels.currentSelectedLevel;
  ASSERT_TRUE(Gui().CURRENTPANEL());
  // Opened by hand, as no run is won here: the rows call StoreResult and Show themselves.
  Gui().OpenScreenExplicitly(ZorScreenName::Win);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.stored) + " then " + std::to_string(r.timeLeft));
    levels.SetLevelTime(*level, r.stored);
    levels.SetLevelStarsAchieved(*level, 3);
    // Judged before storing, since storing overwrites the time it is compared with. In the second
    // row 40 beats 30; judged afterwards it would meet its own 40 and be no record.
    RunResult result = RunResult::Judge(1, 100, r.timeLeft, levels.GetLevelTime(*level));
    result.saved = Gm().StoreResult(result);
    ASSERT_TRUE(result.saved);
    Screen().Show(level, result);
    EXPECT_EQ(Shown("Panel/NewRecord"), r.record);
    EXPECT_FLOAT_EQ(levels.GetLevelTime(*level), r.storedAfter);
    EXPECT_EQ(TextAt("Win/Panel/Best"), GameManager::FormatToTimeString(r.storedAfter));
    EXPECT_EQ(levels.GetLevelStarsAchieved(*level), 1);
  }
}

TEST_F(WinScreen, AWinTheSaveRefusesKeepsNoneOfItPaysNothingAndSaysSo) {
  Start("easy:1");
  LevelsManager& levels = *LevelsManager::Instance;
  const LevelRef level = levels.currentSelectedLevel;
  const LevelRef next = Content().FindLevel("easy:2");
  const int before = Coins();
  Gm().timer = 80.0f;
  // Set after Start(), so that it is the win's own commit that fails.
  store->failCommits = true;
  Win();
  EXPECT_GT(Screen().coinsGained, 0) << "the reward is still shown";
  // Past the moment of payment and the count-up, so a reward paid by mistake would be visible.
  world.AdvanceRealTime(3.0);
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(ShownCoins(), before);
  EXPECT_EQ(levels.GetLevelStarsAchieved(*level), 0);
  EXPECT_FLOAT_EQ(levels.GetLevelTime(*level), 0.0f);
  EXPECT_FALSE(levels.IsLevelUnlocked(*next));
  // 80 s against a stored 0 would be a record had it been saved.
  EXPECT_FALSE(Shown("Panel/NewRecord"));
  EXPECT_EQ(TextAt("Win/Panel/Best"), "00:00:00");
  auto* notice = world.FindComponent<SaveNoticeLine>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Shown(), "Could not save: the disk is full");

  // With room on the disk again the same win is kept whole, in one commit.
  store->failCommits = false;
  const int commits = store->commits;
  RunResult again = RunResult::Judge(3, 120, 80.0f, levels.GetLevelTime(*level));
  EXPECT_TRUE(Gm().StoreResult(again));
  // One commit carries the coins, stars, time and unlock together, so a failure cannot leave some
  // of them stored without the rest.
  EXPECT_EQ(store->commits, commits + 1);
  EXPECT_EQ(Coins(), before + 120);
  EXPECT_EQ(levels.GetLevelStarsAchieved(*level), 3);
  EXPECT_FLOAT_EQ(levels.GetLevelTime(*level), 80.0f);
  EXPECT_TRUE(levels.IsLevelUnlocked(*next));
}

TEST_F(WinScreen, NextAtOnceStillPaysAndLoadsTheNextLevelBehindTheTransition) {
  Start("easy:1");
  const int before = Coins();
  Win();
  const int reward = Screen().coinsGained;
  NotNow();
  ASSERT_TRUE(Tap("Win/Next"));
  EXPECT_TRUE(ZorSceneLoader::Instance->IsLoading());
  // The loader changes scene 2 s after the call: 1.9 s is just before it, and the further 0.2 s
  // goes just past it.
  world.AdvanceRealTime(1.9);
  // Still the old scene, the win screen still shown, the reward already paid.
  EXPECT_EQ(Screen().showCount, 1);
  EXPECT_EQ(Coins(), before + reward);
  world.AdvanceRealTime(0.2);
  world.AdvanceFrames(1);
  ASSERT_TRUE(GameManager::Instance);
  EXPECT_EQ(GameManager::Instance->currentLevel, Content().FindLevel("easy:2"));
  EXPECT_EQ(Coins(), before + reward);
}

TEST_F(WinScreen, NextAfterTheLastLevelOfAModeStartsItsFirst) {
  // Level numbers start at 1, so the count is also the last level's number.
  Start("easy:" + std::to_string(Content().levels.easyLevels.Count()));
  Win();
  NotNow();
  ASSERT_TRUE(Tap("Win/Next"));
  // The selection moves at the press itself, so there is no need to wait for the load.
  EXPECT_EQ(LevelsManager::Instance->currentSelectedLevel, Content().FindLevel("easy:1"));
}

TEST_F(WinScreen, NextInFreeModePicksAnotherFreeLevel) {
  Start("free:1");
  Win();
  EXPECT_EQ(TextAt("Win/Panel/Level"), "1");
  const LevelsList& free = LevelsManager::Instance->freeLevels;
  ASSERT_GE(free.Count(), 2);
  std::set<int> picked;
  for (int i = 0; i < 40; ++i) {
    // Each press moves the selection to the level it picked, so it is put back to have every draw
    // start from free:1.
    LevelsManager::Instance->currentSelectedLevel = Content().FindLevel("free:1");
    Screen().Button_NextLevelClicked();
    const int at = free.IndexOf(LevelsManager::Instance->currentSelectedLevel);
    EXPECT_GT(at, 0) << "a free level, and never the one just won";
    picked.insert(at);
  }
  // Every other free level comes up (40 draws from at most a handful).
  EXPECT_EQ(picked.size(), static_cast<size_t>(free.Count() - 1));
}

TEST_F(WinScreen, RestartAndHomeLeaveThroughTheLoader) {
  struct Row {
    const char* button;
    const char* scene;
  };
  for (const Row r : {Row{"Win/Restart", "GamePlay"}, Row{"Win/Home", "MainMenu"}}) {
    SCOPED_TRACE(r.button);
    Start("easy:2");
    Win();
    NotNow();
    // Stops the world after the pop-up is dismissed; leaving must set the scale back to 1, or the
    // next scene would begin at a standstill.
    world.time.timeScale = 0.0f;
    // Counted here so that the pop-up's own button press is left out.
    const int presses = Plays("button");
    ASSERT_TRUE(Tap(r.button));
    EXPECT_EQ(world.time.timeScale, 1.0f);
    EXPECT_EQ(Plays("button"), presses + 1);
    world.AdvanceRealTime(2.1);
    EXPECT_EQ(world.ActiveScene(), r.scene);
  }
}

TEST_F(WinScreen, DoublingPaysTheRewardAgainOnlyAfterAWatchedVideo) {
  Start();
  Win();
  NotNow();
  const int reward = Screen().coinsGained;
  world.AdvanceRealTime(1.0);
  // The baseline already includes the ordinary reward, so any later rise comes from the video
  // alone.
  const int paid = Coins();
  VideoReady();
  ads->defaultShow.outcome = ScriptedAdsSdk::ShowOutcome::Skip;
  ASSERT_TRUE(Tap("Win/Panel/DoubleCoins"));
  world.AdvanceRealTime(1.0);
  EXPECT_EQ(Coins(), paid) << "a skipped video pays nothing";
  // The offer stays after a skip, so the player can try again.
  EXPECT_TRUE(Shown("Panel/DoubleCoins"));

  VideoReady();
  ads->defaultShow.outcome = ScriptedAdsSdk::ShowOutcome::Complete;
  ASSERT_TRUE(Tap("Win/Panel/DoubleCoins"));
  // Only a few frames: enough for the stored balance to rise, too few for the top bar to follow.
  world.AdvanceFrames(3);
  EXPECT_EQ(TextAt("Win/Panel/CoinsGained"), std::to_string(2 * reward));
  EXPECT_FALSE(Shown("Panel/DoubleCoins"));
  EXPECT_EQ(Coins(), paid + reward) << "stored as soon as the video was watched";
  EXPECT_EQ(ShownCoins(), paid);
  world.AdvanceRealTime(2.0);
  EXPECT_EQ(ShownCoins(), paid + reward);
  EXPECT_EQ(Coins(), paid + reward);
  // Remains the single reward although the label shows double. With a reward of 100 the label
  // reads 200, and the balance has gained 100 twice.
  EXPECT_EQ(Screen().coinsGained, reward);
}

TEST_F(WinScreen, WithNoVideoReadyTheDoubleButtonIsFaintAndAPressAsksForOne) {
  // Set before Start(), so loads requested while the scene starts fail as well.
  ads->defaultLoad.outcome = ScriptedAdsSdk::Outcome::Fail;
  Start();
  Win();
  NotNow();
  world.AdvanceRealTime(1.0);
  const int paid = Coins();
  const size_t loads = ads->loads.size();
  EXPECT_FLOAT_EQ(Find("Canvas/Win/Panel/DoubleCoins").GetComponent<Image>()->color.a, 0.4f);
  ASSERT_TRUE(Tap("Win/Panel/DoubleCoins"));
  world.AdvanceRealTime(1.0);
  EXPECT_EQ(Coins(), paid);
  EXPECT_TRUE(Shown("Panel/DoubleCoins"));
  // The press requests a new load instead of being ignored, faint as the button is.
  EXPECT_GT(ads->loads.size(), loads);
}

TEST_F(WinScreen, TheFirstWinEverOpensTheRatingPopUpOverItAndLaterOnesDoNot) {
  Start();
  Gm().timer = 80.0f;  // of 90: three stars
  const int before = Coins();
  Win();
  // Not over the stars and the reward: it waits for the last star and the payment.
  for (double step = 0.0; step < 1.6; step += 0.1) {
    world.AdvanceRealTime(0.1);
    ASSERT_EQ(Top(), "Win") << "at " << step;
  }
  for (const Ref<Image>& star : Screen().image_starFill) EXPECT_TRUE(star->Object().ActiveInHierarchy());
  EXPECT_EQ(Coins(), before + Screen().coinsGained) << "paid before the pop-up";
  world.AdvanceRealTime(1.0);
  EXPECT_EQ(Stack().back(), "RatingPopUp");
  EXPECT_TRUE(Find("Canvas/Win").ActiveInHierarchy()) << "a pop-up leaves the win screen shown";
  EXPECT_EQ(store->GetInt("LEVEL_SESSIONS", 0), 1);
  ASSERT_TRUE(Tap("RatingPopUp/Panel/NotNow"));
  EXPECT_EQ(Top(), "Win");
  ASSERT_TRUE(Tap("Win/Restart"));
  world.AdvanceRealTime(2.1);
  world.AdvanceFrames(1);
  world.AdvanceRealTime(4.5);
  Win();
  EXPECT_EQ(Top(), "Win");
  EXPECT_EQ(store->GetInt("LEVEL_SESSIONS", 0), 2);
}

class RatingPopUp : public GamePlayFixture {
 protected:
  Screen_RatingPopUp& PopUp() { return Screen<Screen_RatingPopUp>("RatingPopUp"); }
  // Counts by alpha, since an unlit star is told from a lit one by its colour and not by being
  // hidden.
  int Lit() {
    int n = 0;
    for (auto& s : PopUp().stars) n += s->color.a > 0.5f ? 1 : 0;
    return n;
  }
  void Stars(int n) { ASSERT_TRUE(Tap("RatingPopUp/Panel/Star" + std::to_string(n))); }
};

TEST_F(RatingPopUp, OnlyMoreThanThreeStarsLeadToTheStorePage) {
  Start();
  Win();
  AwaitRating();
  for (int stars : {3, 4, 5}) {
    SCOPED_TRACE(stars);
    // The first pass finds the pop-up opened by the win; Submit closes it, so later passes open it
    // again.
    if (Top() != "RatingPopUp") ZorRateManager::Instance->RateGame();
    const size_t urls = Urls().size();
    PopUp().Button_StarClicked(stars);
    EXPECT_EQ(Lit(), stars);
    ASSERT_TRUE(Tap("RatingPopUp/Panel/Submit"));
    EXPECT_EQ(Top(), "Win");
    // Three stars add no link, four and five add one each.
    EXPECT_EQ(Urls().size(), urls + (stars > 3 ? 1 : 0));
  }
  EXPECT_EQ(Urls().back(), "market://details?id=com.rigrun.game");
}

TEST_F(RatingPopUp, EachShowingStartsUnlitWithNoStarsGiven) {
  Start();
  Win();
  AwaitRating();
  PopUp().Button_StarClicked(4);
  // A lower choice replaces a higher one: two stars go dark again.
  PopUp().Button_StarClicked(2);
  EXPECT_EQ(Lit(), 2);
  EXPECT_EQ(PopUp().starsGiven, 2);
  // Five stars would lead to the store, so if they outlived NotNow the Submit below would open a
  // link.
  PopUp().Button_StarClicked(5);
  ASSERT_TRUE(Tap("RatingPopUp/Panel/NotNow"));
  const size_t urls = Urls().size();
  ZorRateManager::Instance->RateGame();
  EXPECT_EQ(Lit(), 0);
  ASSERT_TRUE(Tap("RatingPopUp/Panel/Submit"));
  EXPECT_EQ(Urls().size(), urls) << "no stars given in this showing";
}

TEST_F(RatingPopUp, TheIdentifierIsPercentEncodedIntoTheStoreLink) {
  Start();
  Win();
  // Left unencoded, the "&" would end the id and begin a second query parameter. Here "&" becomes
  // %26, "=" %3D and the space %20, while the dots stay.
  PopUp().Show("com.rigrun.game&referrer=x y");
  PopUp().Button_StarClicked(5);
  PopUp().Button_SubmitClicked();
  EXPECT_EQ(Urls().back(), "market://details?id=com.rigrun.game%26referrer%3Dx%20y");
}

}  // namespace
}  // namespace rr::test
