// The pointer's way along a level's roads: bends, joints drawn a little past their ends, T-junctions,
// and the cases where it must not follow the roads (a rig or a target out on the grass).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/screens/RoadPath.h"

namespace rr {
namespace {

// An L with a T: north 100 m, then east 100 m; a side road leaves the northbound road at z = 50
// westwards, its end stopping at the through road's edge as the level builder draws it. Each road
// is drawn 3 m past its ends (a quarter of its width), as at a bend.
std::vector<RoadPath::Segment> Roads() {
  return {{{0, -3}, {0, 103}, 12},      // north
          {{-3, 100}, {103, 100}, 12},  // east, from the bend
          {{-6, 50}, {-80, 50}, 12}};   // west, from the side of the north road
}

TEST(RoadPath, TheWayRunsAlongTheRoadsToTheNextBendAndRoundIt) {
  const RoadPath path(Roads());
  struct Case {
    const char* what;
    Vec2 at, target;
    Vec2 aim;
    float metres;
  };
  const Case cases[] = {
      {"far before the bend: the bend", {0, 20}, {90, 100}, {0, 100}, 80 + 90},
      {"beside the road's centre: still the bend", {4, 20}, {90, 100}, {0, 100}, 80 + 90},
      {"10 m before the bend: 10 m round it", {0, 90}, {90, 100}, {10, 100}, 10 + 90},
      {"on the same road: the target", {0, 10}, {0, 40}, {0, 40}, 30},
      {"the target behind: back along the road", {0, 60}, {0, 10}, {0, 10}, 50},
      {"into the side road at the junction", {0, 10}, {-60, 50}, {0, 50}, 40 + 60},
      {"from the side road onto the through road", {-60, 50}, {0, 95}, {0, 50}, 60 + 45},
      {"a target off the road's side: along, then to it", {0, 20}, {15, 60}, {0, 60}, 40 + 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto way = path.Towards(c.at, c.target, 20.0f);
    ASSERT_TRUE(way.has_value());
    EXPECT_NEAR(way->point.x, c.aim.x, 0.6f);
    EXPECT_NEAR(way->point.y, c.aim.y, 0.6f);
    EXPECT_NEAR(way->metres, c.metres, 1.0f);
  }
}

TEST(RoadPath, OffTheRoadsThereIsNoWayToFollow) {
  const RoadPath path(Roads());
  EXPECT_FALSE(path.Towards({40, 40}, {90, 100}, 20.0f)) << "the rig out on the grass";
  EXPECT_FALSE(path.Towards({0, 20}, {60, 30}, 20.0f)) << "a target far from every road";
  const RoadPath apart({{{0, 0}, {0, 50}, 12}, {{100, 0}, {100, 50}, 12}});
  EXPECT_FALSE(apart.Towards({0, 10}, {100, 40}, 20.0f)) << "roads that do not join";
  EXPECT_FALSE(RoadPath({}).Towards({0, 0}, {10, 10}, 20.0f)) << "a level without roads";
}

TEST(RoadPath, EndsThatMeetAreOneBendAndAnEndOnASideSplitsTheRoad) {
  // Two bend ends and the north road's two ends; the side road's own two ends and its meeting
  // point on the north road's centre line.
  EXPECT_EQ(RoadPath(Roads()).NodeCount(), 3u + 3u);
}

}  // namespace
}  // namespace rr
