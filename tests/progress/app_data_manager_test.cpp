// The coin balance, the level-win count and the driving controls as views of the saved keys.
#include <climits>
#include <utility>
#include <vector>

#include "progress/AppDataManager.h"
#include "progress/ProgressFixture.h"

namespace rr::test {
namespace {

using AppData = ProgressFixture;

// With an empty store each getter falls back to its own default: 500 coins, no sessions, steering
// wheel controls. The store must still be empty afterwards, so reading a default does not save it.
TEST_F(AppData, FreshInstallReadsTheDefaultsAndWritesNothing) {
  EXPECT_EQ(AppDataManager::COINS(world), 500);
  EXPECT_EQ(AppDataManager::LEVEL_SESSIONS(world), 0);
  EXPECT_EQ(AppDataManager::CURRENT_CONTROLS(world), VehicleControlType::STEERING);
  EXPECT_EQ(store->Size(), 0u);
}

TEST_F(AppData, WritingCoinsStoresFirstThenTellsListenersThePreviousBalance) {
  // Set before anyone listens, so that the first reported previous balance is 800 and cannot be
  // mistaken for the default 500.
  AppDataManager::SetCOINS(world, 800);
  std::vector<std::pair<int, int>> calls;
  std::vector<int> storedDuringCall;
  // The callback reads the store itself. Had the listeners been told before the write, it would
  // record the old balance instead of 1250 and 50.
  auto sub = AppDataManager::OnCoinsChanged(world, [&](int previous, int current) {
    calls.emplace_back(previous, current);
    storedDuringCall.push_back(store->GetInt("COINS", -1));
  });

  AppDataManager::SetCOINS(world, 1250);
  AppDataManager::SetCOINS(world, 50);

  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{800, 1250}, {1250, 50}}));
  EXPECT_EQ(storedDuringCall, (std::vector<int>{1250, 50}));

  // Reset ends the subscription, so the write of 7 adds no third call.
  sub.Reset();
  AppDataManager::SetCOINS(world, 7);
  EXPECT_EQ(calls.size(), 2u) << "an ended subscription is not called";
}

TEST_F(AppData, AListenerMayEndItsOwnSubscriptionWhileCalled) {
  int calls = 0;
  // Declared before it is assigned because the callback captures it by reference and resets it
  // during the call. The notifying loop therefore has to cope with a listener that goes away while
  // it runs.
  Subscription sub;
  sub = AppDataManager::OnCoinsChanged(world, [&](int, int) {
    ++calls;
    sub.Reset();
  });
  AppDataManager::SetCOINS(world, 1);
  AppDataManager::SetCOINS(world, 2);
  EXPECT_EQ(calls, 1);
}

// The sum must be limited before it is narrowed to int: INT_MAX - 10 + 100 does not fit and
// becomes INT_MAX, and INT_MIN + 5 - 100 becomes INT_MIN.
TEST_F(AppData, AddingCoinsSaturatesAtTheIntLimits) {
  struct Row {
    int balance;
    int64_t delta;
    int expected;
  };
  const Row rows[] = {
      {500, 250, 750},
      {INT_MAX - 10, 100, INT_MAX},   // a reward on a huge balance must not wrap negative
      {INT_MAX, INT_MAX, INT_MAX},
      {100, -30, 70},
      {-5, -10, -15},                 // the balance itself is not clamped at 0
      {INT_MIN + 5, -100, INT_MIN},
  };
  for (const Row& r : rows) {
    // Written straight to the store, past the manager, so AddCOINS has to read the saved balance
    // each time and not rely on a remembered one.
    store->SetInt("COINS", r.balance);
    AppDataManager::AddCOINS(world, r.delta);
    EXPECT_EQ(AppDataManager::COINS(world), r.expected) << r.balance << " + " << r.delta;
  }
}

// A price equal to the balance is accepted and leaves 0; one coin short is refused and leaves the
// balance as it was.
TEST_F(AppData, SpendingOnlyHappensWhenTheBalanceCoversThePrice) {
  struct Row {
    int balance;
    int price;
    bool spent;
    int after;
  };
  const Row rows[] = {
      {2000, 2000, true, 0},
      {2000, 1999, true, 1},
      {1999, 2000, false, 1999},
      {100, -50, false, 100},  // a negative price would be a gift
      {100, 0, true, 100},
  };
  for (const Row& r : rows) {
    store->SetInt("COINS", r.balance);
    int notified = 0;
    // Lives for one row only, so listeners from earlier rows are gone and the count belongs to
    // this purchase. The free purchase also counts one call, although its balance stays at 100.
    auto sub = AppDataManager::OnCoinsChanged(world, [&](int, int) { ++notified; });
    EXPECT_EQ(AppDataManager::TrySpendCOINS(world, r.price), r.spent) << r.balance << " - " << r.price;
    EXPECT_EQ(AppDataManager::COINS(world), r.after);
    EXPECT_EQ(notified, r.spent ? 1 : 0) << "a refused purchase changes nothing";
  }
}

TEST_F(AppData, StoredControlsAreReadAsStoredAndWrittenAsTheirValue) {
  // A value outside the enumeration reaches the level controller as it is, which then leaves the
  // driving controls unchanged.
  const std::pair<int, VehicleControlType> rows[] = {
      {1, VehicleControlType::BUTTONS},          {2, VehicleControlType::STEERING},
      {3, VehicleControlType::TILT},             {0, static_cast<VehicleControlType>(0)},
      {4, static_cast<VehicleControlType>(4)},   {-1, static_cast<VehicleControlType>(-1)},
  };
  // Numbers outside the enumeration, such as 0, 4 and -1, must come back unchanged and not be
  // replaced by the default.
  for (auto [stored, expected] : rows) {
    store->SetInt("CURRENT_CONTROLS", stored);
    EXPECT_EQ(AppDataManager::CURRENT_CONTROLS(world), expected) << stored;
  }
  AppDataManager::SetCURRENT_CONTROLS(world, VehicleControlType::TILT);
  EXPECT_EQ(store->GetInt("CURRENT_CONTROLS"), 3);
}

TEST_F(AppData, LevelSessionsCountUpAndStopAtTheMaximum) {
  EXPECT_EQ(AppDataManager::IncrementLEVEL_SESSIONS(world), 1);
  EXPECT_EQ(store->GetInt("LEVEL_SESSIONS"), 1);
  // The count is returned after the increase, and at INT_MAX it stays there, since one more would
  // overflow.
  store->SetInt("LEVEL_SESSIONS", INT_MAX);
  EXPECT_EQ(AppDataManager::IncrementLEVEL_SESSIONS(world), INT_MAX);
}

// Values are not converted between types: the float 900 does not count as 900 coins, and the text
// "3" is not read as TILT, whose value is 3.
TEST_F(AppData, ValuesOfAnotherTypeReadAsTheDefault) {
  store->SetFloat("COINS", 900.0f);
  store->SetString("CURRENT_CONTROLS", "3");
  EXPECT_EQ(AppDataManager::COINS(world), 500);
  EXPECT_EQ(AppDataManager::CURRENT_CONTROLS(world), VehicleControlType::STEERING);
}

TEST_F(AppData, TheFirstInstanceStaysForTheWholeRunAndADuplicateGoes) {
  // Only MainMenu creates the manager, so it has to survive the change to GamePlay, and loading
  // MainMenu again creates the second one that must go.
  world.RegisterScene("MainMenu", [](World& w) { w.CreateObject("AppData").AddComponent<AppDataManager>(); });
  world.RegisterScene("GamePlay", [](World& w) { w.CreateObject("Level"); });
  ASSERT_TRUE(world.LoadScene("MainMenu"));
  world.Frame(0.016f);
  AppDataManager* first = AppDataManager::Instance.Get();
  ASSERT_NE(first, nullptr);

  ASSERT_TRUE(world.LoadScene("GamePlay"));
  world.Frame(0.016f);
  EXPECT_EQ(AppDataManager::Instance.Get(), first);
  ASSERT_TRUE(world.LoadScene("MainMenu"));
  world.Frame(0.016f);
  EXPECT_EQ(AppDataManager::Instance.Get(), first);
  // Checks that the duplicate is really gone from the world and not merely passed over by
  // Instance.
  EXPECT_EQ(world.FindComponents<AppDataManager>().size(), 1u);
}

TEST_F(AppData, CoinsListenersHearOnlyTheirOwnWorld) {
  // A second game in the same process (a tool, a test beside this one) has its own balance and
  // its own listeners.
  World other;
  StoreService::Install(other, std::make_shared<MemoryKeyValueStore>());
  std::vector<int> here, there;
  auto subHere = AppDataManager::OnCoinsChanged(world, [&](int, int current) { here.push_back(current); });
  auto subThere = AppDataManager::OnCoinsChanged(other, [&](int, int current) { there.push_back(current); });

  AppDataManager::SetCOINS(world, 900);
  // The other world starts from the default of 500, so adding 25 gives 525, whatever the first
  // world holds.
  AppDataManager::AddCOINS(other, 25);

  EXPECT_EQ(here, std::vector<int>{900});
  EXPECT_EQ(there, std::vector<int>{525});
  EXPECT_EQ(AppDataManager::COINS(world), 900);
  EXPECT_EQ(AppDataManager::COINS(other), 525);
}

// The inner block destroys the world while the subscription still exists, so Reset must not reach
// into listeners that went with it. No store is installed either, yet the listener is called once:
// notification does not depend on the write being kept.
TEST(AppDataListeners, ASubscriptionThatOutlivesItsWorldEndsQuietly) {
  Subscription sub;
  int calls = 0;
  {
    World world;
    sub = AppDataManager::OnCoinsChanged(world, [&](int, int) { ++calls; });
    AppDataManager::SetCOINS(world, 1);
  }
  sub.Reset();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(sub.Active());
}

// The 9000 is dropped, so the balance still reads 500. Four calls need the missing store, but only
// the first failure may be logged, which keeps repeated access from filling the log.
TEST(AppDataWithoutStore, ReadsGiveDefaultsWritesAreDroppedAndOneErrorIsLogged) {
  World world;
  AppDataManager::SetCOINS(world, 9000);
  AppDataManager::AddCOINS(world, 10);
  EXPECT_EQ(AppDataManager::COINS(world), 500);
  EXPECT_EQ(AppDataManager::CURRENT_CONTROLS(world), VehicleControlType::STEERING);
  int errors = 0;
  for (const auto& line : world.log.Lines()) errors += line.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace rr::test
