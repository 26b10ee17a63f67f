// The level props: the arrow chaser, the spinner, the timed removal and the scrolling texture, each
// driven by the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "run/ArrowAnimator.h"
#include "run/MaterialTilesRotator.h"
#include "run/ObjectDestroyer.h"
#include "run/ObjectRotator.h"

namespace rr::test {
namespace {

// Each test builds its own World, attaches the component under test to an object, advances the
// clock and reads the outcome from the scene: active flags, a forward vector, a lookup by name or
// a texture offset. AdvanceFrames is given a number of frames, AdvanceRealTime a span of real
// seconds cut into frames of kFrame. The time scale tells the clocks apart: the arrows must keep
// running at scale 0, the removal and the texture must stand still there, and the spinner depends
// on the frame count alone.
constexpr float kFrame = 1.0f / 60.0f;

// --- arrow chaser --------------------------------------------------------------------------------

TEST(ArrowAnimatorTest, LightsTheArrowsInTurnHoldsThemAndStartsAgain) {
  World world;
  SceneObject& chaser = world.CreateObject("Chaser");
  auto& anim = chaser.AddComponent<ArrowAnimator>();
  anim.activateTime = 1.0f;
  for (int i = 0; i < 3; ++i) anim.arrowObjects.emplace_back(chaser.CreateChild("Arrow " + std::to_string(i)));
  // One character per arrow in list order, from the arrow's own active flag: "110" means the first
  // two are lit and the third is dark.
  auto lit = [&] {
    std::string s;
    for (auto& a : anim.arrowObjects) s += a->ActiveSelf() ? '1' : '0';
    return s;
  };
  // Sample in the middle of each phase; the chase runs in real time, so the time scale is 0.
  world.time.timeScale = 0.0f;
  struct Sample {
    double at;
    const char* lit;
  };
  // The full row at 3.25 s must be dark again by 4.0 s, and the second round follows the first 3.5
  // s later: dark at 0.5 and 4.0, full at 3.25 and 6.75.
  const Sample samples[] = {{0.5, "000"}, {1.5, "100"}, {2.5, "110"}, {3.25, "111"},
                            {4.0, "000"}, {4.75, "100"}, {5.75, "110"}, {6.75, "111"}};
  double now = 0.0;
  for (const Sample& s : samples) {
    // The sample times count from the start but the call takes a span, so it gets the difference
    // (1.5 to 2.5 advances 1.0). The samples must therefore stay in ascending order.
    world.AdvanceRealTime(s.at - now, kFrame);
    now = s.at;
    EXPECT_EQ(lit(), s.lit) << "at " << s.at << " s";
  }
}

// --- spinner -------------------------------------------------------------------------------------

struct SpinRow {
  const char* name;
  Vec3 startEuler;
  Vec3 direction;
  float frameDelta;
  int frames;
  Vec3 forward;  // expected world forward afterwards
};

class ObjectRotatorTest : public ::testing::TestWithParam<SpinRow> {};

// Just the forward vector is compared, so a row needs a direction that moves it; a turn about the
// object's own forward axis would go unnoticed.
TEST_P(ObjectRotatorTest, TurnsAFixedStepPerFrameAboutItsOwnAxes) {
  const SpinRow& row = GetParam();
  World world;
  SceneObject& o = world.CreateObject("Spinner");
  o.transform.SetLocalEulerAngles(row.startEuler);
  auto& spin = o.AddComponent<ObjectRotator>();
  spin.direction = row.direction;
  world.AdvanceFrames(row.frames, row.frameDelta);
  const Vec3 f = o.transform.Forward();
  EXPECT_NEAR(f.x, row.forward.x, 1e-3f);
  EXPECT_NEAR(f.y, row.forward.y, 1e-3f);
  EXPECT_NEAR(f.z, row.forward.z, 1e-3f);
}

// 600 degrees (60 frames of 10) leave the object turned 240 degrees, however long the frames are.
const float kS = std::sin(glm::radians(240.0f)), kC = std::cos(glm::radians(240.0f));
// The first two rows last one and two seconds yet expect the same vector, about (-0.87, 0, -0.5),
// so a step scaled by frame time would fail one of them. In the third, 9 frames of 10 degrees make
// a quarter turn, from +Z to +Y.
INSTANTIATE_TEST_SUITE_P(
    Spins, ObjectRotatorTest,
    ::testing::Values(SpinRow{"SixtyFramesAtSixtyHertz", {0, 0, 0}, {0, 1, 0}, 1.0f / 60.0f, 60, {kS, 0, kC}},
                      SpinRow{"SixtyFramesAtThirtyHertz", {0, 0, 0}, {0, 1, 0}, 1.0f / 30.0f, 60, {kS, 0, kC}},
                      // Rolled onto its side, its own up is the world's -X: a yaw step tips the nose up.
                      SpinRow{"AboutItsOwnAxis", {0, 0, 90}, {0, 1, 0}, 1.0f / 60.0f, 9, {0, 1, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

// --- timed removal -------------------------------------------------------------------------------

struct DestroyRow {
  const char* name;
  float timeScale;
  bool hideEarly;
  // Both count from the same moment and lie on either side of the lifetime: 2 s of game time at
  // scale 0.5 take 4 s of real time, hence 3.8 and 4.1.
  double aliveAt, goneAt;  // real seconds
};

class ObjectDestroyerTest : public ::testing::TestWithParam<DestroyRow> {};

TEST_P(ObjectDestroyerTest, RemovesTheObjectAfterItsLifetimeOfGameTime) {
  const DestroyRow& row = GetParam();
  World world;
  world.time.timeScale = row.timeScale;
  SceneObject& o = world.CreateObject("Smoke");
  o.AddComponent<ObjectDestroyer>().timeToDestroy = 2.0f;
  // One frame runs before the object is hidden, so the hidden row checks that a countdown already
  // under way goes on while the object is inactive.
  world.AdvanceFrames(1);
  if (row.hideEarly) o.SetActive(false);
  world.AdvanceRealTime(row.aliveAt, kFrame);
  // In the hidden row this lookup has to find an inactive object, or the check would fail while
  // the object still exists.
  EXPECT_NE(world.Find("Smoke"), nullptr);
  world.AdvanceRealTime(row.goneAt - row.aliveAt, kFrame);
  EXPECT_EQ(world.Find("Smoke"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, ObjectDestroyerTest,
                         ::testing::Values(DestroyRow{"NormalSpeed", 1.0f, false, 1.9, 2.1},
                                           DestroyRow{"HalfSpeedTakesTwiceAsLong", 0.5f, false, 3.8, 4.1},
                                           DestroyRow{"HiddenStillGoes", 1.0f, true, 1.9, 2.1}),
                         [](const auto& row) { return std::string(row.param.name); });

// A plain test can share this suite name because the parameterized cases are registered under the
// prefix Lifetimes/.
TEST(ObjectDestroyerTest, StoppedGameKeepsTheObject) {
  World world;
  SceneObject& o = world.CreateObject("Smoke");
  o.AddComponent<ObjectDestroyer>().timeToDestroy = 2.0f;
  world.time.timeScale = 0.0f;
  world.AdvanceRealTime(5.0, kFrame);
  EXPECT_NE(world.Find("Smoke"), nullptr);
}

// --- scrolling texture ---------------------------------------------------------------------------

TEST(MaterialTilesRotatorTest, OffsetFollowsGameTimeAndStopsWithIt) {
  World world;
  SceneObject& belt = world.CreateObject("Belt");
  auto& rend = belt.AddComponent<MeshRenderer>(MeshKind::Plane, Vec3(4, 0, 20), Material(Color{}, "stripes"));
  auto& scroll = belt.AddComponent<MaterialTilesRotator>();
  scroll.offset_X = 1.0f;
  scroll.offset_Y = -2.0f;
  world.AdvanceRealTime(10.0, kFrame);
  // The expected offsets come from the game clock itself, since whole frames need not add up to
  // exactly 10 s. The rates are half the fields: 1 gives 0.5 a second and -2 gives -1, so about 5
  // and -10 here, with no wrapping into 0..1.
  const double t = world.time.time;
  ASSERT_NEAR(t, 10.0, 0.02);
  EXPECT_NEAR(rend.material.textureOffset.x, t * 0.5, 1e-3);
  EXPECT_NEAR(rend.material.textureOffset.y, t * -1.0, 1e-3);
  world.time.timeScale = 0.0f;
  const Vec2 held = rend.material.textureOffset;
  world.AdvanceRealTime(2.0, kFrame);
  EXPECT_EQ(rend.material.textureOffset, held);
}

}  // namespace
}  // namespace rr::test
