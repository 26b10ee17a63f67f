// Truck ownership, watched videos, the selection and browsing through the garage.
#include <climits>

#include "progress/ProgressFixture.h"

namespace rr::test {
namespace {

// The fixture fills one VehiclesManager with three trucks, so Mule, Ridgeback and Goliath sit at
// positions 0, 1 and 2. Tests drive the manager through its methods and then look at the keys it
// leaves in the store, or write a key first and look at what the manager makes of it.
class Vehicles : public ProgressFixture {
 protected:
  Vehicles() : m(MakeVehicles({"Mule", "Ridgeback", "Goliath"})) {}
  // Reads the live list on each call, so once a test reorders the list the same index gives
  // another truck.
  VehicleRef At(int i) const { return m.vehicleList.At(i); }
  VehiclesManager& m;
};

TEST_F(Vehicles, FreshInstallOwnsOnlyTheFirstTruckWhichIsSelected) {
  EXPECT_TRUE(m.IsVehicleUnlocked(*At(0)));
  EXPECT_FALSE(m.IsVehicleUnlocked(*At(1)));
  EXPECT_FALSE(m.IsVehicleUnlocked(*At(2)));
  EXPECT_EQ(m.GetCurrentSelectedVehicle(), At(0));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.GetVehicleWatchedVideos(*At(i)), 0);
  // Ownership of the first truck is written to the store, not merely assumed when the key is
  // absent.
  EXPECT_EQ(Int("Vehicle0Unlocked"), 1);
}

TEST_F(Vehicles, BrowsingWrapsAtBothEndsAndRecordsTheIndex) {
  struct Row {
    int from;
    bool forward;
    int to;
  };
  // With three trucks, forward from 2 wraps to 0 and back from 0 wraps to 2; the other two rows
  // are plain steps.
  for (Row r : {Row{0, true, 1}, Row{2, true, 0}, Row{0, false, 2}, Row{2, false, 1}}) {
    // No position equals -99, so the last check of the row passes only if this very call recorded
    // its index.
    m.currentVehicleNumber = -99;
    VehicleRef got = r.forward ? m.GetNextVehicle(*At(r.from)) : m.GetPreviousVehicle(*At(r.from));
    EXPECT_EQ(got, At(r.to)) << r.from << (r.forward ? " forward" : " back");
    EXPECT_EQ(m.currentVehicleNumber, r.to);
  }
}

TEST_F(Vehicles, WatchedVideosFollowTheNameWhileOwnershipAndSelectionFollowThePosition) {
  m.UnlockVehicle(*At(2));
  m.SetVehicleWatchedVideos(*At(2), 4);
  m.SetCurrentSelectedVehicle(*At(2));
  EXPECT_EQ(Int("VehicleGoliathWatchedVideos"), 4);
  EXPECT_EQ(Int("currentSelectedVehicle"), 2);

  // A new build lists the trucks in another order: Goliath moves to position 1.
  const VehicleRef mule = At(0), ridgeback = At(1), goliath = At(2);
  // The three references had to be taken before this, since At has nothing to return from an empty
  // list.
  m.vehicleList.Clear();
  for (const VehicleRef& v : {ridgeback, goliath, mule}) m.vehicleList.Add(v);
  EXPECT_EQ(m.GetVehicleWatchedVideos(*goliath), 4);
  // Goliath now asks for position 1, which was never unlocked, while Mule at position 2 inherits
  // the key written for Goliath.
  EXPECT_FALSE(m.IsVehicleUnlocked(*goliath));
  EXPECT_TRUE(m.IsVehicleUnlocked(*mule)) << "position 2 stays owned";
  // The stored selection is still 2, and position 2 now holds Mule.
  EXPECT_EQ(m.GetCurrentSelectedVehicle(), mule);
}

TEST_F(Vehicles, ALockedTruckIsNeverSelected) {
  m.UnlockVehicle(*At(1));
  ASSERT_TRUE(m.SetCurrentSelectedVehicle(*At(1)));
  EXPECT_FALSE(m.SetCurrentSelectedVehicle(*At(2))) << "Goliath is not owned";
  // A refused selection must leave the stored index alone, so it stays at Ridgeback's 1.
  EXPECT_EQ(Int("currentSelectedVehicle"), 1);
  EXPECT_EQ(m.GetCurrentSelectedVehicle(), At(1));
  m.UnlockVehicle(*At(2));
  EXPECT_TRUE(m.SetCurrentSelectedVehicle(*At(2)));
  EXPECT_EQ(m.GetCurrentSelectedVehicle(), At(2));
}

TEST_F(Vehicles, OnlyAStoredOneCountsAsOwned) {
  // 2 and -1 are not zero, so a plain truth test would wrongly count them as owned.
  for (int stored : {0, 2, -1}) {
    store->SetInt("Vehicle1Unlocked", stored);
    EXPECT_FALSE(m.IsVehicleUnlocked(*At(1))) << stored;
  }
  store->SetInt("Vehicle1Unlocked", 1);
  EXPECT_TRUE(m.IsVehicleUnlocked(*At(1)));
}

TEST_F(Vehicles, AStoredSelectionOutsideTheListDrivesTheFirstTruck) {
  // 3 is the first index past the end, -1 lies below the start, and INT_MAX would overflow in a
  // bounds check that adds one.
  for (int stored : {3, -1, INT_MAX}) {
    store->SetInt("currentSelectedVehicle", stored);
    EXPECT_EQ(m.GetCurrentSelectedVehicle(), At(0)) << stored;
  }
}

// An old or edited save may name a truck the player does not own: the level drives the first owned
// truck and the save is mended to say so; an owned selection is left as it is.
TEST_F(Vehicles, AStoredSelectionOfATruckNotOwnedDrivesTheFirstOwnedAndIsStoredSo) {
  m.UnlockVehicle(*At(1));
  struct Row {
    int stored, driven;
  };
  // Positions 0 and 1 are owned here. Only the stored 2 has to fall back, and it goes to 0, the
  // lowest owned position.
  for (Row r : {Row{2, 0}, Row{1, 1}, Row{0, 0}}) {
    store->SetInt("currentSelectedVehicle", r.stored);
    EXPECT_EQ(m.GetCurrentSelectedVehicle(), At(r.driven)) << r.stored;
    EXPECT_EQ(Int("currentSelectedVehicle"), r.stored) << "looking does not write";
    // Must follow the check that the key is unchanged, because this call writes the driven index
    // back: a stored 2 becomes 0.
    EXPECT_EQ(m.TakeSelectedVehicle(), At(r.driven)) << r.stored;
    EXPECT_EQ(Int("currentSelectedVehicle"), r.driven) << r.stored;
  }
}

TEST_F(Vehicles, ATruckOutsideTheListIsNeverOwnedOrSelected) {
  Vehicle stranger;
  stranger.vehicleName = "Stranger";
  m.UnlockVehicle(*At(1));
  m.SetCurrentSelectedVehicle(*At(1));
  m.UnlockVehicle(stranger);
  m.SetCurrentSelectedVehicle(stranger);
  EXPECT_EQ(m.GetCurrentVehicleIndex(stranger), -1);
  EXPECT_FALSE(m.IsVehicleUnlocked(stranger));
  // The index of an unlisted truck is -1. A key built from it would be shared by all unlisted
  // trucks, so unlocking one would unlock them all.
  EXPECT_FALSE(store->HasKey("Vehicle-1Unlocked"));
  EXPECT_EQ(m.GetCurrentSelectedVehicle(), At(1));
}

TEST_F(Vehicles, OnlyTheFirstManagerRegisters) {
  VehiclesManager* first = VehiclesManager::Instance.Get();
  ASSERT_EQ(first, &m);
  MakeVehicles({"Other"});
  // Carries out pending destroys, so the count below is taken once the second manager is gone.
  world.FlushDestroys();
  EXPECT_EQ(VehiclesManager::Instance.Get(), first);
  EXPECT_EQ(world.FindComponents<VehiclesManager>().size(), 1u);
  EXPECT_TRUE(m.Object().SurvivesSceneLoads());
}

// Uses a bare world because the Vehicles fixture puts three trucks in the list.
TEST(VehiclesEmpty, AnEmptyListGivesNoTruck) {
  World world;
  auto store = std::make_shared<MemoryKeyValueStore>();
  StoreService::Install(world, store);
  auto& m = world.CreateObject("VehiclesManager").AddComponent<VehiclesManager>();
  Vehicle v;
  EXPECT_EQ(m.GetCurrentSelectedVehicle(), nullptr);
  EXPECT_EQ(m.GetNextVehicle(v), nullptr);
  EXPECT_EQ(m.GetPreviousVehicle(v), nullptr);
  // With no first truck to give away, neither an ownership key nor a selection key may be written.
  EXPECT_EQ(store->Size(), 0u);
}

}  // namespace
}  // namespace rr::test
