// Level progress: unlocks in order, the next level of each mode, the saved key spelling and the
// fall-backs for stored indices that lie outside their list.
#include <climits>
#include <set>

#include "progress/ProgressFixture.h"

namespace rr::test {
namespace {

// Drives a LevelsManager holding three easy, three hard and two free levels, and checks it in both
// directions: calls on the manager are read back as saved keys, and values planted in the store
// are read back through the manager. The fixture builds the manager and runs one frame before each
// test body, so the start-up writes are already in the store. Tests that need other list sizes, a
// testing set-up or scene loads use the LevelsSetUp alias and build their manager themselves.
class Levels : public ProgressFixture {
 protected:
  Levels() : m(MakeLevels()) { world.Frame(0.016f); }  // OnStart runs in the first frame
  LevelRef Easy(int i) const { return m.easyLevels.At(i); }
  LevelRef Hard(int i) const { return m.hardLevels.At(i); }
  LevelRef Free(int i) const { return m.freeLevels.At(i); }
  LevelsManager& m;
};

TEST_F(Levels, FreshInstallUnlocksOnlyTheFirstLevelOfEachModeAndStartsThere) {
  std::vector<bool> easy, hard;
  for (int i = 0; i < 3; ++i) {
    easy.push_back(m.IsLevelUnlocked(*Easy(i)));
    hard.push_back(m.IsLevelUnlocked(*Hard(i)));
  }
  EXPECT_EQ(easy, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(hard, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(m.GetNextLevel(LevelType::EASY), Easy(0));
  EXPECT_EQ(m.GetNextLevel(LevelType::HARD), Hard(0));
  EXPECT_EQ(m.GetLevelStarsAchieved(*Easy(0)), 0);
  EXPECT_EQ(m.GetLevelTime(*Easy(0)), 0.0f);
}

// LevelCompleted takes no argument: it works on currentSelectedLevel, and that level's type picks
// the mode whose keys change. Finishing easy 0 sets the flag and next index of easy 1, while hard
// stays at 0.
TEST_F(Levels, CompletingALevelUnlocksTheNextAndMakesItTheNextOfItsModeOnly) {
  m.currentSelectedLevel = Easy(0);
  m.LevelCompleted();
  EXPECT_TRUE(m.IsLevelUnlocked(*Easy(1)));
  EXPECT_FALSE(m.IsLevelUnlocked(*Easy(2)));
  EXPECT_EQ(m.GetNextLevel(LevelType::EASY), Easy(1));
  EXPECT_FALSE(m.IsLevelUnlocked(*Hard(1)));
  EXPECT_EQ(m.GetNextLevel(LevelType::HARD), Hard(0));
}

TEST_F(Levels, TheNextLevelFollowsTheLevelJustCompletedAndWrapsAfterTheLast) {
  // Complete the whole hard list in order, then replay the first.
  for (int i = 0; i < 3; ++i) m.UnlockAndSetNextLevel(*Hard(i));
  // The saved next index wraps and the unlock index does not. Completing index 2 of 3 stores 0 as
  // the next level but still sets the flag for index 3.
  EXPECT_EQ(Int("NextHARDLevel"), 0) << "after the last level the first is next";
  EXPECT_EQ(m.GetNextLevel(LevelType::HARD), Hard(0));
  EXPECT_EQ(Int("HARDLevel3Unlocked"), 1) << "the past-the-end flag is written and never read";

  // The next level is the one after the level just completed, not the furthest one reached, so 0
  // leads to 1 although all three are unlocked.
  m.UnlockAndSetNextLevel(*Hard(0));
  EXPECT_EQ(m.GetNextLevel(LevelType::HARD), Hard(1)) << "replaying moves the next level back";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(m.IsLevelUnlocked(*Hard(i))) << "unlocks are never cleared";
}

TEST_F(Levels, ProgressIsSavedUnderTheComposedKeys) {
  m.UnlockLevel(*Easy(2));
  m.SetLevelStarsAchieved(*Hard(1), 3);
  m.SetLevelTime(*Easy(1), 42.5f);
  m.UnlockAndSetNextLevel(*Hard(0));
  EXPECT_EQ(Int("EASYLevel2Unlocked"), 1);
  EXPECT_EQ(Int("HARDLevel1StarsAchieved"), 3);
  // The fallback of -1 tells a missing key apart from a stored time.
  EXPECT_EQ(store->GetFloat("EASYLevel1TimeCompleted", -1.0f), 42.5f);
  EXPECT_EQ(Int("NextHARDLevel"), 1);
}

TEST_F(Levels, OnlyAStoredOneCountsAsUnlocked) {
  for (int stored : {0, 2, -1, 100}) {
    store->SetInt("EASYLevel1Unlocked", stored);
    EXPECT_FALSE(m.IsLevelUnlocked(*Easy(1))) << stored;
  }
  store->SetFloat("EASYLevel1Unlocked", 1.0f);
  EXPECT_FALSE(m.IsLevelUnlocked(*Easy(1))) << "a float 1 is not the int flag";
}

// The range check happens on reading, so a save made with a longer list still yields a level. With
// three levels, 3 is the first index past the end and 2 the last good one.
TEST_F(Levels, AStoredNextIndexOutsideTheListGivesTheFirstLevel) {
  for (int stored : {-1, 3, 1000, INT_MIN}) {
    store->SetInt("NextEASYLevel", stored);
    EXPECT_EQ(m.GetNextLevel(LevelType::EASY), Easy(0)) << stored;
  }
  store->SetInt("NextEASYLevel", 2);
  EXPECT_EQ(m.GetNextLevel(LevelType::EASY), Easy(2));
}

TEST_F(Levels, FreeLevelsShareIndexZeroAndHaveNoNextLevel) {
  EXPECT_EQ(m.GetLevelIndex(*Free(1)), 0);
  EXPECT_EQ(m.GetNextLevel(LevelType::FREE), nullptr);
  EXPECT_EQ(m.GetNextLevel(static_cast<LevelType>(7)), nullptr);

  m.SetLevelStarsAchieved(*Free(1), 2);
  EXPECT_EQ(m.GetLevelStarsAchieved(*Free(0)), 2) << "every free level reads FREELevel0";
  m.currentSelectedLevel = Free(1);
  // Free(1) sits at position 1 of its list but counts as index 0, so completing it writes the flag
  // and next index for 1. GetNextLevel still answers null for free levels, whatever is stored
  // there.
  m.LevelCompleted();
  EXPECT_EQ(Int("FREELevel1Unlocked"), 1);
  EXPECT_EQ(Int("NextFREELevel"), 1);
}

TEST_F(Levels, TheIndexComesFromTheListOfTheLevelsOwnType) {
  struct Row {
    LevelRef level;
    int index;
  };
  Level stranger{LevelType::EASY, 50.0f, {}};
  // An easy-typed entry put in the hard list is looked up in the easy list, where it is absent.
  LevelRef misfiled = m.hardLevels.Add(Level{LevelType::EASY, 60.0f, {}});
  const Row rows[] = {{Easy(2), 2}, {Hard(1), 1}, {Free(1), 0}, {misfiled, -1}};
  for (const Row& r : rows) EXPECT_EQ(m.GetLevelIndex(*r.level), r.index);
  EXPECT_EQ(m.GetLevelIndex(stranger), -1);
  // The hard list does hold the misfiled level, behind its three regular ones, so the -1 above
  // comes from its type and not from a failed add.
  EXPECT_EQ(m.hardLevels.IndexOf(misfiled), 3);
}

TEST_F(Levels, CompletingWithNoSelectedLevelWritesNothing) {
  // Counted after the fixture's frame, so keys written at start-up do not blur the comparison.
  const size_t before = store->Size();
  m.currentSelectedLevel = nullptr;
  m.LevelCompleted();
  EXPECT_EQ(store->Size(), before);
}

TEST_F(Levels, RandomFreeLevelsComeFromTheFreeListAndReachEveryEntry) {
  std::set<const Level*> seen;
  // With two entries drawn evenly, 200 draws would miss one of them with a chance of about 2 to
  // the power of -199, so the test does not depend on the seed.
  for (int i = 0; i < 200; ++i) {
    LevelRef l = m.GetRandomFreeLevel();
    ASSERT_NE(l, nullptr);
    ASSERT_NE(m.freeLevels.IndexOf(l), -1);
    seen.insert(l.get());
  }
  EXPECT_EQ(seen.size(), 2u);
}

using LevelsSetUp = ProgressFixture;

// The number is a zero-based index into the easy list: 2 picks the third level, while 5 and -1
// fall back to index 0. The selection is in place when MakeLevels returns, with no further frame
// run here.
TEST_F(LevelsSetUp, TestingSelectsTheEasyLevelAtTheNumberOrTheFirstWhenOutside) {
  struct Row {
    int number;
    int expected;
  };
  for (Row r : {Row{2, 2}, Row{0, 0}, Row{5, 0}, Row{-1, 0}}) {
    LevelsManager& lm = MakeLevels(3, 1, 1, [&](LevelsManager& x) {
      x.isTesting = true;
      x.currentLevelNumber = r.number;
    });
    EXPECT_EQ(lm.currentSelectedLevel, lm.easyLevels.At(r.expected)) << r.number;
  }
}

TEST_F(LevelsSetUp, EmptyListsGiveNoLevelInsteadOfReadingPastThem) {
  LevelsManager& lm = MakeLevels(0, 0, 0);
  world.Frame(0.016f);
  EXPECT_EQ(lm.GetNextLevel(LevelType::EASY), nullptr);
  EXPECT_EQ(lm.GetRandomFreeLevel(), nullptr);
  // With no levels even the first frame saves nothing, so no flag is left behind for a level that
  // does not exist.
  EXPECT_EQ(store->Size(), 0u);
}

TEST_F(LevelsSetUp, ASecondManagerGoesAndTheFirstSurvivesSceneLoads) {
  // Every load of this scene builds a manager, so the second visit creates a rival to the one that
  // survived GamePlay. The selection of hard 2 marks the survivor, as a newly built manager would
  // not carry it.
  world.RegisterScene("MainMenu", [this](World&) { MakeLevels(); });
  world.RegisterScene("GamePlay", [](World&) {});
  ASSERT_TRUE(world.LoadScene("MainMenu"));
  world.Frame(0.016f);
  LevelsManager* first = LevelsManager::Instance.Get();
  ASSERT_NE(first, nullptr);
  first->currentSelectedLevel = first->hardLevels.At(2);
  ASSERT_TRUE(world.LoadScene("GamePlay"));
  ASSERT_TRUE(world.LoadScene("MainMenu"));
  world.Frame(0.016f);
  EXPECT_EQ(LevelsManager::Instance.Get(), first);
  EXPECT_EQ(world.FindComponents<LevelsManager>().size(), 1u);
  EXPECT_EQ(first->currentSelectedLevel, first->hardLevels.At(2)) << "the selection crosses scene loads";
}

}  // namespace
}  // namespace rr::test
