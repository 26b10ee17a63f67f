// The route handler on a running level: points and arrows revealed one at a time, the trailer and
// cargo shown on the truck, and the end of the route completing the level.
#include <gtest/gtest.h>

#include "LevelHandlerFixture.h"

namespace rr::test {
namespace {

// Rows fill this struct by position, as in {3, true, Loaders::OilTanker}, so a new field belongs
// at the end; one put in the middle would shift the values of the existing rows.
struct RouteShape {
  int points;
  bool arrows;
  Loaders loader = Loaders::ConcreteTanker;
  CONCRETE_OBJECTS concrete = CONCRETE_OBJECTS::Bricks;
  OIL_OBJECTS oil = OIL_OBJECTS::Oil;
  VEHICLE_OBJECTS vehicle = VEHICLE_OBJECTS::Cars;
  // Comes last, so a row that turns it on by position has to spell out the trailer and all three
  // items before it.
  bool cutScene = false;
};

// A level built in code: plain point objects far apart (nothing the truck touches), one loader
// zone per trailer kind, a pick point and the waiting cargo.
ObjectTemplate MakeLevel(const RouteShape& shape) {
  // The shape is captured by value because the builder can run after MakeLevel has returned, when
  // the reference it was given may no longer be valid.
  return ObjectTemplate("Route Level", [shape](SceneObject& root) {
    auto& h = root.AddComponent<LevelHandler>();
    SceneObject& spawner = root.CreateChild("Spawner");
    h.vehicleSpawner = spawner;
    root.CreateChild("Finish Camera");
    for (int i = 0; i < shape.points; ++i) {
      SceneObject& p = root.CreateChild("Point " + std::to_string(i));
      // Counting from i + 1 puts the points at z = 100, 200, 300, so even the first one is well
      // away from the origin.
      p.transform.SetLocalPosition(Vec3(0.0f, 0.0f, 100.0f * (i + 1)));
      h.points.emplace_back(p);
      h.instructionText.push_back("Step " + std::to_string(i));
      // Without arrows the list stays empty rather than holding hidden objects, and ArrowsShown
      // then returns an empty vector.
      if (shape.arrows) h.pathArrowDirection.emplace_back(root.CreateChild("Arrow " + std::to_string(i)));
    }
    // The handler holds this count apart from its lists, so it has to equal the number of points
    // and instruction lines added above.
    h.totalPathNumber = shape.points;
    // The zones are added in the order of the Loaders values, which lets a test read zone 1 as the
    // oil trailer's.
    for (int k = 0; k < kLoaderCount; ++k) h.jointLoaderTrigger.emplace_back(root.CreateChild("Loader " + std::to_string(k)));
    SceneObject& pick = root.CreateChild("Pick Point");
    // The height of 5 and the 90 degree turn are there to differ from the truck's own, so a test
    // can tell which parts of this pose the truck takes over.
    pick.transform.SetLocalPosition(Vec3(12.0f, 5.0f, -7.0f));
    pick.transform.SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    h.pickPoint = pick;
    h.loadedObject = root.CreateChild("Waiting Cargo");
    h.currentLoader = shape.loader;
    h.currentConcreteObject = shape.concrete;
    h.currentOilObject = shape.oil;
    h.currentVehicleObject = shape.vehicle;
    h.canCutSceneShow = shape.cutScene;
  });
}

class RouteTest : public RunFixture {
 protected:
  void Start(const RouteShape& shape) {
    // The run has to start before Route() is asked, since the handler belongs to the level that is
    // built here.
    StartRun(MakeLevel(shape));
    route = Route();
  }
  std::vector<bool> PointsShown() const {
    std::vector<bool> out;
    for (auto& p : route->points) out.push_back(Shown(p));
    return out;
  }
  std::vector<bool> ArrowsShown() const {
    std::vector<bool> out;
    for (auto& a : route->pathArrowDirection) out.push_back(Shown(a));
    return out;
  }
  // Which cargo items of one trailer kind are shown on the truck.
  std::vector<bool> ItemsShown(Loaders kind) const {
    const Loading_Objects& c = Rules()->currentLoadingObject;
    // Any kind other than concrete and oil falls through to the vehicle list.
    const auto& list = kind == Loaders::ConcreteTanker ? c.concreteLoadingObjects
                       : kind == Loaders::OilTanker    ? c.oilLoadingObjects
                                                       : c.vehicleLoadingObjects;
    std::vector<bool> out;
    for (auto& i : list) out.push_back(Shown(i));
    return out;
  }
  // Null until Start has run, and the helpers above use it unchecked, so a test calls Start first.
  LevelHandler* route = nullptr;
};

// --- revealing the route ------------------------------------------------------------------------

class RouteRevealTest : public RouteTest, public ::testing::WithParamInterface<RouteShape> {};

// Takes n calls for n points: the first n - 1 each reveal a point and the last one completes the
// level. With one point, the very first call completes it.
TEST_P(RouteRevealTest, RevealsOnePointPerAdvanceAndCompletesAfterTheLast) {
  const RouteShape shape = GetParam();
  Start(shape);
  const int n = shape.points;
  // Start: point 0 only, its line on the HUD, the first arrow.
  for (int step = 0; step < n; ++step) {
    // With three points at step 1 the loop expects points {true, true, false} but arrows {false,
    // true, false}: points add up while the arrow moves on. Without arrows the expected vector has
    // size 0, matching the empty list.
    std::vector<bool> points(n, false), arrows(shape.arrows ? n : 0, false);
    for (int i = 0; i <= step; ++i) points[i] = true;  // earlier points stay as they are
    if (shape.arrows) arrows[step] = true;
    EXPECT_EQ(PointsShown(), points) << "step " << step;
    EXPECT_EQ(ArrowsShown(), arrows) << "step " << step;
    EXPECT_EQ(instruction->text, "Step " + std::to_string(step));
    // The index runs one ahead of the revealed point: it is already 1 while point 0 is the newest
    // one shown.
    EXPECT_EQ(route->CurrentPointIndex(), step + 1);
    EXPECT_EQ(route->RevealedPoint(), route->points[step].Get());
    EXPECT_FALSE(gm->isLevelComplete) << "step " << step;
    // Advancing comes after the checks, so the last pass still sees an unfinished level before its
    // own call completes it.
    route->GoToNextPath();
  }
  // The call after the last point completes the level and changes nothing else.
  EXPECT_TRUE(gm->isLevelComplete);
  EXPECT_EQ(PointsShown(), std::vector<bool>(n, true));
  EXPECT_EQ(instruction->text, "Step " + std::to_string(n - 1));
  // One call too many must not push the index past n.
  route->GoToNextPath();
  EXPECT_EQ(route->CurrentPointIndex(), n);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RouteRevealTest,
                         ::testing::Values(RouteShape{1, true}, RouteShape{3, true}, RouteShape{3, false}),
                         [](const auto& row) {
                           // The name is built from the point count and the arrows alone.
                           // GoogleTest needs unique names, so two rows that differ only in
                           // trailer or cargo would clash.
                           return std::to_string(row.param.points) + "Points" +
                                  (row.param.arrows ? "WithArrows" : "WithoutArrows");
                         });

TEST_F(RouteTest, StartShowsOnlyTheLevelsOwnLoaderZone) {
  Start({2, true, Loaders::OilTanker});
  // An ASSERT, because the lines below index the list and must not run if it is shorter.
  ASSERT_EQ(route->jointLoaderTrigger.size(), 3u);
  EXPECT_FALSE(Shown(route->jointLoaderTrigger[0]));
  EXPECT_TRUE(Shown(route->jointLoaderTrigger[1]));
  EXPECT_FALSE(Shown(route->jointLoaderTrigger[2]));
  EXPECT_EQ(LevelHandler::Instance.Get(), route);
}

// --- coupling the trailer -----------------------------------------------------------------------

TEST_F(RouteTest, SetTankerCouplesTheLevelsTrailerAdvancesAndShiftsToForward) {
  Start({3, true, Loaders::VehicleTanker});
  // Reverse is selected first so that the Forward gear seen later can only come from SetTanker.
  gear->ShiftDown();
  ASSERT_EQ(gm->Car()->GetGear(), Gear::Reverse);

  route->SetTanker();
  EXPECT_FALSE(Shown(Rules()->truckLoader[0]));
  EXPECT_FALSE(Shown(Rules()->truckLoader[1]));
  EXPECT_TRUE(Shown(Rules()->truckLoader[2]));
  EXPECT_EQ(PointsShown(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(instruction->text, "Step 1");
  EXPECT_EQ(gm->Car()->GetGear(), Gear::Forward);
  EXPECT_FALSE(gearUp->ActiveSelf());
  EXPECT_TRUE(gearDown->ActiveSelf());

  // The route continued, so a second coupling zone advances it again.
  route->SetTanker();
  // The index starts at 1, and the two couplings take it to 2 and then 3.
  EXPECT_EQ(route->CurrentPointIndex(), 3);
}

TEST_F(RouteTest, SetTankerOnTheLastPointCompletesAndLocksBothOperations) {
  // With a single point, the advance inside SetTanker is already the completing call.
  Start({1, true, Loaders::ConcreteTanker});
  gear->ShiftDown();
  route->SetTanker();
  EXPECT_TRUE(Shown(Rules()->truckLoader[0]));
  EXPECT_TRUE(gm->isLevelComplete);
  EXPECT_EQ(gm->Car()->GetGear(), Gear::Forward);

  // The flag stays set after a completing call: cargo can no longer be taken on.
  route->LoadTanker();
  EXPECT_EQ(ItemsShown(Loaders::ConcreteTanker), (std::vector<bool>{false, false, false, false}));
  // The waiting cargo is hidden when it is taken on, so seeing it here shows that the load was
  // refused as a whole.
  EXPECT_TRUE(Shown(route->loadedObject));
}

// --- taking on the cargo ------------------------------------------------------------------------

struct CargoRow {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // differ from row to row.
  const char* name;
  RouteShape shape;
  Loaders shownKind;
  // One entry per item in that trailer's list: four for concrete, one for oil, three for vehicles.
  // The comparison covers the length too.
  std::vector<bool> shown;
};

class RouteCargoTest : public RouteTest, public ::testing::WithParamInterface<CargoRow> {};

TEST_P(RouteCargoTest, LoadTankerShowsTheItemOfTheLevelsTrailerKind) {
  const CargoRow& row = GetParam();
  Start(row.shape);
  route->LoadTanker();
  for (Loaders kind : {Loaders::ConcreteTanker, Loaders::OilTanker, Loaders::VehicleTanker}) {
    if (kind == row.shownKind) {
      EXPECT_EQ(ItemsShown(kind), row.shown);
    } else {
      // The other trailers' lists are checked as well, so an item shown on the wrong trailer fails
      // the test.
      for (bool on : ItemsShown(kind)) EXPECT_FALSE(on) << "kind " << static_cast<int>(kind);
    }
  }
  EXPECT_FALSE(Shown(route->loadedObject));
  // Loading advances the route once, from 1 to 2; the rows use three points so that this does not
  // complete the level.
  EXPECT_EQ(route->CurrentPointIndex(), 2);
  EXPECT_FALSE(Body()->isKinematic);
}

INSTANTIATE_TEST_SUITE_P(
    Items, RouteCargoTest,
    ::testing::Values(
        CargoRow{"ConcretePipe", {3, true, Loaders::ConcreteTanker, CONCRETE_OBJECTS::Pipe}, Loaders::ConcreteTanker,
                 {false, true, false, false}},
        CargoRow{"ConcreteSand", {3, true, Loaders::ConcreteTanker, CONCRETE_OBJECTS::Sand}, Loaders::ConcreteTanker,
                 {false, false, false, true}},
        // Whatever the concrete and car items say, an oil level shows the oil.
        CargoRow{"OilIgnoresOtherItems",
                 {3, true, Loaders::OilTanker, CONCRETE_OBJECTS::Roof, OIL_OBJECTS::Oil, VEHICLE_OBJECTS::VigoCar},
                 Loaders::OilTanker,
                 {true}},
        CargoRow{"VehicleVigo",
                 {3, true, Loaders::VehicleTanker, CONCRETE_OBJECTS::Bricks, OIL_OBJECTS::Oil, VEHICLE_OBJECTS::VigoCar},
                 Loaders::VehicleTanker,
                 {false, false, true}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RouteTest, LoadTankerWithoutCutSceneTakesThePickPointsGroundPosition) {
  Start({3, true});
  SceneObject* truck = Truck();
  // Position, height and heading all differ from the pick point's, so each check below tells a
  // copied value from a kept one.
  truck->transform.SetPositionAndRotation(Vec3(1.0f, 0.3f, 2.0f), QuatFromEuler(Vec3(0.0f, 30.0f, 0.0f)));
  route->LoadTanker();
  const Vec3 at = truck->transform.Position();
  EXPECT_FLOAT_EQ(at.x, 12.0f);
  EXPECT_FLOAT_EQ(at.y, 0.3f);  // its own height, not the pick point's
  EXPECT_FLOAT_EQ(at.z, -7.0f);
  EXPECT_NEAR(truck->transform.EulerAngles().y, 30.0f, 1e-3f);  // heading unchanged
  EXPECT_FALSE(Body()->isKinematic);
}

TEST_F(RouteTest, LoadTankerWithCutSceneLeavesTheTruckWhereItStands) {
  Start({3, true, Loaders::ConcreteTanker, CONCRETE_OBJECTS::Bricks, OIL_OBJECTS::Oil, VEHICLE_OBJECTS::Cars, true});
  SceneObject* truck = Truck();
  truck->transform.SetPosition(Vec3(1.0f, 0.3f, 2.0f));
  route->LoadTanker();
  // Compared exactly, without a tolerance: with the cut scene on, the pick point's x = 12 and z =
  // -7 must not reach the truck, though the cargo is still shown.
  EXPECT_EQ(truck->transform.Position(), Vec3(1.0f, 0.3f, 2.0f));
  EXPECT_EQ(ItemsShown(Loaders::ConcreteTanker), (std::vector<bool>{true, false, false, false}));
}

}  // namespace
}  // namespace rr::test
