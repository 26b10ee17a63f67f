// The avatar catalogue: who owns what, the current avatar, and the coin check and charge of a
// purchase, on a small catalogue with one avatar of each kind.
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "progress/AppDataManager.h"
#include "progress/AvatarManager.h"
#include "progress/SaveKeys.h"

namespace rr::test {
namespace {

using BuyType = UserAvatar::BuyType;

class AvatarManagerTest : public ProgressFixture {
 protected:
  AvatarManager& Make() {
    auto& m = world.CreateObject("AvatarManager").AddComponent<AvatarManager>();
    m.avatars = {{0, BuyType::SOFT, 0},  {1, BuyType::HARD, 0},   {2, BuyType::WATCH, 0},
                 {3, BuyType::SOFT, 500}, {4, BuyType::HARD, 30}, {5, BuyType::WATCH, 1},
                 // A second entry of ID 3: the first one answers.
                 {3, BuyType::SOFT, 0}};
    return m;
  }
  int Coins() { return AppDataManager::COINS(world); }
};

TEST_F(AvatarManagerTest, FreeCoinAndGemAvatarsAreOwnedWithoutAFlagAndWatchOnesOnlyWithOne) {
  AvatarManager& m = Make();
  const struct {
    int id;
    bool owned;
  } rows[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, false}, {5, false}};
  for (const auto& r : rows) EXPECT_EQ(m.DoesUserOwnAvatar(r.id), r.owned) << r.id;
  EXPECT_EQ(m.GetAvatar(3)->price, 500) << "the first entry of an ID answers";
  EXPECT_EQ(m.GetAvatar(42), nullptr);

  for (int id : {2, 3, 4, 5}) m.UnlockAvatar(id);
  for (int id : {2, 3, 4, 5}) EXPECT_TRUE(m.DoesUserOwnAvatar(id)) << id;
  EXPECT_EQ(Int("SG_ISAVATARUNLOCKED5"), 1);
  // Only a stored 1 is ownership.
  store->SetInt(SaveKeys::SG_ISAVATARUNLOCKED(5), 2);
  EXPECT_FALSE(m.DoesUserOwnAvatar(5));
}

TEST_F(AvatarManagerTest, APurchaseChargesOnlyWhatTheBalanceCovers) {
  AvatarManager& m = Make();
  const struct {
    int coins, gemBalance, price, gems;
    bool bought;
    int coinsAfter;
  } rows[] = {
      {500, 0, 500, 0, true, 0},        // exactly the price: bought, nothing left
      {499, 0, 500, 0, false, 499},     // one coin short
      {5000, 0, 0, 1, false, 5000},     // gems asked while none are stored
      {5000, 40, 100, 30, true, 4900},  // gems are compared, never taken
      {5000, 40, 0, 41, false, 5000},
      {5000, 0, -100, 0, false, 5000},  // a negative price would pay the player
  };
  for (const auto& r : rows) {
    AppDataManager::SetCOINS(world, r.coins);
    store->SetInt(SaveKeys::SG_GEMS, r.gemBalance);
    const int refusals = world.log.Count("HH");
    EXPECT_EQ(m.CanUserBuyItem(r.price, r.gems), r.bought) << r.coins << " for " << r.price;
    EXPECT_EQ(Coins(), r.coinsAfter) << r.coins << " for " << r.price;
    EXPECT_EQ(Int("SG_GEMS"), r.gemBalance);
    EXPECT_EQ(world.log.Count("HH"), refusals + (r.bought ? 0 : 1));
  }
}

TEST_F(AvatarManagerTest, BuyingMakesTheAvatarCurrentAndOwnedAndChargesNothing) {
  AvatarManager& m = Make();
  EXPECT_EQ(m.GetCurrentAvatarID(), 0) << "a new player wears avatar 0";
  AppDataManager::SetCOINS(world, 800);
  m.BuyAvatar(3, 500, 0);
  EXPECT_EQ(m.GetCurrentAvatarID(), 3);
  EXPECT_EQ(Int("SG_CURRENTAVATAR"), 3);
  EXPECT_TRUE(m.DoesUserOwnAvatar(3));
  EXPECT_EQ(Coins(), 800);
}

TEST_F(AvatarManagerTest, TheFirstManagerRegistersAndASecondOneGoes) {
  AvatarManager& first = Make();
  world.CreateObject("AvatarManager2").AddComponent<AvatarManager>();
  EXPECT_EQ(AvatarManager::Instance.Get(), &first);
  world.AdvanceFrames(1);
  EXPECT_EQ(world.Find("AvatarManager2"), nullptr);
  EXPECT_NE(world.Find("AvatarManager"), nullptr);
}

}  // namespace
}  // namespace rr::test
