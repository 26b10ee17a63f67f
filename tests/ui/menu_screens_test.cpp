// The menu scene through routed taps and the manual clock: bars, the daily reward, main and mode
// select, level select and settings.
#include <gtest/gtest.h>

#include <set>

#include "MenuScene.h"
#include "ads/ZorAdsManager.h"
#include "content/LevelMapPainter.h"
#include "content/LevelTemplateLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Slider.h"
#include "progress/AppDataManager.h"
#include "progress/SaveKeys.h"
#include "services/ZorMusicManager.h"
#include "services/ZorSoundManager.h"
#include "services/ZorVibrationsManager.h"
#include "ui/framework/TopBar.h"
#include "ui/screens/Screen_LevelSelect.h"

namespace rr::test {
namespace {

// Plays the menu scene by tapping objects through their canvas paths and moving real time on by
// hand, then reads texts, visibility, the top screen, the save and the scripted ads, audio and app
// services. Most tests begin with the daily reward already taken, because a waiting one opens
// itself over the main screen; the reward tests leave it waiting. Level lists are replaced before
// the walk to the level select, since its tiles are built when it is shown. For the same reason
// several tests leave a screen and return, or restart the scene, before checking that a change in
// the save has arrived.
const std::string kPages = "Canvas/LevelSelect/PagerSlot/LevelPager/Viewport/Content/";

// --- bars ---

TEST(TopBarText, CoinsReadWithThousandsSeparators) {
  // The rows sit on the edges: 999 and 1000 around the first separator, a negative number whose
  // sign must not count as a digit, and the largest 32-bit int.
  const struct {
    int value;
    const char* text;
  } rows[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1500, "1,500"}, {1234567, "1,234,567"}, {-25000, "-25,000"},
              {2147483647, "2,147,483,647"}};
  for (const auto& r : rows) EXPECT_EQ(TopBar::WithThousands(r.value), r.text);
}

class MenuTest : public MenuScene {};

TEST_F(MenuTest, TheBalanceCountsOverOneSecondOfRealTimeAlsoAtTimeScaleZero) {
  StartWithRewardTaken();
  EXPECT_EQ(TextOf("Canvas/TopBar/Coins/Value"), "500");
  // At time scale zero game time stands still, so the counter can only move if it runs on real
  // time.
  world->time.timeScale = 0.0f;
  AppDataManager::SetCOINS(*world, 1500);
  world->AdvanceRealTime(0.5);
  const std::string halfway = TextOf("Canvas/TopBar/Coins/Value");
  EXPECT_NE(halfway, "500");
  EXPECT_NE(halfway, "1,500") << "counted, not jumped";
  // 0.5 + 0.6 makes 1.1 seconds in all, just past the one-second count, so the text must have
  // reached the exact target.
  world->AdvanceRealTime(0.6);
  EXPECT_EQ(TextOf("Canvas/TopBar/Coins/Value"), "1,500");
}

TEST_F(MenuTest, MainHidesTheBackButtonAndLeavingItBringsItBack) {
  StartWithRewardTaken();
  EXPECT_EQ(Top(), ZorScreenName::Main);
  EXPECT_FALSE(Shown("Canvas/TopBar/Back"));
  EXPECT_EQ(TextOf("Canvas/TopBar/Title"), "Home");
  // Remembers the log's length so that only lines written from this tap onwards are searched for
  // pulses.
  const size_t before = world->log.Lines().size();
  ASSERT_TRUE(Tap("Canvas/Main/Play"));
  EXPECT_TRUE(Shown("Canvas/TopBar/Back"));
  int pulses = 0;
  for (size_t i = before; i < world->log.Lines().size(); ++i)
    pulses += world->log.Lines()[i].text == "Haptic pulse: MediumImpact";
  EXPECT_EQ(pulses, 2) << "the press, then the back button coming back";
  ASSERT_TRUE(Tap("Canvas/TopBar/Back"));
  EXPECT_EQ(Top(), ZorScreenName::Main);
  EXPECT_FALSE(Shown("Canvas/TopBar/Back"));
}

TEST_F(MenuTest, FreeCoinsLookFaintWithoutAVideoAskForOneAndPayOnlyForACompletedOne) {
  // The load outcome is set before the scene starts, so that loads made during start-up fail as
  // well.
  ads->defaultLoad.outcome = ScriptedAdsSdk::Outcome::Fail;
  StartWithRewardTaken();
  world->AdvanceRealTime(2.0);
  const std::string button = "Canvas/TopBar/Coins/FreeCoins";
  EXPECT_EQ(TextOf(button + "/Reward"), "1000");
  UiElement look;
  ASSERT_TRUE(UiLayout::Find(Find(button), kWindow, look));
  EXPECT_FLOAT_EQ(look.alpha, 0.4f) << "no video loaded: drawn at 40 %";
  // No callback may be pending before the tap; otherwise the check after it would not prove that
  // the press asked for the video.
  ASSERT_FALSE(ZorAdsManager::Instance->HasRewardCallback());
  ASSERT_TRUE(Tap(button)) << "still pressable";
  world->AdvanceRealTime(1.0);
  EXPECT_TRUE(ZorAdsManager::Instance->HasRewardCallback()) << "the press asked for a video";
  EXPECT_EQ(AppDataManager::COINS(*world), 500);

  ads->defaultLoad.outcome = ScriptedAdsSdk::Outcome::Fill;
  // The outcomes are used up in order: the first tap's video is skipped, the second one's is
  // completed.
  ads->showScript = {{ScriptedAdsSdk::ShowOutcome::Skip}, {ScriptedAdsSdk::ShowOutcome::Complete}};
  StartWithRewardTaken();
  world->AdvanceRealTime(2.0);
  ASSERT_TRUE(UiLayout::Find(Find(button), kWindow, look));
  EXPECT_FLOAT_EQ(look.alpha, 1.0f) << "a video ready: drawn in full";
  ASSERT_TRUE(Tap(button));
  world->AdvanceRealTime(2.0);
  EXPECT_EQ(AppDataManager::COINS(*world), 500) << "a skipped video pays nothing";
  ASSERT_TRUE(Tap(button));
  world->AdvanceRealTime(2.0);
  // 500 + 1000, the amount written on the button, and added once although two videos were shown.
  EXPECT_EQ(AppDataManager::COINS(*world), 1500);
  EXPECT_EQ(TextOf("Canvas/TopBar/Coins/Value"), "1,500");
}

TEST_F(MenuTest, BothBarsOpenSettingsAndMoreGamesSearchesThePublisherSafely) {
  StartWithRewardTaken();
  ASSERT_TRUE(Tap("Canvas/BottomBar/Settings"));
  EXPECT_EQ(Top(), ZorScreenName::Settings);
  ASSERT_TRUE(Tap("Canvas/TopBar/Back"));
  ASSERT_TRUE(Tap("Canvas/TopBar/Settings"));
  EXPECT_EQ(Top(), ZorScreenName::Settings);
  ASSERT_TRUE(Tap("Canvas/TopBar/Settings"));
  // The two entries are the main screen and the settings; a second opening would have made three.
  EXPECT_EQ(Gui().NavPanel().size(), 2u) << "already on top: opened once";

  ASSERT_TRUE(Tap("Canvas/BottomBar/MoreGames"));
  ASSERT_FALSE(app->OpenedUrls().empty());
  EXPECT_EQ(app->OpenedUrls().back(), "market://search?q=pub:RigRun%20Games");
}

// --- daily reward ---

TEST_F(MenuTest, AWaitingRewardOpensItselfClaimsOnceAndPaysTheDaysAmount) {
  EXPECT_EQ(Top(), ZorScreenName::Main);
  world->AdvanceRealTime(0.4);
  EXPECT_EQ(Top(), ZorScreenName::Main) << "not before half a second";
  // 0.4 + 0.2 puts the clock at 0.6 seconds, so the two checks bracket the half-second delay.
  world->AdvanceRealTime(0.2);
  ASSERT_EQ(Top(), ZorScreenName::DailyReward);
  EXPECT_TRUE(Shown("Canvas/Main")) << "a pop-up over the main screen";
  EXPECT_EQ(TextOf("Canvas/DailyReward/Panel/Day1/Status"), "Today");

  // The count is taken before the claim, so the check asks for one more play whatever was played
  // earlier.
  const int plays = audio->PlayCount("rewarded");
  ASSERT_TRUE(Tap("Canvas/DailyReward/Panel/Claim"));
  EXPECT_TRUE(Shown("Canvas/DailyReward/Panel/RewardPanel"));
  EXPECT_EQ(TextOf("Canvas/DailyReward/Panel/RewardPanel/Text"), "You got 100 coins!");
  EXPECT_EQ(audio->PlayCount("rewarded"), plays + 1);
  // 500 + 100: the balance changes with the claim itself, before COLLECT is pressed.
  EXPECT_EQ(AppDataManager::COINS(*world), 600);
  // The coins appear one after another.
  EXPECT_FALSE(Shown("Canvas/DailyReward/Panel/RewardPanel/Coin8"));
  world->AdvanceRealTime(1.0);
  EXPECT_TRUE(Shown("Canvas/DailyReward/Panel/RewardPanel/Coin8"));

  ASSERT_TRUE(Tap("Canvas/DailyReward/Panel/RewardPanel/Collect"));
  EXPECT_EQ(Top(), ZorScreenName::Main);
  // Back again the same day, by the button and after a restart: nothing more to claim.
  ASSERT_TRUE(Tap("Canvas/TopBar/DailyReward"));
  EXPECT_EQ(TextOf("Canvas/DailyReward/Panel/Day1/Status"), "Claimed");
  EXPECT_EQ(TextOf("Canvas/DailyReward/Panel/Day2/Status"), "Tomorrow");
  // The tap's result is ignored on purpose: the button may refuse the press or do nothing with it,
  // as long as the balance read after the restart is still 600.
  Tap("Canvas/DailyReward/Panel/Claim");
  Start();
  world->AdvanceRealTime(1.0);
  EXPECT_EQ(Top(), ZorScreenName::Main);
  EXPECT_EQ(AppDataManager::COINS(*world), 600);
}

TEST_F(MenuTest, TheNextDayPaysTheNextAmountAndTheClockSetBackPaysNothing) {
  // Writes a save whose last claim was yesterday. The next day is stored counting from zero, so 2
  // means the third day, which pays 300: 500 + 300 = 800.
  store->SetInt("DAILY_REWARD_LAST_CLAIM", clock->Today().DayNumber() - 1);
  store->SetInt("DAILY_REWARD_NEXT_DAY", 2);
  Start();
  world->AdvanceRealTime(0.6);
  ASSERT_EQ(Top(), ZorScreenName::DailyReward);
  ASSERT_TRUE(Tap("Canvas/DailyReward/Panel/Claim"));
  EXPECT_EQ(TextOf("Canvas/DailyReward/Panel/RewardPanel/Text"), "You got 300 coins!") << "day 3 of the content";
  EXPECT_EQ(AppDataManager::COINS(*world), 800);

  // Today now lies three days before the stored claim. Such a claim date in the future must
  // neither open the pop-up nor pay when CLAIM is pressed.
  clock->AddDays(-3);
  Start();
  world->AdvanceRealTime(1.0);
  EXPECT_EQ(Top(), ZorScreenName::Main);
  ASSERT_TRUE(Tap("Canvas/TopBar/DailyReward"));
  Tap("Canvas/DailyReward/Panel/Claim");
  EXPECT_EQ(AppDataManager::COINS(*world), 800);
  EXPECT_FALSE(Shown("Canvas/DailyReward/Panel/RewardPanel"));
  Key(Key::Escape);
  EXPECT_EQ(Top(), ZorScreenName::Main) << "Escape closes the pop-up";
}

// --- main and mode select ---

TEST_F(MenuTest, PlayLeadsThroughTheGarageToTheModeSelectWhichRemembersTheChoiceAcrossRuns) {
  StartWithRewardTaken();
  ASSERT_TRUE(Tap("Canvas/Main/Play"));
  ASSERT_EQ(Top(), ZorScreenName::Garage);
  ASSERT_TRUE(Tap("Canvas/Garage/Next"));
  ASSERT_EQ(Top(), ZorScreenName::ModeSelect);
  EXPECT_TRUE(Shown("Canvas/ModeSelect/Easy/Highlight")) << "first run: easy";
  EXPECT_FALSE(Shown("Canvas/ModeSelect/Hard/Highlight"));
  EXPECT_EQ(AppDataManager::Instance->currentGameMode, LevelType::EASY);

  ASSERT_TRUE(Tap("Canvas/ModeSelect/Hard"));
  // The tile only selects; it takes Continue to leave this screen.
  EXPECT_EQ(Top(), ZorScreenName::ModeSelect) << "choosing opens nothing";
  EXPECT_TRUE(Shown("Canvas/ModeSelect/Hard/Highlight"));
  EXPECT_FALSE(Shown("Canvas/ModeSelect/Easy/Highlight"));
  // The choice is written under two keys with different contents: the level type's enum value
  // here, and the number 2 in the one below.
  EXPECT_EQ(store->GetInt("CURRENT_LEVELTYPE", -1), static_cast<int>(LevelType::HARD));
  EXPECT_EQ(store->GetInt("CurrentMode", -1), 2);

  // A fresh start of the scene, so the highlighted tile and the current mode must come from the
  // save.
  StartWithRewardTaken();
  ASSERT_TRUE(Tap("Canvas/Main/Play"));
  ASSERT_TRUE(Tap("Canvas/Garage/Next"));
  EXPECT_TRUE(Shown("Canvas/ModeSelect/Hard/Highlight"));
  EXPECT_EQ(AppDataManager::Instance->currentGameMode, LevelType::HARD);
  ASSERT_TRUE(Tap("Canvas/ModeSelect/Continue"));
  EXPECT_EQ(Top(), ZorScreenName::LevelSelect);
  EXPECT_EQ(TextOf("Canvas/TopBar/Title"), "EXPERT MODE");
}

TEST_F(MenuTest, FreeModeGoesStraightIntoAFreeLevel) {
  StartWithRewardTaken();
  Tap("Canvas/Main/Play");
  Tap("Canvas/Garage/Next");
  Tap("Canvas/ModeSelect/Free");
  ASSERT_TRUE(Tap("Canvas/ModeSelect/Continue"));
  // Right after the press the mode select is still on top, since the scene changes only once the
  // transition has passed. A level select opened in between would show up here.
  EXPECT_EQ(Top(), ZorScreenName::ModeSelect) << "never the level select";
  PassTransition();
  EXPECT_EQ(world->ActiveScene(), "GamePlay");
  ASSERT_TRUE(Levels().currentSelectedLevel);
  EXPECT_EQ(Levels().currentSelectedLevel->type, LevelType::FREE);
}

TEST_F(MenuTest, TheCoinsButtonIsADevelopersOnlyAndQuitQuitsAtOnce) {
  StartWithRewardTaken();
  EXPECT_FALSE(Has("Canvas/Main/AddCoins"));
  GameManager::developerMode = true;
  // The flag is set first and the menu started again, because the button is either created with
  // the menu or absent from it.
  StartWithRewardTaken();
  ASSERT_TRUE(Tap("Canvas/Main/AddCoins"));
  // 500 + 100000 for one press.
  EXPECT_EQ(AppDataManager::COINS(*world), 100500);

  ASSERT_TRUE(Tap("Canvas/Main/CrossPromo"));
  EXPECT_EQ(app->OpenedUrls().back(), "market://details?id=" + content->settings.promotedAppIdentifier);
  // Checked before the tap, so the request seen afterwards can only come from the Quit button.
  EXPECT_FALSE(app->QuitWasRequested());
  ASSERT_TRUE(Tap("Canvas/Main/Quit"));
  EXPECT_TRUE(app->QuitWasRequested());
  EXPECT_EQ(Top(), ZorScreenName::Main) << "nothing asked first";
}

TEST_F(MenuTest, APageInABrowserHasNoQuitButton) {
  // A page is left by closing its tab; everything else of the menu stays.
  for (PlatformKind kind : {PlatformKind::Desktop, PlatformKind::Browser}) {
    StartWithRewardTaken();
    app->platform = kind;
    // The platform is changed on the running app, so the menu has to be loaded again to be built
    // for it.
    world->LoadScene("MainMenu");
    world->AdvanceFrames(2);
    EXPECT_EQ(Has("Canvas/Main/Quit"), kind != PlatformKind::Browser) << static_cast<int>(kind);
    EXPECT_TRUE(Has("Canvas/Main/Play"));
    EXPECT_TRUE(Has("Canvas/Main/CrossPromo"));
  }
}

// --- level select ---

class LevelSelectTest : public MenuScene {
 protected:
  // Replaces the easy list with the given number of plain levels before the level select is
  // reached. Only the easy list is replaced: opened with another mode, the screen shows that
  // mode's levels from the content.
  void Open(int easyCount, LevelType mode = LevelType::EASY) {
    StartWithRewardTaken();
    LevelsList list;
    for (int i = 0; i < easyCount; ++i) list.Add(Level{LevelType::EASY, 100.0f + i, {}});
    Levels().easyLevels = list;
    // An empty list has no first level to unlock, hence the check on the count.
    if (easyCount > 0) Levels().UnlockLevel(*Levels().easyLevels.At(0));
    Through(mode);
  }
  // From the main screen through the garage and the mode select to the level select.
  void Through(LevelType mode) {
    // Puts the mode into the save instead of tapping its tile; the mode select takes its choice
    // from there, so Continue goes on with it. The store must be written before the walk reaches
    // that screen.
    store->SetInt("CURRENT_LEVELTYPE", static_cast<int>(mode));
    Tap("Canvas/Main/Play");
    Tap("Canvas/Garage/Next");
    ASSERT_TRUE(Tap("Canvas/ModeSelect/Continue"));
    ASSERT_EQ(Top(), ZorScreenName::LevelSelect);
  }
  // Page names count from 1 while tiles keep their zero-based index in the whole list: index 11
  // gives 11 / 5 + 1 = 3, so "Page - 3/11".
  static std::string Tile(int index) {
    return kPages + "Page - " + std::to_string(index / 5 + 1) + "/" + std::to_string(index);
  }
  // The sprite of a tile's picture, "" when the picture is hidden.
  std::string PictureOf(int index) {
    SceneObject& picture = Find(Tile(index) + "/Image_Picture");
    return picture.ActiveInHierarchy() ? picture.GetComponent<Image>()->sprite : std::string();
  }
  std::vector<size_t> PageSizes() {
    std::vector<size_t> sizes;
    // The constant ends in a slash for joining with children; it is cut off here to find the
    // container itself. If there is none, the result is an empty list, the same as for no pages.
    SceneObject* content = world->Find(kPages.substr(0, kPages.size() - 1));
    if (!content) return sizes;
    for (auto& page : content->Children()) sizes.push_back(page->ChildCount());
    return sizes;
  }
};

TEST_F(LevelSelectTest, PagesHoldFiveLevelsEach) {
  // 12 leaves a partly filled last page, 10 must not add an empty third one, and 0 must give no
  // page at all.
  const struct {
    int levels;
    std::vector<size_t> pages;
  } rows[] = {{12, {5, 5, 2}}, {10, {5, 5}}, {0, {}}, {1, {1}}};
  for (const auto& r : rows) {
    Open(r.levels);
    EXPECT_EQ(PageSizes(), r.pages) << r.levels << " levels";
  }
  // The last row left a single level, so twelve are set up again for the texts below.
  Open(12);
  EXPECT_EQ(TextOf(kPages + "Page - 3/11/Text_LevelNumber"), "12");
  EXPECT_EQ(TextOf(kPages + "Page - 1/0/Text_LevelNumber"), "1");
  // One level is unlocked out of twelve; locked ones count only in the total.
  EXPECT_EQ(TextOf("Canvas/LevelSelect/Progress"), "( 1 / 12 )");
  // One title, in the top bar, naming the mode.
  EXPECT_EQ(TextOf("Canvas/TopBar/Title"), "LEVEL SELECTION");
  EXPECT_FALSE(Has("Canvas/LevelSelect/Category"));
}

TEST_F(LevelSelectTest, LocksStarsAndTheProgressFollowTheSave) {
  Open(12);
  LevelsList& easy = Levels().easyLevels;
  // The first level gets two stars and the second is unlocked, so indexes 0, 1 and 2 show the
  // three states: completed, open without stars, and locked.
  Levels().SetLevelStarsAchieved(*easy.At(0), 2);
  Levels().UnlockAndSetNextLevel(*easy.At(0));
  // Shown again (back from the screen above): rebuilt from the save.
  Tap("Canvas/TopBar/Settings");
  Tap("Canvas/Settings/Panel/Close");
  ASSERT_EQ(Top(), ZorScreenName::LevelSelect);
  EXPECT_TRUE(Shown(kPages + "Page - 1/0/Star1"));
  EXPECT_TRUE(Shown(kPages + "Page - 1/0/Star2"));
  EXPECT_FALSE(Shown(kPages + "Page - 1/0/Star3"));
  EXPECT_FALSE(Shown(kPages + "Page - 1/1/Star1")) << "never completed";
  EXPECT_FALSE(Shown(kPages + "Page - 1/1/Image_Lock"));
  EXPECT_TRUE(Shown(kPages + "Page - 1/2/Image_Lock"));
  EXPECT_EQ(TextOf("Canvas/LevelSelect/Progress"), "( 2 / 12 )");

  EXPECT_FALSE(Tap(kPages + "Page - 1/2")) << "a locked level cannot be tapped";
  // Gives a wrongly started level the time to load; still being in the menu then proves that the
  // tap had no effect.
  PassTransition();
  EXPECT_EQ(world->ActiveScene(), "MainMenu");
  ASSERT_TRUE(Tap(kPages + "Page - 1/1"));
  PassTransition();
  EXPECT_EQ(world->ActiveScene(), "GamePlay");
  EXPECT_EQ(Levels().currentSelectedLevel, easy.At(1));
}

TEST_F(LevelSelectTest, LetsGoStartsTheNextLevelOfTheMode) {
  // The count fills only the easy list, while the level select opens on the hard one. A button
  // that took its level from the wrong mode would fail the comparison with hard.At(1).
  Open(3, LevelType::HARD);
  LevelsList& hard = Levels().hardLevels;
  Levels().UnlockAndSetNextLevel(*hard.At(0));
  ASSERT_TRUE(Tap("Canvas/LevelSelect/LetsGo"));
  PassTransition();
  EXPECT_EQ(world->ActiveScene(), "GamePlay");
  EXPECT_EQ(Levels().currentSelectedLevel, hard.At(1));
  EXPECT_EQ(audio->PlayCount("lets_go"), 1);
}

TEST_F(LevelSelectTest, EachLevelShowsTheNameOfItsFileAndItsOwnPicturePaintedWhenFirstDrawn) {
  for (LevelType mode : {LevelType::EASY, LevelType::HARD}) {
    SCOPED_TRACE(static_cast<int>(mode));
    StartWithRewardTaken();
    Through(mode);
    const LevelsList& list = mode == LevelType::EASY ? Levels().easyLevels : Levels().hardLevels;
    ASSERT_GT(list.Count(), 0);
    GeneratedSprites& sprites = *app->generatedSprites;
    // Nothing drew the screen yet (headless): no picture was painted for it.
    EXPECT_EQ(sprites.Painted(), 0);
    auto* view = Find("Canvas/LevelSelect/PagerSlot/LevelPager").GetComponent<PagedScrollView>();
    ASSERT_NE(view, nullptr);
    std::set<std::string> seen;
    for (int i = 0; i < list.Count(); ++i) {
      SCOPED_TRACE(i);
      view->GoToPage(i / 5);  // a page's pictures show once it is turned to
      const Level& level = *list.At(i);
      // Reads the file independently of the level list, so the name, description and picture are
      // each compared with their source.
      const LevelLayout file = LevelTemplateLoader::ReadLayout(content->Root(), level.levelFile);
      ASSERT_FALSE(file.name.empty());
      EXPECT_EQ(TextOf(Tile(i) + "/Text_LevelName"), file.name);
      EXPECT_EQ(level.description, file.description);
      const std::string sprite = PictureOf(i);
      ASSERT_FALSE(sprite.empty()) << "the picture is shown";
      // The insert reports false for a sprite name already in the set, which would mean that two
      // levels share a picture.
      EXPECT_TRUE(seen.insert(sprite).second) << "each level has its own picture";
      // Asking for the pixels is what triggers the painting, in place of the renderer that a
      // headless run lacks.
      const PixelImage* pixels = sprites.Pixels(sprite);
      ASSERT_NE(pixels, nullptr) << sprites.Error(sprite);
      EXPECT_EQ(pixels->width, 336);
      EXPECT_EQ(pixels->height, 224);
      // It is the level's own picture: the painter's, of the level file.
      EXPECT_EQ(pixels->rgba, LevelMapPainter::PaintFitted(file, 336, 224).rgba);
    }
    // Taken once all pictures of this mode are painted; asking for each again after the reopening
    // must leave the number unchanged.
    const int painted = sprites.Painted();
    // Shown again: the same pictures, not painted anew.
    Tap("Canvas/TopBar/Settings");
    Tap("Canvas/Settings/Panel/Close");
    ASSERT_EQ(Top(), ZorScreenName::LevelSelect);
    // Looked up anew because the level select is rebuilt when shown again, and the earlier pointer
    // may no longer belong to it.
    view = Find("Canvas/LevelSelect/PagerSlot/LevelPager").GetComponent<PagedScrollView>();
    for (int i = 0; i < list.Count(); ++i) {
      view->GoToPage(i / 5);
      sprites.Pixels(PictureOf(i));
    }
    EXPECT_EQ(sprites.Painted(), painted);
  }
}

TEST_F(LevelSelectTest, PicturesShowOnTheCurrentPageAndItsNeighboursAndFollowThePages) {
  StartWithRewardTaken();
  const LevelLayout layout = LevelTemplateLoader::ReadLayout(content->Root(), "content/levels/easy_1.json");
  LevelsList list;
  // Seventeen levels make four pages of 5, 5, 5 and 2, enough for a page in the middle with a
  // neighbour on either side.
  for (int i = 0; i < 17; ++i) {
    Level level{LevelType::EASY, 100.0f, {}};
    level.levelFile = "content/levels/card_" + std::to_string(i) + ".json";
    // The layout is captured by value, so each level's painter keeps its own copy and does not
    // depend on this test's local variable.
    level.picture = [layout](int w, int h) { return LevelMapPainter::PaintFitted(layout, w, h); };
    list.Add(std::move(level));
  }
  Levels().easyLevels = list;
  Levels().UnlockLevel(*list.At(0));
  Through(LevelType::EASY);
  // Lists the pages, counted from 0, that have at least one picture showing. Indexes rise through
  // the loop, so comparing with the last entry is enough to name each page once.
  auto shown = [&] {
    std::vector<int> pages;
    for (int i = 0; i < list.Count(); ++i)
      if (!PictureOf(i).empty() && (pages.empty() || pages.back() != i / 5)) pages.push_back(i / 5);
    return pages;
  };
  EXPECT_EQ(shown(), (std::vector<int>{0, 1}));
  auto* view = Find("Canvas/LevelSelect/PagerSlot/LevelPager").GetComponent<PagedScrollView>();
  ASSERT_NE(view, nullptr);
  // Turning to page 2 reveals it and its neighbours 1 and 3. Page 0 was revealed at the start,
  // which gives all four.
  view->GoToPage(2);
  world->AdvanceRealTime(1.0);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3})) << "revealed pages stay revealed";
  EXPECT_EQ(app->generatedSprites->Painted(), 0) << "shown is not painted: the renderer paints what it draws";
  // Shown again, the view starts on the first page.
  Tap("Canvas/TopBar/Settings");
  Tap("Canvas/Settings/Panel/Close");
  EXPECT_EQ(shown(), (std::vector<int>{0, 1}));
}

TEST_F(LevelSelectTest, ALevelWithoutAPictureOrWhoseFileIsGoneGetsAPlainTileAndStillStarts) {
  StartWithRewardTaken();
  const std::filesystem::path root = content->Root();
  LevelsList list;
  list.Add(Level{LevelType::EASY, 100.0f, {}});  // made in code: no file, no picture
  Level gone{LevelType::EASY, 100.0f, {}};
  gone.levelFile = "content/levels/gone.json";
  gone.name = "Gone";
  // Reading is put off until the picture is painted, so the missing file cannot disturb the
  // building of the list or the tile.
  gone.picture = [root](int w, int h) {
    return LevelMapPainter::PaintFitted(LevelTemplateLoader::ReadLayout(root, "content/levels/gone.json"), w, h);
  };
  list.Add(std::move(gone));
  Levels().easyLevels = list;
  Levels().UnlockLevel(*list.At(0));
  // The second level is unlocked directly, since a locked tile would refuse the tap at the end of
  // the test.
  Levels().UnlockLevel(*list.At(1));
  Through(LevelType::EASY);

  EXPECT_EQ(PictureOf(0), "") << "no picture: the plain tile";
  EXPECT_EQ(TextOf(Tile(0) + "/Text_LevelName"), "");
  EXPECT_EQ(TextOf(Tile(0) + "/Text_LevelNumber"), "1");
  const std::string sprite = PictureOf(1);
  // The sprite has a name although its file is missing, because naming it does not read the file;
  // the failure appears only when the pixels are asked for.
  ASSERT_FALSE(sprite.empty());
  // Drawn, it paints nothing (the renderer leaves the place empty) and says why.
  EXPECT_EQ(app->generatedSprites->Pixels(sprite), nullptr);
  EXPECT_NE(app->generatedSprites->Error(sprite).find("gone.json"), std::string::npos)
      << app->generatedSprites->Error(sprite);
  EXPECT_EQ(TextOf(Tile(1) + "/Text_LevelName"), "Gone");
  ASSERT_TRUE(Tap(Tile(1)));
  PassTransition();
  EXPECT_EQ(world->ActiveScene(), "GamePlay");
  EXPECT_EQ(Levels().currentSelectedLevel, list.At(1));
}

// --- settings ---

class SettingsTest : public MenuScene {
 protected:
  // The base class must set up the world first. If an assertion here fails, the test body is not
  // run, so each test can rely on the settings being on top.
  void SetUp() override {
    MenuScene::SetUp();
    StartWithRewardTaken();
    ASSERT_TRUE(Tap("Canvas/TopBar/Settings"));
    ASSERT_EQ(Top(), ZorScreenName::Settings);
  }
  const std::string panel = "Canvas/Settings/Panel/";
};

TEST_F(SettingsTest, StepsStopAtTheEndsAndThePercentagesFollow) {
  // One press moves the volume by 0.1 and stops at the ends: from 0.95 the first Plus would give
  // 1.05 and is held at 1.0, and the second changes nothing. The row without presses checks only
  // the text, where 5 is padded to "05%".
  const struct {
    const char* row;
    float start;
    const char* button;
    int presses;
    float volume;
    const char* percent;
  } rows[] = {
      {"Sound", 1.0f, "Plus", 1, 1.0f, "100%"},  {"Music", 0.0f, "Minus", 1, 0.0f, "00%"},
      {"Sound", 0.5f, "Minus", 1, 0.4f, "40%"},  {"Music", 0.05f, "Plus", 0, 0.05f, "05%"},
      {"Music", 0.95f, "Plus", 2, 1.0f, "100%"},
  };
  for (const auto& r : rows) {
    const bool sound = std::string(r.row) == "Sound";
    if (sound) ZorSoundManager::Instance->SetSOUND_VOLUME(r.start);
    else ZorMusicManager::Instance->SetMUSIC_VOLUME(r.start);
    // The volume was set past the screen, so it is left and opened again to pick up the starting
    // value before the buttons are pressed.
    Tap("Canvas/TopBar/Back");
    Tap("Canvas/TopBar/Settings");
    for (int i = 0; i < r.presses; ++i) ASSERT_TRUE(Tap(panel + r.row + "/" + r.button));
    const float v = sound ? ZorSoundManager::Instance->SOUND_VOLUME() : ZorMusicManager::Instance->MUSIC_VOLUME();
    // Steps of 0.1 are not exact in floating point, so the volume is compared with a small
    // tolerance.
    EXPECT_NEAR(v, r.volume, 1e-4f) << r.row << " " << r.button;
    EXPECT_EQ(TextOf(panel + r.row + "/Percent"), r.percent) << r.row << " " << r.button;
  }
}

TEST_F(SettingsTest, DraggingTheMusicSliderToZeroLeavesTheSoundIconAlone) {
  Slider& music = *Find(panel + "Music/Track/Slider").GetComponent<Slider>();
  // Sets the slider's value directly; its change handler must carry it to the music manager and
  // the percentage text. The sound icon is checked before the sound slider is touched, so a mix-up
  // of the two rows shows.
  music.SetValue(0.0f);
  EXPECT_EQ(ZorMusicManager::Instance->MUSIC_VOLUME(), 0.0f);
  EXPECT_EQ(TextOf(panel + "Music/Percent"), "00%");
  EXPECT_EQ(Find(panel + "Sound/Icon").GetComponent<Image>()->sprite, "ui/sound-on");
  Find(panel + "Sound/Track/Slider").GetComponent<Slider>()->SetValue(0.0f);
  EXPECT_EQ(Find(panel + "Sound/Icon").GetComponent<Image>()->sprite, "ui/sound-off");
  EXPECT_EQ(store->GetFloat(SaveKeys::SOUND_VOLUME, -1.0f), 0.0f);
}

TEST_F(SettingsTest, HapticsToggleBackAndControlsAndPrivacyAndClose) {
  const bool first = ZorVibrationsManager::Instance->IsVibrationEnabled();
  // The button named after the present state is the one to press, and pressing it switches to the
  // other state. Choosing by the first reading lets the test work from either setting.
  ASSERT_TRUE(Tap(panel + (first ? "Vibration/On" : "Vibration/Off")));
  EXPECT_NE(ZorVibrationsManager::Instance->IsVibrationEnabled(), first);
  ASSERT_TRUE(Tap(panel + (first ? "Vibration/Off" : "Vibration/On")));
  EXPECT_EQ(ZorVibrationsManager::Instance->IsVibrationEnabled(), first);

  ASSERT_TRUE(Tap(panel + "Controls/Tilt"));
  EXPECT_EQ(store->GetInt("CURRENT_CONTROLS", -1), 3);
  EXPECT_TRUE(Shown(panel + "Controls/Tilt/Highlight"));
  // The highlights exclude each other: choosing tilt must leave the steering one off.
  EXPECT_FALSE(Shown(panel + "Controls/Steering/Highlight"));

  ASSERT_TRUE(Tap(panel + "Privacy"));
  EXPECT_EQ(app->OpenedUrls().back(), content->settings.privacyPageUrl);
  ASSERT_TRUE(Tap(panel + "Close"));
  EXPECT_EQ(Top(), ZorScreenName::Main);
}

}  // namespace
}  // namespace rr::test
