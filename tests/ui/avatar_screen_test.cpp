// The avatar screen in the menu scene, through routed taps and the manual clock: the grid and its
// marks, choosing an owned avatar, buying a coin one, the refusals, and the selection frame.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/AppDataManager.h"
#include "progress/AvatarManager.h"
#include "progress/SaveKeys.h"
#include "ui/framework/TopBar.h"
#include "ui/screens/UI_AvatarSelection.h"

namespace rr::test {
namespace {

const std::string kGrid = "Canvas/Avatar/Panel/Grid/";

class AvatarScreenTest : public MenuScene {
 protected:
  // The avatar screen opened from the top bar with this balance, its frame settled.
  void Open(int coins) {
    store->SetInt("COINS", coins);
    StartWithRewardTaken();
    ASSERT_TRUE(Tap("Canvas/TopBar/Avatar"));
    ASSERT_EQ(Top(), ZorScreenName::Avatar);
    Settle();
  }
  void Settle() { world->AdvanceRealTime(3.0); }
  UI_AvatarSelection& Screen() { return *Find("Canvas/Avatar").GetComponent<UI_AvatarSelection>(); }
  SceneObject& Frame() { return *Screen().imageSelected.Get(); }
  std::string TopBarPicture() { return Find("Canvas/TopBar/Avatar/Picture").GetComponent<Image>()->sprite; }
  int Coins() { return AppDataManager::COINS(*world); }
  int Current() { return store->GetInt(std::string(SaveKeys::SG_CURRENTAVATAR), 0); }
  // The frame is on this tile's centre, as its child.
  bool FrameOn(int id) {
    return Frame().Parent() == &Find(kGrid + std::to_string(id)) && Frame().transform.LocalPosition() == Vec3(0.0f) &&
           Frame().ActiveInHierarchy();
  }
  bool Marked(int id, const char* mark) { return Shown(kGrid + std::to_string(id) + "/" + mark); }
  // The first shipped avatar of a kind that is not owned on a fresh save.
  int FirstPriced(UserAvatar::BuyType type) {
    for (const UserAvatar& a : content->avatars)
      if (a.type == type && a.price > 0) return a.ID;
    ADD_FAILURE() << "no priced avatar of that kind";
    return -1;
  }
  int PriceOf(int id) { return AvatarManager::Instance->GetAvatar(id)->price; }
};

TEST_F(AvatarScreenTest, TheGridShowsEveryAvatarWithItsPriceOrWatchMarkAndFramesTheCurrentOne) {
  Open(500);
  ASSERT_EQ(Screen().avatarObjects.size(), content->avatars.size());
  for (const UserAvatar& a : content->avatars) {
    const std::string tile = kGrid + std::to_string(a.ID);
    EXPECT_EQ(Find(tile).GetComponent<Image>()->sprite, "Avatars-assets/" + std::to_string(a.ID));
    const bool priced = a.price > 0 && a.ID != 0;
    EXPECT_EQ(Marked(a.ID, "Image_Watch"), priced && a.type == UserAvatar::BuyType::WATCH) << a.ID;
    EXPECT_EQ(Marked(a.ID, "Image_Buy"), priced && a.type != UserAvatar::BuyType::WATCH) << a.ID;
    if (!priced || a.type == UserAvatar::BuyType::WATCH) continue;
    EXPECT_EQ(TextOf(tile + "/Image_Buy/Text_Cost"), TopBar::WithThousands(a.price)) << a.ID;
    EXPECT_EQ(Marked(a.ID, "Image_Buy/Image_Gem"), a.type == UserAvatar::BuyType::HARD) << a.ID;
    EXPECT_EQ(Marked(a.ID, "Image_Buy/Image_Coins"), a.type == UserAvatar::BuyType::SOFT) << a.ID;
  }
  EXPECT_TRUE(FrameOn(0));
  EXPECT_EQ(TopBarPicture(), "Avatars-assets/0");
  // Thousands separators on a price that needs them.
  EXPECT_EQ(TextOf(kGrid + "12/Image_Buy/Text_Cost"), "12,000");
}

TEST_F(AvatarScreenTest, CoinsExactlyThePriceBuyTheAvatarAndLeaveNothing) {
  const int id = FirstPriced(UserAvatar::BuyType::SOFT);
  Open(PriceOf(id));
  ASSERT_TRUE(Tap(kGrid + std::to_string(id)));
  EXPECT_TRUE(world->log.Contains("Buying avatar"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Current(), id);
  EXPECT_EQ(store->GetInt(SaveKeys::SG_ISAVATARUNLOCKED(id), 0), 1);
  EXPECT_EQ(TopBarPicture(), "Avatars-assets/" + std::to_string(id));
  // Rebuilt: the new avatar shows no marks, the frame goes to it and the balance counts down.
  EXPECT_FALSE(Marked(id, "Image_Buy"));
  Settle();
  EXPECT_TRUE(FrameOn(id));
  EXPECT_EQ(TextOf("Canvas/TopBar/Coins/Value"), "0");

  // Owned now: choosing another and coming back costs nothing, and a new start keeps it.
  AppDataManager::SetCOINS(*world, 300);
  ASSERT_TRUE(Tap(kGrid + "1"));
  EXPECT_EQ(Current(), 1);
  ASSERT_TRUE(Tap(kGrid + std::to_string(id)));
  EXPECT_EQ(Current(), id);
  EXPECT_EQ(Coins(), 300);
  StartWithRewardTaken();
  EXPECT_EQ(TopBarPicture(), "Avatars-assets/" + std::to_string(id));
}

TEST_F(AvatarScreenTest, TapsThatCannotTakeTheAvatarChangeNothing) {
  const int coinAvatar = FirstPriced(UserAvatar::BuyType::SOFT);
  const int watchAvatar = FirstPriced(UserAvatar::BuyType::WATCH);
  const int gemAvatar = FirstPriced(UserAvatar::BuyType::HARD);
  Open(PriceOf(coinAvatar) - 1);
  store->SetInt(std::string(SaveKeys::SG_GEMS), 100000);  // gems are never spent here either
  const int refusals = world->log.Count("HH");
  for (int id : {coinAvatar, watchAvatar, gemAvatar}) {
    ASSERT_TRUE(Tap(kGrid + std::to_string(id)));
    Settle();
    EXPECT_EQ(Current(), 0) << id;
    EXPECT_EQ(Coins(), PriceOf(coinAvatar) - 1) << id;
    EXPECT_EQ(store->GetInt(SaveKeys::SG_ISAVATARUNLOCKED(id), 0), 0) << id;
    EXPECT_TRUE(FrameOn(0)) << id;
  }
  // What a tap cannot take is drawn faded; the coin avatar brightens once the balance covers it.
  auto alpha = [&](int id) { return Find(kGrid + std::to_string(id)).GetComponent<Image>()->color.a; };
  for (int id : {coinAvatar, watchAvatar, gemAvatar}) EXPECT_FLOAT_EQ(alpha(id), 0.4f) << id;
  EXPECT_FLOAT_EQ(alpha(1), 1.0f);
  AppDataManager::SetCOINS(*world, PriceOf(coinAvatar));
  world->AdvanceFrames(1);
  EXPECT_FLOAT_EQ(alpha(coinAvatar), 1.0f);
  EXPECT_FLOAT_EQ(alpha(gemAvatar), 0.4f);
  EXPECT_TRUE(Marked(coinAvatar, "Image_Buy"));
  EXPECT_TRUE(Marked(watchAvatar, "Image_Watch"));
  EXPECT_TRUE(Marked(gemAvatar, "Image_Buy/Image_Gem"));
  EXPECT_EQ(world->log.Count("HH"), refusals + 1) << "only the coin avatar was tried";
  EXPECT_FALSE(world->log.Contains("Buying avatar"));
  EXPECT_EQ(store->GetInt(std::string(SaveKeys::SG_GEMS), 0), 100000);
}

TEST_F(AvatarScreenTest, TheFrameGlidesToTheTappedTileAndSnapsToItsCentre) {
  Open(500);
  ASSERT_TRUE(Tap(kGrid + "1"));
  // For 0.1 s of game time nothing moves.
  EXPECT_TRUE(FrameOn(0));
  world->AdvanceFrames(9);
  ASSERT_FALSE(FrameOn(1));
  ASSERT_TRUE(Screen().isMoving);
  const Vec3 target = Screen().vTarget;
  // It moves over the panel, closer each step, until it is within 0.05 and snaps.
  float last = glm::distance(Frame().transform.LocalPosition(), target);
  int steps = 0;
  while (Screen().isMoving && steps < 600) {
    world->AdvanceFrames(1);
    ++steps;
    if (!Screen().isMoving) break;
    const float d = glm::distance(Frame().transform.LocalPosition(), target);
    EXPECT_LE(d, last);  // a frame without a physics step leaves it where it was
    last = d;
  }
  EXPECT_GT(steps, 5) << "glides, not jumps";
  EXPECT_LT(last, 5.0f);
  EXPECT_TRUE(FrameOn(1));
  const Vec3 tile = Find(kGrid + "1").transform.LocalPosition() + Find(kGrid).transform.LocalPosition();
  EXPECT_EQ(target, Vec3(tile.x, tile.y, 0.0f));

  // Tapping the current avatar again sends the frame back to it from wherever it is.
  ASSERT_TRUE(Tap(kGrid + "2"));
  world->AdvanceRealTime(0.3);
  ASSERT_TRUE(Tap(kGrid + "1"));
  Settle();
  EXPECT_TRUE(FrameOn(1));
  EXPECT_EQ(Current(), 1);
}

TEST_F(AvatarScreenTest, HidingTheScreenDuringTheWaitLeavesTheFrameAndShowingItAgainKeepsTheGrid) {
  Open(500);
  SceneObject* firstTile = &Find(kGrid + "3");
  ASSERT_TRUE(Tap(kGrid + "2"));
  ASSERT_TRUE(Tap("Canvas/TopBar/Back"));
  world->AdvanceRealTime(1.0);
  EXPECT_EQ(Top(), ZorScreenName::Main);
  ASSERT_TRUE(Tap("Canvas/TopBar/Avatar"));
  Settle();
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(Frame().Parent(), &Find(kGrid + "0")) << "the cut-short routine does not run again";
  EXPECT_EQ(&Find(kGrid + "3"), firstTile) << "not rebuilt";
  ASSERT_TRUE(Tap(kGrid + "2"));
  Settle();
  EXPECT_TRUE(FrameOn(2));
}

TEST(AvatarSlerp, TurnsAboutTheOriginAndInterpolatesTheLength) {
  const Vec3 a{100.0f, 0.0f, 0.0f}, b{0.0f, 200.0f, 0.0f};
  const Vec3 half = UI_AvatarSelection::Slerp(a, b, 0.5f);
  EXPECT_NEAR(glm::length(half), 150.0f, 1e-3f);
  EXPECT_NEAR(half.x, half.y, 1e-3f) << "halfway round";
  EXPECT_NEAR(glm::distance(UI_AvatarSelection::Slerp(a, b, 1.0f), b), 0.0f, 1e-3f);
  EXPECT_EQ(UI_AvatarSelection::Slerp(a, a * 2.0f, 0.5f), Vec3(150.0f, 0.0f, 0.0f)) << "same direction";
  EXPECT_EQ(UI_AvatarSelection::Slerp(Vec3(0.0f), b, 0.25f), Vec3(0.0f, 50.0f, 0.0f)) << "from the origin";
}

}  // namespace
}  // namespace rr::test
