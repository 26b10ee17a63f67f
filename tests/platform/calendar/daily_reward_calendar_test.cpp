// The daily-reward calendar: one claim per local day, the cycle moving on, and the device clock
// moved backwards and forwards.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/calendar/LocalDate.h"
#include "platform/calendar/ManualDateSource.h"
#include "platform/core/World.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/StoreService.h"
#include "platform/ui/DailyRewardCalendar.h"

namespace rr {
namespace {

// Tests a daily reward calendar against a clock the tests set by hand and an in-memory store. The
// fixture keeps store, clock and paid list outside the world, so Start can replace the world in
// mid-test while stored claims and recorded days carry over. Each test changes the clock or the
// stored values, then compares the calendar's answers with the days its callback appended to paid.
class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  // A fresh world on the same store: the game started again.
  void Start() {
    // The assignment destroys the previous world and its calendar, so the calendar pointer dangles
    // until it is set again below.
    world = std::make_unique<World>();
    StoreService::Install(*world, store);
    world->SetService<DateSource>(clock);
    calendar = &world->CreateObject("Calendar").AddComponent<DailyRewardCalendar>();
    // Days count from 1 while this list counts from 0: day 3 pays 300, and day 4 lies outside the
    // cycle and pays 0.
    calendar->dayCoins = {100, 200, 300};
    calendar->onPrizeClaimed.push_back([this](int day) { paid.push_back(day); });
    world->AdvanceFrames(1);
  }

  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
  std::shared_ptr<ManualDateSource> clock = std::make_shared<ManualDateSource>(LocalDate{2026, 12, 24});
  std::unique_ptr<World> world;
  DailyRewardCalendar* calendar = nullptr;
  std::vector<int> paid;
};

TEST_F(CalendarTest, OneClaimADayWalksTheCycleAndComesRoundAgain) {
  EXPECT_EQ(calendar->ClaimableDay(), 1);
  EXPECT_TRUE(calendar->ClaimPrize());
  EXPECT_FALSE(calendar->ClaimPrize()) << "a second press on the same day";
  EXPECT_EQ(calendar->ClaimableDay(), 0);
  EXPECT_EQ(calendar->StateOf(1), DailyRewardCalendar::DayState::Claimed);
  EXPECT_EQ(calendar->StateOf(2), DailyRewardCalendar::DayState::Tomorrow);
  // Day 1 is already paid, so three new dates pay 2, 3 and then 1 again.
  for (int i = 0; i < 3; ++i) {
    clock->AddDays(1);
    EXPECT_TRUE(calendar->ClaimPrize());
  }
  EXPECT_EQ(paid, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(calendar->CoinsOfDay(3), 300);
  EXPECT_EQ(calendar->CoinsOfDay(4), 0);
}

TEST_F(CalendarTest, ARestartOnTheSameDayPaysNothing) {
  ASSERT_TRUE(calendar->ClaimPrize());
  Start();
  EXPECT_EQ(calendar->ClaimableDay(), 0);
  EXPECT_FALSE(calendar->ClaimPrize());
  clock->AddDays(1);
  EXPECT_EQ(calendar->ClaimableDay(), 2) << "the cycle survives the restart";
}

TEST_F(CalendarTest, AClockSetBackNeverPaysAgainUntilTheClaimDayHasPassed) {
  ASSERT_TRUE(calendar->ClaimPrize());  // 2026-12-24
  // Every pass starts from the claim date again, so the offsets do not add up: -30 gives
  // 2026-11-24.
  for (int back : {-1, -30, -400}) {
    clock->Set(LocalDate{2026, 12, 24});
    clock->AddDays(back);
    EXPECT_FALSE(calendar->ClaimPrize()) << back << " days";
  }
  clock->Set(LocalDate{2026, 12, 24});
  EXPECT_FALSE(calendar->ClaimPrize());
  // Day 2 is paid here, which shows that the refused presses did not move the cycle on.
  clock->Set(LocalDate{2026, 12, 25});
  EXPECT_TRUE(calendar->ClaimPrize());
  EXPECT_EQ(paid, (std::vector<int>{1, 2}));
}

TEST_F(CalendarTest, AClockFarAheadPaysOneDayNotABacklog) {
  ASSERT_TRUE(calendar->ClaimPrize());
  clock->AddDays(365);
  EXPECT_TRUE(calendar->ClaimPrize());
  EXPECT_FALSE(calendar->ClaimPrize());
  EXPECT_EQ(paid, (std::vector<int>{1, 2}));
  // Back to the real date after the jump: nothing until the jumped-to day is over.
  clock->AddDays(-364);
  // The clock now reads 2026-12-25, later than the first claim but earlier than the last one, and
  // the last one decides.
  EXPECT_FALSE(calendar->ClaimPrize());
}

TEST_F(CalendarTest, AStoredDayOutsideTheCycleStartsItOver) {
  // Writes past the calendar, straight into the store: 7 is above the three days of the cycle and
  // -2 is below its first.
  store->SetInt(DailyRewardCalendar::kNextDayKey, 7);
  EXPECT_EQ(calendar->CurrentDay(), 1);
  store->SetInt(DailyRewardCalendar::kNextDayKey, -2);
  EXPECT_EQ(calendar->CurrentDay(), 1);
}

TEST_F(CalendarTest, RefreshingTellsWhichDayCanBeClaimed) {
  std::vector<int> told;
  calendar->onRefreshed.push_back([&](int day) { told.push_back(day); });
  calendar->RefreshDays();
  calendar->ClaimPrize();  // refreshes after the claim
  EXPECT_EQ(told, (std::vector<int>{1, 0}));
}

TEST(LocalDate, DayNumbersRoundTripAndTextParsesOnlyRealDays) {
  EXPECT_EQ((LocalDate{1970, 1, 1}).DayNumber(), 0);
  EXPECT_EQ((LocalDate{2027, 1, 1}).DayNumber() - (LocalDate{2026, 12, 31}).DayNumber(), 1);
  EXPECT_EQ((LocalDate{2028, 3, 1}).DayNumber() - (LocalDate{2028, 2, 28}).DayNumber(), 2) << "leap year";
  for (int n : {-1000, 0, 20811, 100000}) EXPECT_EQ(LocalDate::FromDayNumber(n).DayNumber(), n);
  EXPECT_EQ(LocalDate::Parse("2026-12-24"), (LocalDate{2026, 12, 24}));
  EXPECT_EQ(LocalDate::Parse("2026-12-24")->ToString(), "2026-12-24");
  // The first two have the right shape but name no real day or month; the rest break the form of
  // four, two and two digits joined by dashes.
  for (const char* bad : {"2026-02-30", "2026-13-01", "2026-1-01", "26-12-24", "2026/12/24", "", "2026-12-2x"})
    EXPECT_FALSE(LocalDate::Parse(bad).has_value()) << bad;
}

}  // namespace
}  // namespace rr
