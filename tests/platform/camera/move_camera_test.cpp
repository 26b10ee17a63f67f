// The orbit camera: one- and two-finger drags turn the pivot about the vertical axis only while
// dragging is allowed, the pitch follows vertical drags within its limits, and the garage keeps
// its start-up yaw.
#include <gtest/gtest.h>

#include "platform/camera/DragCamera.h"
#include "platform/camera/MoveCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace rr {
namespace {

// Plays touches, mouse moves and wheel turns into a small world and checks the yaw, pitch and zoom
// the orbit camera ends up with. Make has to run before a test uses `orbit`, which is null until
// then. Input is written to `world.input` and takes effect when a frame is advanced, so a gesture
// is a series of set-then-advance steps. Yaw, pitch and zoom carry over from one gesture to the
// next within a test. The pivot turns opposite to Yaw(), so a yaw of 35 reads as -35 on the pivot.
class MoveCameraTest : public ::testing::Test {
 protected:
  // Stays the first member: the two references below are initialised from it, in declaration
  // order.
  World world;
  SceneObject& pivot = world.CreateObject("Pivot");
  SceneObject& camera = world.CreateObject("Camera-4-Orbit");
  MoveCamera* orbit = nullptr;

  // The pose is set before the component is added and the target and garage flag before time runs,
  // so start-up finds them all in place. The pitch tests count on the default of 20 degrees.
  void Make(bool isGarage, float startYaw = 0.0f, float startPitch = 20.0f) {
    camera.transform.SetEulerAngles({startPitch, startYaw, 0.0f});
    camera.AddComponent<Camera>();
    orbit = &camera.AddComponent<MoveCamera>();
    orbit->target = pivot;
    orbit->isGarage = isGarage;
    world.AdvanceRealTime(0.5);  // past the start-up wait
  }
  // Signed, in [-180, 180).
  float PivotYaw() { return DeltaAngle(0.0f, pivot.transform.EulerAngles().y); }
  // Fingers at these positions for one frame each: down, then every move.
  void Fingers(const std::vector<std::vector<Vec2>>& frames) {
    for (const auto& frame : frames) {
      for (size_t i = 0; i < frame.size(); ++i) world.input.SetTouch(static_cast<int>(i), frame[i], true);
      world.AdvanceFrames(1);
    }
    // Lifting the fingers where they last were adds no movement, and the extra frame ends the
    // drag, so the next call starts a new one. `frames` must not be empty.
    for (size_t i = 0; i < frames.back().size(); ++i) world.input.SetTouch(static_cast<int>(i), frames.back()[i], false);
    world.AdvanceFrames(1);
  }
};

TEST_F(MoveCameraTest, AOneFingerDragOfTenPixelsTurnsThePivotByThirtyFiveDegrees) {
  Make(true);
  orbit->canDrag = true;
  Fingers({{{500, 300}}, {{510, 300}}});
  EXPECT_NEAR(orbit->Yaw(), 35.0f, 1e-3f);
  EXPECT_NEAR(PivotYaw(), -35.0f, 1e-2f) << "towards a smaller yaw";
}

TEST_F(MoveCameraTest, TheMouseHeldDownDragsAsOneFingerDoes) {
  Make(true);
  orbit->canDrag = true;
  world.input.SetPointer({500, 300}, true);
  world.AdvanceFrames(1);
  world.input.SetPointer({510, 300}, true);
  world.AdvanceFrames(1);
  world.input.SetPointer({510, 300}, false);
  world.AdvanceFrames(1);
  EXPECT_NEAR(PivotYaw(), -35.0f, 1e-2f);
}

// Two fingers move the platform's pointer by their mean movement and turn the pivot at xSpeed x
// 0.005 per pixel of it (a quarter of one finger's rate); three fingers do not turn.
TEST_F(MoveCameraTest, OneAndTwoFingerDragsTurnThePivotAtTheirRates) {
  struct Row {
    const char* name;
    std::vector<std::vector<Vec2>> frames;
    float yaw;
  };
  // The expected yaw is the mean movement times 0.875 degrees a pixel: one finger still and one
  // moving 80 px average 40 px, which gives 35; -20 px gives -17.5.
  const std::vector<Row> rows = {
      {"two fingers, 40 px each", {{{400, 300}, {600, 300}}, {{440, 300}, {640, 300}}}, 35.0f},
      {"two fingers, one still", {{{400, 300}, {600, 300}}, {{400, 300}, {680, 300}}}, 35.0f},
      {"two fingers, left", {{{400, 300}, {600, 300}}, {{380, 300}, {580, 300}}}, -17.5f},
      {"a pinch, no mean movement", {{{400, 300}, {600, 300}}, {{380, 300}, {620, 300}}}, 0.0f},
      {"three fingers", {{{100, 100}, {200, 100}, {300, 100}}, {{150, 100}, {250, 100}, {350, 100}}}, 0.0f},
  };
  Make(true);
  orbit->canDrag = true;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The yaw adds up over the rows (35, 70, then 52.5), so each row is measured from where the
    // last one ended.
    const float before = orbit->Yaw();
    Fingers(row.frames);
    EXPECT_NEAR(orbit->Yaw() - before, row.yaw, 1e-3f);
    EXPECT_NEAR(DeltaAngle(0.0f, PivotYaw()), DeltaAngle(0.0f, -orbit->Yaw()), 1e-2f) << "towards a smaller yaw";
  }
}

TEST_F(MoveCameraTest, NothingTurnsWhileDraggingIsNotAllowedOrWithThreeFingers) {
  Make(true);
  Fingers({{{500, 300}}, {{560, 340}}});
  EXPECT_FLOAT_EQ(orbit->Yaw(), 0.0f) << "canDrag clear";
  EXPECT_NEAR(PivotYaw(), 0.0f, 1e-4f);
  // With dragging now allowed, only the number of fingers can keep the yaw at 0.
  orbit->canDrag = true;
  Fingers({{{100, 100}, {200, 100}, {300, 100}}, {{150, 100}, {250, 100}, {350, 100}}});
  EXPECT_FLOAT_EQ(orbit->Yaw(), 0.0f) << "three fingers";
}

TEST_F(MoveCameraTest, OutsideTheGarageTheYawBecomesTheNewValueAfterAFewTenthsOfASecond) {
  struct Row {
    bool garage;
    float yaw;
  };
  for (Row r : {Row{false, 15.0f}, Row{true, -30.0f}}) {
    // A fresh world for each row, so that start-up runs again from the same camera yaw of 30
    // degrees; only the garage flag differs.
    World w;
    SceneObject& p = w.CreateObject("Pivot");
    SceneObject& c = w.CreateObject("Camera");
    c.transform.SetEulerAngles({20.0f, 30.0f, 0.0f});
    c.AddComponent<Camera>();
    auto& m = c.AddComponent<MoveCamera>();
    m.target = p;
    m.isGarage = r.garage;
    m.canDrag = true;
    w.AdvanceRealTime(0.5);
    EXPECT_NEAR(DeltaAngle(0.0f, p.transform.EulerAngles().y), r.yaw, 1e-2f) << (r.garage ? "garage" : "elsewhere");
  }
}

TEST_F(MoveCameraTest, VerticalDragsPitchTheOrbitWithinItsLimits) {
  Make(true);
  orbit->canDrag = true;
  orbit->orbitFocus = Vec3(0.0f, 1.0f, 0.0f);
  Fingers({{{500, 300}}, {{500, 310}}});
  EXPECT_NEAR(orbit->Pitch(), 35.0f, 1e-3f) << "20 + 10 px x 75 x 0.02";
  // 600 px at 1.5 degrees each asks for 900 degrees more, far past the upper limit; the 800 px
  // back up overshoots the lower one in the same way.
  Fingers({{{500, 300}}, {{500, 900}}});
  EXPECT_FLOAT_EQ(orbit->Pitch(), 80.0f);
  Fingers({{{500, 900}}, {{500, 100}}});
  EXPECT_FLOAT_EQ(orbit->Pitch(), 10.0f);
  // The camera looks at the focus from the zoom distance, from above by the pitch.
  const Vec3 offset = camera.transform.Position() - Vec3(0.0f, 1.0f, 0.0f);
  EXPECT_NEAR(glm::length(offset), orbit->maxDistance * orbit->orbitRadius, 1e-3f);
  EXPECT_NEAR(glm::degrees(std::asin(offset.y / glm::length(offset))), 10.0f, 1e-2f);

  // An angle beyond a full turn is brought back by 360 before the limits apply: 400 becomes 40 and
  // stays, -400 becomes -40 and is raised to 10.
  for (auto [angle, clamped] : {std::pair{-400.0f, 10.0f}, {400.0f, 40.0f}, {45.0f, 45.0f}, {5.0f, 10.0f}})
    EXPECT_FLOAT_EQ(MoveCamera::ClampAngle(angle, 10.0f, 80.0f), clamped) << angle;
}

TEST_F(MoveCameraTest, TheMouseWheelZoomsWithinTheLimitsOnlyWhileDraggingIsAllowed) {
  Make(true);
  orbit->orbitFocus = Vec3(0.0f, 1.0f, 0.0f);
  // Returns the zoom as seen in the camera's position, with the radius divided out; `orbitFocus`
  // must be set first, as it is dereferenced here.
  auto wheel = [&](float notches) {
    world.input.AddWheel({0.0f, notches});
    world.AdvanceFrames(1);
    return glm::length(camera.transform.Position() - *orbit->orbitFocus) / orbit->orbitRadius;
  };
  wheel(3.0f);
  EXPECT_FLOAT_EQ(orbit->distance, 1.5f) << "dragging not allowed";
  orbit->canDrag = true;
  // A notch is worth 0.1, so 1.5 goes to 1.2. The three notches turned while dragging was off are
  // not saved up, or this would read 0.9.
  EXPECT_NEAR(wheel(3.0f), 1.2f, 1e-4f) << "three notches away from the user move in";
  EXPECT_NEAR(wheel(0.0f), 1.2f, 1e-4f) << "a frame without a turn keeps the zoom";
  EXPECT_NEAR(wheel(-1.0f), 1.3f, 1e-4f);
  EXPECT_NEAR(wheel(50.0f), 0.5f, 1e-4f) << "never nearer than the limit";
  EXPECT_NEAR(wheel(-50.0f), 1.5f, 1e-4f) << "never farther";
}

TEST_F(MoveCameraTest, DragCameraSwitchesDraggingAndFindsTheOrbitCameraByName) {
  Make(true);
  // The switch is handed no camera here; the test relies on the object name given in the fixture.
  auto& drag = world.CreateObject("Switch").AddComponent<DragCamera>();
  world.AdvanceFrames(2);
  drag.EnableDrag(true);
  EXPECT_TRUE(orbit->canDrag);
  drag.EnableDrag(false);
  EXPECT_FALSE(orbit->canDrag);
}

}  // namespace
}  // namespace rr
