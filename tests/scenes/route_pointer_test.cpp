// The HUD's pointer and hazard warning in the real gameplay scene, read off the HUD as a player
// sees them. easy:17's roads: (150, -240) to (110, -170), north to (110, -20), then north-west to
// (-20, 40), 12 m wide; its last point, the market bay, sits at (-12.7, 36.6) at the road's end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/ShapeList.h"
#include "platform/ui/Text.h"
#include "run/LevelHandler.h"
#include "scenes/GamePlayFixture.h"
#include "ui/screens/HudRouteGuide.h"

namespace rr::test {
namespace {

class RoutePointer : public GamePlayFixture {
 protected:
  // Stands the truck, held still, at (x, z) facing `yaw` degrees, and lets two frames pass.
  void StandAt(float x, float z, float yaw) {
    SceneObject& truck = *Gm().vehicle;
    Gm().TruckBody()->isKinematic = true;
    truck.transform.SetPositionAndRotation(Vec3(x, truck.transform.Position().y, z), QuatFromEuler(Vec3(0.0f, yaw, 0.0f)));
    world.AdvanceFrames(2);
  }
  HudRouteGuide& Guide() { return Screen<HudRouteGuide>("GameplayHUD"); }
  // The pointer's angle as drawn: its arrow's tip, clockwise from up the screen.
  float DrawnDegrees() {
    const ShapeList& arrow = *Find("Canvas/GameplayHUD/Pointer/Arrow").GetComponent<ShapeList>();
    EXPECT_FALSE(arrow.shapes.empty());
    const Vec2 tip = arrow.shapes.front().points[0];
    return glm::degrees(std::atan2(tip.x, -tip.y));
  }
  bool ArrowOrange() {
    const ShapeList& arrow = *Find("Canvas/GameplayHUD/Pointer/Arrow").GetComponent<ShapeList>();
    const Color c = arrow.shapes.front().color;
    return c.r > 0.9f && c.g < 0.7f;
  }
  bool WordShown() { return Find("Canvas/GameplayHUD/PointerWord").ActiveSelf(); }
  // Metres from a ground point to easy:17's nearest road centre line.
  static float OffRoad(Vec2 p) {
    const Vec2 pts[] = {{150, -240}, {110, -170}, {110, -20}, {-20, 40}};
    float best = 1e9f;
    for (int i = 0; i < 3; ++i) {
      const Vec2 a = pts[i], b = pts[i + 1];
      const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
      best = std::min(best, glm::length(p - (a + (b - a) * t)));
    }
    return best;
  }
  // The ground point `metres` along the pointer from the truck.
  Vec2 AlongPointer(float degrees, float metres) {
    const Transform& t = Gm().vehicle->transform;
    const float a = glm::radians(degrees);
    const Vec3 dir = t.Forward() * std::cos(a) + t.Right() * std::sin(a);
    return Vec2(t.Position().x, t.Position().z) + glm::normalize(Vec2(dir.x, dir.z)) * metres;
  }
};

TEST_F(RoutePointer, BeforeABendItPointsAlongTheRoadNotAcrossTheGrass) {
  Start("easy:17");
  LevelHandler::Instance->GoToNextPath();  // the warehouse
  LevelHandler::Instance->GoToNextPath();  // the market, round the bend
  struct Case {
    const char* where;
    float x, z, yaw;
    float pointer;  // the expected angle from the truck's heading (facing north, west is right)
  };
  const Case cases[] = {
      {"100 m before the bend, facing up the road", 110, -120, 0, 0},
      {"beside the centre line", 114, -120, 0, 2.3f},
      {"10 m before the bend: round it", 110, -30, 0, 32.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    StandAt(c.x, c.z, c.yaw);
    float straight = 0, metres = 0;
    ASSERT_TRUE(Guide().NextPoint(straight, metres));
    const float drawn = DrawnDegrees();
    EXPECT_NEAR(drawn, c.pointer, 3.0f);
    EXPECT_GT(std::fabs(straight - drawn), 25.0f) << "the market itself lies across the grass";
    for (float m : {5.0f, 10.0f, 15.0f})
      EXPECT_LT(OffRoad(AlongPointer(drawn, m)), 6.0f) << m << " m along the pointer is on the road";
    EXPECT_GT(OffRoad(AlongPointer(straight, 30.0f)), 6.0f) << "30 m straight at the market is on the grass";
    EXPECT_FALSE(ArrowOrange());
    EXPECT_FALSE(WordShown());
  }
  // The distance is the way along the road: 100 m to the bend, 143 m on to the market.
  StandAt(110, -120, 0);
  EXPECT_NEAR(std::stof(TextAt("GameplayHUD/Pointer/Distance")), 100.0f + 143.0f - 8.0f, 10.0f);
}

TEST_F(RoutePointer, OffTheRoadItPointsStraightAtThePointAndBehindItSaysTurnAround) {
  Start("easy:17");
  LevelHandler::Instance->GoToNextPath();
  LevelHandler::Instance->GoToNextPath();
  StandAt(40, -120, 0);  // out on the grass, 70 m west of the road
  float straight = 0, metres = 0;
  ASSERT_TRUE(Guide().NextPoint(straight, metres));
  EXPECT_NEAR(DrawnDegrees(), straight, 1.0f);
  EXPECT_FALSE(WordShown());

  StandAt(110, -120, 180);  // on the road, facing back the way it came
  EXPECT_GT(std::fabs(DrawnDegrees()), 170.0f);
  EXPECT_TRUE(ArrowOrange());
  ASSERT_TRUE(WordShown());
  EXPECT_EQ(TextAt("GameplayHUD/PointerWord/Text"), HudRouteGuide::kBehindWord);

  StandAt(110, -120, 0);  // turned round: green, and the word goes
  EXPECT_FALSE(ArrowOrange());
  EXPECT_FALSE(WordShown());
}

// easy:2's ravine: a fail zone 40 by 20 m centred on (120, 160), its near edge at z = 150; its
// first hurdle at (-25, -150).
TEST_F(RoutePointer, TheHazardWarningShowsNearAHazardWithItsDistanceAndNotAwayFromIt) {
  Start("easy:2");
  struct Case {
    const char* where;
    float x, z, yaw;
    int metres;  // -1: no warning
  };
  const Case cases[] = {
      {"on the road at the spawn", 0, -215, 0, -1},
      {"20 m short of the ravine, facing it", 120, 130, 0, 20},
      {"10 m short of the ravine, facing it", 120, 140, 0, 10},
      {"25 m short of the ravine, facing away", 120, 125, 180, -1},
      {"5 m from the ravine, facing away", 120, 145, 180, 5},
      {"60 m short of the ravine, facing it", 120, 90, 0, -1},
      {"driving at a hurdle", -25, -170, 0, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    StandAt(c.x, c.z, c.yaw);
    const bool shown = Find("Canvas/GameplayHUD/HazardWarning").ActiveSelf();
    EXPECT_EQ(shown, c.metres >= 0);
    if (!shown || c.metres < 0) continue;
    int read = -1;
    ASSERT_EQ(std::sscanf(TextAt("GameplayHUD/HazardWarning/Text").c_str(), "HAZARD AHEAD %d m", &read), 1);
    EXPECT_NEAR(read, c.metres, 1.5);
  }
}

}  // namespace
}  // namespace rr::test
