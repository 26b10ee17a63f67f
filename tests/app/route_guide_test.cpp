// The HUD's guidance on the first easy level, as a new player meets it: the pointer, the map, the
// instruction banner and the drag hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/Game.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/ShapeList.h"
#include "platform/vehicle/CarController.h"
#include "run/GameManager.h"
#include "run/GameTags.h"
#include "run/LevelHandler.h"
#include "ui/screens/HudRouteGuide.h"

namespace rr {
namespace {

// Every test gets a game of its own, already past the countdown, with the guide and the truck
// looked up and known to exist.
class RouteGuide : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder named after the test and emptied first gives each one a fresh save, which the drag
    // hint's first run needs.
    const std::string dir = std::string(RIGRUN_TEST_BINARY_DIR "/route-guide-") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    AppOptions options;
    options.headless = true;
    options.level = "easy:1";
    options.dataDir = dir;
    game = std::make_unique<Game>(options);
    ASSERT_TRUE(game->Prepare());
    ASSERT_TRUE(game->StartLevel());
    World().AdvanceRealTime(4.5);  // through the countdown
    guide = World().FindComponent<HudRouteGuide>();
    ASSERT_NE(guide, nullptr);
    truck = GameManager::Instance->vehicle.Get();
    ASSERT_NE(truck, nullptr);
  }
  // The rr:: is needed because the method's name hides the type's inside this class.
  rr::World& World() { return game->GetWorld(); }

  std::unique_ptr<Game> game;
  // Both pointers refer to objects in the game's world and own nothing; they are valid only while
  // that scene lives.
  HudRouteGuide* guide = nullptr;
  SceneObject* truck = nullptr;
};

TEST_F(RouteGuide, ThePointerTurnsWithTheTruckAndPointsBehindWhenThePointIsBehind) {
  // The coupling yard lies 80 m straight up the road (+Z) from the spawn; facing +X, +Z is to
  // the truck's right.
  struct Row {
    float yaw, expected;
  };
  for (const Row& r : {Row{0, 0}, Row{180, 180}, Row{90, 90}, Row{-90, -90}}) {
    SCOPED_TRACE(r.yaw);
    // No frame runs between the turn and the query, so NextPoint has to work from the truck's
    // present rotation.
    truck->transform.SetRotation(QuatFromEuler({0, r.yaw, 0}));
    float degrees = 0, metres = 0;
    ASSERT_TRUE(guide->NextPoint(degrees, metres));
    // Straight behind may come out as 179 or -179, so the size is compared first and the sign only
    // below 170 degrees.
    EXPECT_NEAR(std::fabs(degrees), std::fabs(r.expected), 4.0f);
    if (std::fabs(r.expected) < 170.0f) EXPECT_NEAR(degrees, r.expected, 4.0f) << "positive is to the right";
    EXPECT_NEAR(metres, 80.0f, 3.0f);
  }
}

TEST_F(RouteGuide, TheMapShowsTheRoadsTheZonesAndTheNextPoint) {
  World().AdvanceFrames(1);
  const ShapeList& map = *guide->map;
  auto count = [&](UiShape::Kind kind, bool outline) {
    return std::count_if(map.shapes.begin(), map.shapes.end(),
                         [&](const UiShape& s) { return s.kind == kind && s.outline == outline; });
  };
  EXPECT_GE(count(UiShape::Kind::Line, false), 3) << "the level's three roads";
  // The outline flag tells the ring apart from filled circles, which are not counted here.
  EXPECT_EQ(count(UiShape::Kind::Circle, true), 1) << "one ring: the next point";
  // The truck is drawn last, in the middle, pointing up.
  ASSERT_FALSE(map.shapes.empty());
  const UiShape& rig = map.shapes.back();
  EXPECT_EQ(rig.kind, UiShape::Kind::Polygon);
  // Smaller y is higher on the map, so the first point is the nose; its x of 0 puts it on the
  // centre line.
  EXPECT_LT(rig.points[0].y, rig.points[1].y);
  EXPECT_NEAR(rig.points[0].x, 0.0f, 1e-3f);
}

TEST_F(RouteGuide, AZoneTheRouteShowsLaterIsDrawnOnTheMapFromThen) {
  // A zone of the level that is hidden while the map is first drawn (the route shows its zones
  // one by one).
  World().AdvanceFrames(1);
  SceneObject* hidden = nullptr;
  for (const auto& r : World().Roots())
    r->ForEachInTree([&](SceneObject& o) {
      if (!hidden && !o.ActiveInHierarchy() && (o.CompareTag(GameTags::Load) || o.CompareTag(GameTags::Finish)) && o.Parent() &&
          o.Parent()->ActiveInHierarchy())
        hidden = &o;
    });
  ASSERT_NE(hidden, nullptr) << "easy:1 has a zone shown later";
  const size_t before = guide->map->shapes.size();
  hidden->SetActive(true);
  World().AdvanceFrames(1);
  EXPECT_GT(guide->map->shapes.size(), before) << "the zone shown now is drawn";
  hidden->SetActive(false);
  World().AdvanceFrames(1);
  EXPECT_EQ(guide->map->shapes.size(), before);
}

TEST_F(RouteGuide, TheBannerQuietensAfterAFewSecondsAndANewPointBringsItBack) {
  EXPECT_FLOAT_EQ(guide->BannerScale(), 1.0f);
  World().AdvanceRealTime(6.0);
  EXPECT_LT(guide->BannerScale(), 0.75f);
  // Moves the route on directly, without driving to the point. Only one frame follows, so the
  // banner has to be back at full size at once, not grow back slowly.
  LevelHandler::Instance->GoToNextPath();
  World().AdvanceFrames(1);
  EXPECT_GT(guide->BannerScale(), 0.99f);
}

TEST_F(RouteGuide, TheDragHintLeavesAtTheFirstThrottle) {
  Image* hand = GameManager::Instance->dragHand.Get();
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->Object().ActiveSelf()) << "a first run shows it";
  // Throttle is offered to the car as the player's own driver, so the test needs no touch or key
  // events.
  GameManager::Instance->Car()->Offer(CarController::Driver::Player, {.throttle = 1.0f});
  World().AdvanceFrames(2);
  EXPECT_FALSE(hand->Object().ActiveSelf());
}

}  // namespace
}  // namespace rr
