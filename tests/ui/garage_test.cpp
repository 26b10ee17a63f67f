// The garage through taps on the menu scene as the game builds it: browsing, buying, unlocking by
// videos, selecting, and the bars.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/ui/Image.h"
#include "progress/AppDataManager.h"
#include "progress/VehiclesManager.h"
#include "MenuScene.h"
#include "ui/screens/Screen_Garage.h"

namespace rr::test {
namespace {

// Drives the garage screen of the menu scene and checks that what it shows agrees with the vehicle
// manager, the coin balance and the saved store. Each test goes through Open first, then taps
// controls by their scene path and reads back labels, visibility and fill amounts. Coins and ad
// outcomes are set up before Open, while changes to the catalogue come after it and are followed
// by CreateVehicle so that the screen shows the new list.
const std::string kGarage = "Canvas/Garage/";

class GarageTest : public MenuScene {
 protected:
  // The ASSERTs here return from this helper only. A failure marks the test as failed, but the
  // test body still runs on after the call.
  void Open() {
    StartWithRewardTaken();
    ASSERT_TRUE(Tap("Canvas/Main/Play"));
    ASSERT_EQ(Top(), ZorScreenName::Garage);
  }
  VehiclesManager& Vehicles() { return *VehiclesManager::Instance; }
  Screen_Garage& Garage() { return *Find("Canvas/Garage").GetComponent<Screen_Garage>(); }
  int Count() { return Vehicles().vehicleList.Count(); }
  VehicleRef At(int i) { return Vehicles().vehicleList.At(i); }
  // The catalogue position of the only display truck shown, or -1 when not exactly one is.
  int DisplayedTruck() {
    int shown = -1;
    for (size_t i = 0; i < Garage().garageVehicles.size(); ++i)
      if (Garage().garageVehicles[i]->ActiveInHierarchy()) {
        if (shown >= 0) return -1;
        shown = static_cast<int>(i);
      }
    return shown;
  }
  // Returns the fill fraction of one stat bar, where 1 is a full bar.
  float Fill(const std::string& bar) { return Find(kGarage + "Info/" + bar + "/Track/Fill").GetComponent<Image>()->fillAmount; }
  // Answers from the Buy control alone, but also checks its companions on the way, so a
  // half-updated screen fails the test even where the caller only wants the yes or no.
  bool LockedLook() {
    const bool buy = Shown(kGarage + "Buy"), watch = Shown(kGarage + "WatchVideo"), lock = Shown(kGarage + "Lock");
    EXPECT_TRUE(buy == watch && watch == lock) << "buy, watch and lock come and go together";
    EXPECT_NE(buy, Shown(kGarage + "Next")) << "let's go only for an owned truck";
    return buy;
  }
  // Replaces one truck of the catalogue by an edited copy (the shared content stays as loaded).
  void EditTruck(int index, const std::function<void(Vehicle&)>& edit) {
    // Every entry is copied, not just the edited one, so a VehicleRef taken before this call
    // points at a truck that is no longer in the list. Fetch trucks with At() again afterwards.
    VehicleList list;
    for (int i = 0; i < Count(); ++i) {
      auto copy = std::make_shared<Vehicle>(*At(i));
      if (i == index) edit(*copy);
      list.Add(copy);
    }
    // The list must be replaced before CreateVehicle, because At(0) reads from the new one. The
    // tests then count their Right taps from the first truck.
    Vehicles().vehicleList = list;
    Garage().CreateVehicle(At(0));
  }
  // Counts the medium pulses logged from line `from` onwards. Callers take the log size just
  // before a tap, so earlier pulses stay out: with 40 lines before the tap, counting starts at
  // index 40.
  int Pulses(size_t from) {
    int n = 0;
    for (size_t i = from; i < world->log.Lines().size(); ++i) n += world->log.Lines()[i].text == "Haptic pulse: MediumImpact";
    return n;
  }
};

TEST_F(GarageTest, OpensOnTheSelectedTruckAndBrowsesWithWrapAround) {
  // Position 2 is browsed to below and must differ from the last truck for the wrap-around checks
  // to mean anything.
  ASSERT_GE(Count(), 6);
  Open();
  EXPECT_TRUE(Shown("GarageShowcase"));
  EXPECT_EQ(TextOf("Canvas/TopBar/Title"), "Garage");
  EXPECT_EQ(DisplayedTruck(), 0);
  EXPECT_EQ(TextOf(kGarage + "Info/Name"), "1. " + At(0)->vehicleName);
  EXPECT_FALSE(LockedLook()) << "the first truck is owned";
  EXPECT_TRUE(Shown(kGarage + "Selected"));
  EXPECT_FALSE(Shown(kGarage + "Select"));

  ASSERT_TRUE(Tap(kGarage + "Left"));
  // Positions count from 0 and the shown names from 1: in a catalogue of six, last is 5 and the
  // name starts with "6. ".
  const int last = Count() - 1;
  EXPECT_EQ(DisplayedTruck(), last) << "back from the first shows the last";
  EXPECT_EQ(TextOf(kGarage + "Info/Name"), std::to_string(last + 1) + ". " + At(last)->vehicleName);
  EXPECT_EQ(TextOf(kGarage + "Info/Category"), At(last)->vehicleCategoryName);
  EXPECT_EQ(TextOf(kGarage + "Lock/Price"), std::to_string(At(last)->vehiclePrice));
  EXPECT_TRUE(LockedLook());
  // Bars are measured against the catalogue's largest values, so full bars here mean the last
  // truck holds the maximum in all four stats.
  for (const char* bar : {"Speed", "Acceleration", "Handling", "Brakes"}) EXPECT_FLOAT_EQ(Fill(bar), 1.0f) << bar;

  // Taken after the Left tap, so only the pulse of the next Right tap is counted.
  const size_t before = world->log.Lines().size();
  ASSERT_TRUE(Tap(kGarage + "Right"));
  EXPECT_EQ(DisplayedTruck(), 0) << "on from the last shows the first";
  EXPECT_EQ(Pulses(before), 1);
  ASSERT_TRUE(Tap(kGarage + "Right"));
  EXPECT_EQ(DisplayedTruck(), 1);
  EXPECT_EQ(TextOf(kGarage + "Info/Name").substr(0, 3), "2. ");
  EXPECT_LT(Fill("Speed"), 1.0f);
  Key(rr::Key::Right);
  EXPECT_EQ(DisplayedTruck(), 2) << "the arrow keys browse too";

  // Each opening starts again from the selected truck; the menu behind shows the selected one.
  ASSERT_TRUE(Tap("Canvas/TopBar/Back"));
  EXPECT_TRUE(Shown("GarageShowcase"));
  EXPECT_EQ(DisplayedTruck(), 0);
  ASSERT_TRUE(Tap("Canvas/Main/Play"));
  EXPECT_EQ(DisplayedTruck(), 0);
}

TEST_F(GarageTest, TheExactPriceBuysAndLeavesNothingWhileOneCoinLessBuysNothing) {
  // One coin short of the price, so a price check that is off by one would let the purchase
  // through.
  store->SetInt("COINS", At(1)->vehiclePrice - 1);
  Open();
  ASSERT_TRUE(Tap(kGarage + "Right"));
  EXPECT_LT(Find(kGarage + "Buy").GetComponent<Image>()->color.a, 0.5f) << "too few coins: drawn unavailable";
  size_t before = world->log.Lines().size();
  ASSERT_TRUE(Tap(kGarage + "Buy"));
  EXPECT_EQ(Pulses(before), 1) << "the press still answers";
  EXPECT_TRUE(LockedLook());
  EXPECT_FALSE(Vehicles().IsVehicleUnlocked(*At(1)));
  EXPECT_EQ(AppDataManager::COINS(*world), At(1)->vehiclePrice - 1);

  // The balance now equals the price exactly. No tap comes in between: one frame is enough for the
  // Buy control to be drawn available again.
  AppDataManager::AddCOINS(*world, 1);
  world->AdvanceFrames(1);
  EXPECT_FLOAT_EQ(Find(kGarage + "Buy").GetComponent<Image>()->color.a, 1.0f);
  ASSERT_TRUE(Tap(kGarage + "Buy"));
  EXPECT_EQ(AppDataManager::COINS(*world), 0);
  EXPECT_TRUE(Vehicles().IsVehicleUnlocked(*At(1)));
  EXPECT_FALSE(LockedLook());
  EXPECT_EQ(DisplayedTruck(), 1);
  EXPECT_EQ(Vehicles().GetCurrentSelectedVehicle(), At(0)) << "buying does not select";
  EXPECT_TRUE(Shown(kGarage + "Select"));

  ASSERT_TRUE(Tap(kGarage + "Select"));
  EXPECT_EQ(Vehicles().GetCurrentSelectedVehicle(), At(1));
  EXPECT_TRUE(Shown(kGarage + "Selected"));
  // Selecting also writes the choice to the store: the value 1 for the truck at position 1.
  EXPECT_EQ(store->GetInt("currentSelectedVehicle", -1), 1);
}

TEST_F(GarageTest, AOneVideoTruckUnlocksOnTheFirstCompletedVideoAndASkippedOneAddsNothing) {
  // Outcomes are used in order: the first video shown is skipped, the second is completed.
  ads->showScript = {{ScriptedAdsSdk::ShowOutcome::Skip}, {ScriptedAdsSdk::ShowOutcome::Complete}};
  Open();
  // Sets the requirement to a single video, whatever the catalogue says, which is where the "0 /
  // 1" label comes from.
  EditTruck(2, [](Vehicle& v) { v.totalRewardVideoAds = 1; });
  world->AdvanceRealTime(2.0);
  ASSERT_TRUE(Tap(kGarage + "Right"));
  ASSERT_TRUE(Tap(kGarage + "Right"));
  ASSERT_EQ(DisplayedTruck(), 2);
  EXPECT_EQ(TextOf(kGarage + "WatchVideo/Label"), "0 / 1");

  ASSERT_TRUE(Tap(kGarage + "WatchVideo"));
  world->AdvanceRealTime(2.0);
  EXPECT_EQ(TextOf(kGarage + "WatchVideo/Label"), "0 / 1") << "skipped";
  EXPECT_EQ(Vehicles().GetVehicleWatchedVideos(*At(2)), 0);
  EXPECT_TRUE(LockedLook());

  ASSERT_TRUE(Tap(kGarage + "WatchVideo"));
  world->AdvanceRealTime(2.0);
  EXPECT_EQ(Vehicles().GetVehicleWatchedVideos(*At(2)), 1);
  EXPECT_TRUE(Vehicles().IsVehicleUnlocked(*At(2)));
  EXPECT_EQ(TextOf(kGarage + "WatchVideo/Label"), "1 / 1");
  EXPECT_FALSE(LockedLook());
  EXPECT_EQ(Vehicles().GetCurrentSelectedVehicle(), At(0)) << "unlocking does not select";
  EXPECT_EQ(AppDataManager::COINS(*world), 500) << "a video costs no coins";
}

TEST_F(GarageTest, VideosCountTowardsATruckStepByStep) {
  // With no script set, the default outcome applies, so all three videos below complete.
  ads->defaultShow.outcome = ScriptedAdsSdk::ShowOutcome::Complete;
  Open();
  EditTruck(1, [](Vehicle& v) { v.totalRewardVideoAds = 3; });
  world->AdvanceRealTime(2.0);
  ASSERT_TRUE(Tap(kGarage + "Right"));
  for (int watched = 1; watched <= 3; ++watched) {
    ASSERT_TRUE(Tap(kGarage + "WatchVideo")) << watched;
    world->AdvanceRealTime(2.0);
    EXPECT_EQ(TextOf(kGarage + "WatchVideo/Label"), std::to_string(watched) + " / 3");
    // The truck must stay locked at 1 / 3 and 2 / 3 and open exactly at 3 / 3. The tap at the top
    // of the next pass also needs the watch control to be still there.
    EXPECT_EQ(Vehicles().IsVehicleUnlocked(*At(1)), watched == 3) << watched;
  }
}

TEST_F(GarageTest, ALockedTruckCannotBeSelected) {
  Open();
  ASSERT_TRUE(Tap(kGarage + "Right"));
  ASSERT_TRUE(LockedLook());
  EXPECT_FALSE(Shown(kGarage + "Select")) << "no select control on a locked truck";
  EXPECT_FALSE(Shown(kGarage + "Next"));
  // Whatever reaches the handlers anyway (a key, a stale binding) selects nothing.
  Garage().Button_SelectClicked();
  Garage().Button_NextClicked();
  Key(rr::Key::Enter);
  EXPECT_EQ(Vehicles().GetCurrentSelectedVehicle(), At(0));
  // The key must be absent altogether: a handler that saved the old selection again would pass the
  // check above but fail here.
  EXPECT_FALSE(store->HasKey("currentSelectedVehicle"));
}

TEST_F(GarageTest, DraggingTurnsTheShowcaseOnlyWhileTheGarageIsOpen) {
  Open();
  world->AdvanceRealTime(0.5);
  // Gives the yaw as a signed turn from 0, so a small turn to the left reads as a small negative
  // angle and not as one near 360.
  auto turntableYaw = [&] { return DeltaAngle(0.0f, Find("GarageShowcase/Turntable").transform.EulerAngles().y); };
  // Press, move and release each get a frame of their own, so the scene sees the finger down at
  // 900 before it moves by dx, and the next drag starts as a new touch.
  auto drag = [&](float dx) {
    world->input.SetTouch(0, {900, 500}, true);
    world->AdvanceFrames(1);
    world->input.SetTouch(0, {900 + dx, 500}, true);
    world->AdvanceFrames(1);
    world->input.SetTouch(0, {900 + dx, 500}, false);
    world->AdvanceFrames(1);
  };
  const float before = turntableYaw();
  drag(10);
  // Ten pixels to the right turn the table by -35 degrees, that is -3.5 degrees per pixel.
  EXPECT_NEAR(DeltaAngle(before, turntableYaw()), -35.0f, 0.05f);
  ASSERT_TRUE(Tap("Canvas/TopBar/Back"));
  // Read again after Back, so that only the second drag can make a difference.
  const float left = turntableYaw();
  drag(10);
  EXPECT_NEAR(turntableYaw(), left, 1e-3f) << "the main screen does not turn it";
}

TEST_F(GarageTest, BarsStayWithinTheirFrameWhateverTheCatalogueOrder) {
  Open();
  // The strongest truck first: measured against the catalogue's largest, no bar overflows.
  VehicleList reversed;
  for (int i = Count() - 1; i >= 0; --i) reversed.Add(At(i));
  Vehicles().vehicleList = reversed;
  Garage().CreateVehicle(At(0));
  for (const char* bar : {"Speed", "Acceleration", "Handling", "Brakes"}) EXPECT_FLOAT_EQ(Fill(bar), 1.0f) << bar;
  // This was the first truck before the reversal and now stands last. If bars were measured
  // against the last entry instead of the largest, they would be full here and the check below 1
  // would fail.
  Garage().CreateVehicle(At(Count() - 1));
  for (const char* bar : {"Speed", "Acceleration", "Handling", "Brakes"}) {
    EXPECT_GT(Fill(bar), 0.0f) << bar;
    EXPECT_LT(Fill(bar), 1.0f) << bar;
  }

  struct Row {
    float value, largest, fill;
  };
  // The rows cover a plain share (50 of 100 gives 0.5), the cap at 1 (150 of 100), a negative
  // value held at 0, and a largest value of 0, -1 or NaN, which must give an empty bar. NaN needs
  // its own row because ordinary comparisons with it are false, so a test such as largest <= 0
  // would not catch it.
  for (Row r : {Row{50, 100, 0.5f}, Row{100, 100, 1}, Row{150, 100, 1}, Row{5, 0, 0}, Row{-5, 100, 0},
                Row{5, -1, 0}, Row{5, std::nanf(""), 0}})
    EXPECT_FLOAT_EQ(Screen_Garage::BarFill(r.value, r.largest), r.fill) << r.value << " / " << r.largest;
}

}  // namespace
}  // namespace rr::test
