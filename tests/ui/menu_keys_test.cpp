// The menus by keyboard and gamepad in the real menu scene: a purchase pressed by a key asks first
// with the answer on No (a tap still buys at once), the daily reward's COLLECT takes Enter once its
// panel is up, and the settings' check marks stay clear of their labels.
#include <gtest/gtest.h>

#include <string>

#include "MenuScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "progress/AppDataManager.h"
#include "progress/AvatarManager.h"
#include "progress/SaveKeys.h"
#include "progress/VehiclesManager.h"
#include "ui/framework/FocusRing.h"
#include "ui/framework/TopBar.h"
#include "ui/screens/Screen_Garage.h"

namespace rr::test {
namespace {

// Sends simulated key, gamepad and pointer input to the menu scene and judges the outcome by the
// ringed button's name, the confirm pop-up's visibility and the coin balance. The small readers
// look these up in the live scene at every call, so no step compares against a stale value. The
// purchase tests derive the balance from the item's own price, bring the ring or the selection to
// that item, and then answer or cancel the question. Blocks inside a test build on each other: the
// balance, ring and open screen left by one are the starting point of the next, so their order
// matters.
class MenuKeysTest : public MenuScene {
 protected:
  FocusRing& Ring() { return *Find("Canvas/FocusRing").GetComponent<FocusRing>(); }
  // With nothing ringed this gives an empty string, so a comparison with a button name fails as an
  // ordinary expectation instead of following a null pointer.
  std::string Ringed() {
    Button* b = Ring().Focused();
    return b ? b->Object().name : "";
  }
  bool Asking() { return Shown("Canvas/ConfirmPopUp"); }
  int Coins() { return AppDataManager::COINS(*world); }
  // Holds the button for one frame and leaves it up for another, so two calls in a row with the
  // same button count as two separate presses.
  void Pad(GamepadButton b) {
    world->input.SetButton(b, true);
    world->AdvanceFrames(1);
    world->input.SetButton(b, false);
    world->AdvanceFrames(1);
  }
  // Rings an avatar's tile by the arrows: from the first stop left to the row's start, then right.
  void RingTile(int id) {
    Key(Key::Left);
    // Up to 8 presses go left and the remaining 12 go right, stopping as soon as the wanted tile
    // is ringed. The limit of 20 ends the search when the tile is never reached.
    for (int i = 0; i < 20 && Ringed() != std::to_string(id); ++i) Key(i < 8 ? Key::Left : Key::Right);
    // A fatal assertion in a helper returns only from the helper; the calling test is marked
    // failed but runs on.
    ASSERT_EQ(Ringed(), std::to_string(id));
  }
  // Takes the avatar from the loaded content, so the tests follow its ids and prices. A price
  // above zero is required because the tests need a purchase to change the balance.
  int FirstCoinAvatar() {
    for (const UserAvatar& a : content->avatars)
      if (a.type == UserAvatar::BuyType::SOFT && a.price > 0) return a.ID;
    ADD_FAILURE() << "no coin avatar";
    return -1;
  }
};

TEST_F(MenuKeysTest, AnAvatarBoughtByKeyAsksFirstWithNoRingedAndATapStillBuysAtOnce) {
  const int id = FirstCoinAvatar();
  const int price = AvatarManager::Instance->GetAvatar(id)->price;
  const std::string tile = "Canvas/Avatar/Panel/Grid/" + std::to_string(id);
  // The balance is stored before the scene starts. The surplus makes the two results distinct:
  // price + 600 while nothing is bought, exactly 600 afterwards.
  store->SetInt("COINS", price + 600);
  StartWithRewardTaken();
  ASSERT_TRUE(Tap("Canvas/TopBar/Avatar"));
  world->AdvanceRealTime(3.0);
  RingTile(id);

  Key(Key::Enter);
  ASSERT_TRUE(Asking()) << "a stray Enter asks";
  EXPECT_EQ(Coins(), price + 600);
  EXPECT_EQ(Ringed(), "No") << "the answer starts on No";
  EXPECT_EQ(TextOf("Canvas/ConfirmPopUp/Panel/Question"),
            "Buy this avatar for " + TopBar::WithThousands(price) + " coins?");
  Key(Key::Up);
  EXPECT_EQ(Ringed(), "No") << "the grid under the scrim is out of reach";
  Key(Key::Enter);
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Coins(), price + 600) << "No buys nothing";
  EXPECT_EQ(Ringed(), std::to_string(id)) << "back on the tile";

  // The ring came back to the tile after No, so the gamepad button acts on the same avatar without
  // searching for it again.
  Pad(GamepadButton::A);
  ASSERT_TRUE(Asking()) << "A asks the same";
  Pad(GamepadButton::B);
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Top(), ZorScreenName::Avatar) << "B answers the question, it does not leave the screen";
  EXPECT_EQ(Coins(), price + 600);

  Key(Key::Enter);
  // The question opens on No every time, so one step to the right is needed before Enter can buy.
  Key(Key::Right);
  EXPECT_EQ(Ringed(), "Yes");
  Key(Key::Enter);
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Coins(), 600);
  // Buying does two things, and both are checked in the save: the avatar is unlocked and it
  // becomes the current one.
  EXPECT_EQ(store->GetInt(SaveKeys::SG_ISAVATARUNLOCKED(id), 0), 1);
  EXPECT_EQ(store->GetInt(std::string(SaveKeys::SG_CURRENTAVATAR), 0), id);

  // Owned now: choosing it by key asks nothing.
  world->AdvanceRealTime(3.0);
  // Tile 1 is tapped first so that the current-avatar check below does not merely find the value
  // the purchase left behind.
  ASSERT_TRUE(Tap("Canvas/Avatar/Panel/Grid/1"));
  RingTile(id);
  Key(Key::Enter);
  EXPECT_FALSE(Asking());
  EXPECT_EQ(store->GetInt(std::string(SaveKeys::SG_CURRENTAVATAR), 0), id);
  EXPECT_EQ(Coins(), 600);
}

TEST_F(MenuKeysTest, AnAvatarThePlayerCannotPayAsksNothingAndATapBuysWithoutAQuestion) {
  const int id = FirstCoinAvatar();
  const int price = AvatarManager::Instance->GetAvatar(id)->price;
  const std::string tile = "Canvas/Avatar/Panel/Grid/" + std::to_string(id);
  // One coin short is the closest balance that must be refused; the second half uses exactly the
  // price, the smallest that must be accepted.
  store->SetInt("COINS", price - 1);
  StartWithRewardTaken();
  ASSERT_TRUE(Tap("Canvas/TopBar/Avatar"));
  world->AdvanceRealTime(3.0);
  RingTile(id);
  Key(Key::Enter);
  EXPECT_FALSE(Asking()) << "nothing would be bought";
  EXPECT_EQ(Coins(), price - 1);

  AppDataManager::SetCOINS(*world, price);
  ASSERT_TRUE(Tap(tile));
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Coins(), 0) << "one tap buys";
}

TEST_F(MenuKeysTest, TheGaragesBuyByKeyAsksAndEnterWithNoRingTakesBuyForALockedTruck) {
  StartWithRewardTaken();
  ASSERT_TRUE(Tap("Canvas/Main/Play"));
  ASSERT_TRUE(Tap("Canvas/Garage/Right"));
  auto& garage = *Find("Canvas/Garage").GetComponent<Screen_Garage>();
  const VehicleRef truck = garage.currentVehicle;
  ASSERT_FALSE(VehiclesManager::Instance->IsVehicleUnlocked(*truck));
  // Exactly the price, so a completed purchase leaves 0 and any other deduction shows.
  AppDataManager::SetCOINS(*world, truck->vehiclePrice);
  world->input.SetPointer({10, 10}, true);  // a pointer press drops the ring, as after the taps
  world->AdvanceFrames(1);
  world->input.SetPointer({10, 10}, false);
  world->AdvanceFrames(1);

  Key(Key::Enter);
  ASSERT_TRUE(Asking()) << "no ring: Enter takes the screen's main button, BUY here, and asks";
  EXPECT_EQ(TextOf("Canvas/ConfirmPopUp/Panel/Question"),
            "Buy " + truck->vehicleName + " for " + TopBar::WithThousands(truck->vehiclePrice) + " coins?");
  Key(Key::Escape);
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Top(), ZorScreenName::Garage) << "Escape answers No and stays";
  EXPECT_FALSE(VehiclesManager::Instance->IsVehicleUnlocked(*truck));
  EXPECT_EQ(Ringed(), "Buy");

  Key(Key::Enter);
  Key(Key::Right);
  EXPECT_EQ(Ringed(), "Yes");
  EXPECT_EQ(garage.currentVehicle, truck) << "the arrows answer the question; the garage waits";
  Key(Key::Enter);
  EXPECT_TRUE(VehiclesManager::Instance->IsVehicleUnlocked(*truck));
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(Shown("Canvas/Garage/Next"));
  EXPECT_FALSE(Asking());

  // A question whose purchase changes under it (the balance dropped) goes without buying.
  ASSERT_TRUE(Tap("Canvas/Garage/Right"));
  const VehicleRef other = garage.currentVehicle;
  ASSERT_FALSE(VehiclesManager::Instance->IsVehicleUnlocked(*other));
  AppDataManager::SetCOINS(*world, other->vehiclePrice);
  Key(Key::Enter);
  ASSERT_TRUE(Asking());
  // One coin below the price makes the open question unaffordable; the pop-up gets a single frame
  // to notice and close.
  AppDataManager::SetCOINS(*world, other->vehiclePrice - 1);
  world->AdvanceFrames(1);
  EXPECT_FALSE(Asking());
  EXPECT_FALSE(VehiclesManager::Instance->IsVehicleUnlocked(*other));
}

TEST_F(MenuKeysTest, TheDailyRewardClaimsAndCollectsByEnterAndTheRingFollowsThePanel) {
  world->AdvanceRealTime(0.6);
  ASSERT_EQ(Top(), ZorScreenName::DailyReward);
  Key(Key::Left);
  EXPECT_EQ(Ringed(), "Claim") << "the ring starts on the main button";
  Key(Key::Enter);
  ASSERT_TRUE(Shown("Canvas/DailyReward/Panel/RewardPanel"));
  // The starting 500 plus 100 for the first day. The coins arrive with the claim, so COLLECT must
  // not add them again.
  EXPECT_EQ(Coins(), 600);
  EXPECT_EQ(Ringed(), "Collect") << "CLAIM is covered: the ring moves to the panel's button";
  Key(Key::Enter);
  EXPECT_FALSE(Shown("Canvas/DailyReward/Panel/RewardPanel"));
  EXPECT_EQ(Top(), ZorScreenName::Main) << "COLLECT closed the pop-up";
  EXPECT_EQ(Coins(), 600) << "paid once";

  // The same by the gamepad with no ring: A claims, A collects.
  clock->AddDays(1);
  // The clock moves on before the restart, so a new reward is waiting when the scene comes up.
  Start();
  world->AdvanceRealTime(0.6);
  ASSERT_EQ(Top(), ZorScreenName::DailyReward);
  Pad(GamepadButton::A);
  ASSERT_TRUE(Shown("Canvas/DailyReward/Panel/RewardPanel"));
  Pad(GamepadButton::A);
  EXPECT_EQ(Top(), ZorScreenName::Main);
}

TEST_F(MenuKeysTest, TheSettingsCheckMarksStayClearOfTheirLabels) {
  StartWithRewardTaken();
  ASSERT_TRUE(Tap("Canvas/TopBar/Settings"));
  for (const char* kind : {"Buttons", "Steering", "Tilt"}) {
    const std::string button = "Canvas/Settings/Panel/Controls/" + std::string(kind);
    // A highlight normally shows only on the chosen scheme, so each one is switched on by hand to
    // measure its check mark.
    Find(button + "/Highlight").SetActive(true);
    UiElement check, label;
    ASSERT_TRUE(UiLayout::Find(Find(button + "/Highlight/Check"), kWindow, check));
    ASSERT_TRUE(UiLayout::Find(Find(button + "/Label"), kWindow, label));
    // The label's text is centred in its row: the check ends above the text's top.
    const Text& text = *Find(button + "/Label").GetComponent<Text>();
    // Y grows downwards, so max.y is the check's lower edge. With a label centre at 100 and a font
    // size of 20, the text starts at 90 and the check must end at 90 or above.
    EXPECT_LE(check.rect.max.y, label.rect.Center().y - text.fontSize / 2.0f) << kind;
  }
}

}  // namespace
}  // namespace rr::test
