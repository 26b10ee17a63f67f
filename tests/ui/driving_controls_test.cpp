// The HUD's on-screen driving controls and the keyboard, as the truck's input sees them.
#include <gtest/gtest.h>

#include "HudScene.h"
#include "ui/framework/JoystickControl.h"
#include "ui/framework/SteeringWheelControl.h"
#include "ui/framework/WheelSpokes.h"
#include "platform/ui/Image.h"

namespace rr::test {
namespace {

class DrivingControlsTest : public HudScene {
 protected:
  void Drive(MobileControlMode mode) {
    LoadAndDrive();
    Car().mobileMode = mode;
    world.AdvanceFrames(1);
  }
  const VehicleInput& In() { return Car().input; }
  void ExpectInput(float throttle, float brake, float steer) {
    EXPECT_FLOAT_EQ(In().throttle, throttle);
    EXPECT_FLOAT_EQ(In().brake, brake);
    EXPECT_NEAR(In().steer, steer, 1e-4f);
  }
};

TEST_F(DrivingControlsTest, ShowsTheControlsOfTheTrucksMode) {
  LoadAndDrive();
  struct Row {
    MobileControlMode mode;
    bool pedals, buttons, wheel, joystick, tilt;
  };
  const Row rows[] = {
      {MobileControlMode::TouchButtons, true, true, false, false, false},
      {MobileControlMode::SteeringWheel, true, false, true, false, false},
      {MobileControlMode::GyroTilt, true, false, false, false, true},
      // The stick alone drives: no pedals beside it.
      {MobileControlMode::Joystick, false, false, false, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.mode));
    Car().mobileMode = r.mode;
    world.AdvanceFrames(1);
    EXPECT_EQ(HudObject("Pedals").ActiveSelf(), r.pedals);
    EXPECT_EQ(HudObject("Buttons").ActiveSelf(), r.buttons);
    EXPECT_EQ(HudObject("Wheel").ActiveSelf(), r.wheel);
    EXPECT_EQ(HudObject("Joystick").ActiveSelf(), r.joystick);
    EXPECT_EQ(HudObject("Tilt").ActiveSelf(), r.tilt);
  }
}

struct HoldCase {
  MobileControlMode mode;
  const char* control;
  float throttle, brake, steer;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << "mode " << static_cast<int>(c.mode) << " " << c.control; }

class HoldControlTest : public DrivingControlsTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldControlTest, HoldingDrivesAndLettingGoReleases) {
  const HoldCase& c = GetParam();
  Drive(c.mode);
  const Vec2 at = Centre(HudObject(c.control));
  events.PointerDown(3, at);
  world.AdvanceFrames(2);
  ExpectInput(c.throttle, c.brake, c.steer);
  // A finger sliding off a pedal keeps it held until it lifts.
  events.PointerMove(3, at + Vec2(90.0f, 40.0f));
  world.AdvanceFrames(1);
  ExpectInput(c.throttle, c.brake, c.steer);
  events.PointerUp(3, at + Vec2(90.0f, 40.0f));
  world.AdvanceFrames(1);
  ExpectInput(0.0f, 0.0f, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, HoldControlTest,
    ::testing::Values(HoldCase{MobileControlMode::TouchButtons, "Pedals/Gas", 1.0f, 0.0f, 0.0f},
                      HoldCase{MobileControlMode::TouchButtons, "Pedals/Brake", 0.0f, 1.0f, 0.0f},
                      HoldCase{MobileControlMode::TouchButtons, "Buttons/Left", 0.0f, 0.0f, -1.0f},
                      HoldCase{MobileControlMode::TouchButtons, "Buttons/Right", 0.0f, 0.0f, 1.0f},
                      HoldCase{MobileControlMode::SteeringWheel, "Pedals/Gas", 1.0f, 0.0f, 0.0f},
                      HoldCase{MobileControlMode::GyroTilt, "Pedals/Brake", 0.0f, 1.0f, 0.0f}));

TEST_F(DrivingControlsTest, TwoFingersGasAndSteerTogether) {
  Drive(MobileControlMode::TouchButtons);
  events.PointerDown(1, Centre(HudObject("Pedals/Gas")));
  events.PointerDown(2, Centre(HudObject("Buttons/Right")));
  world.AdvanceFrames(1);
  ExpectInput(1.0f, 0.0f, 1.0f);
  events.PointerUp(2, Centre(HudObject("Buttons/Right")));
  world.AdvanceFrames(1);
  ExpectInput(1.0f, 0.0f, 0.0f);
}

TEST_F(DrivingControlsTest, SteeringWheelTurnsWithTheFingerAndReturnsWhenReleased) {
  Drive(MobileControlMode::SteeringWheel);
  SceneObject& wheel = HudObject("Wheel/SteeringWheel");
  const Vec2 c = Centre(wheel);
  const float r = 150.0f;
  // A quarter turn clockwise: from the top of the wheel round to its right side.
  events.PointerDown(0, c + Vec2(0.0f, -r));
  for (int deg = 10; deg <= 90; deg += 10) {
    const float a = glm::radians(static_cast<float>(deg));
    events.PointerMove(0, c + Vec2(std::sin(a), -std::cos(a)) * r);
  }
  world.AdvanceFrames(1);
  EXPECT_NEAR(wheel.GetComponent<SteeringWheelControl>()->Degrees(), 90.0f, 0.5f);
  EXPECT_NEAR(In().steer, 90.0f / MobileControls::kFullWheelDegrees, 0.01f);
  // Back past the top and on: the wheel turns left through the centre.
  for (int deg = 80; deg >= -180; deg -= 10) {
    const float a = glm::radians(static_cast<float>(deg));
    events.PointerMove(0, c + Vec2(std::sin(a), -std::cos(a)) * r);
  }
  world.AdvanceFrames(1);
  EXPECT_NEAR(In().steer, -180.0f / MobileControls::kFullWheelDegrees, 0.01f);
  events.PointerUp(0, c + Vec2(0.0f, r));
  world.AdvanceRealTime(0.5);
  EXPECT_EQ(wheel.GetComponent<SteeringWheelControl>()->Degrees(), 0.0f);
  ExpectInput(0.0f, 0.0f, 0.0f);
}

TEST_F(DrivingControlsTest, JoystickPushDrivesAndSteers) {
  Drive(MobileControlMode::Joystick);
  SceneObject& base = HudObject("Joystick/Base");
  const Vec2 c = Centre(base);
  const float radius = 190.0f;
  // Grabbed on the base, pushed up and to the right beyond the rim: the stick stops at full length.
  events.PointerDown(0, c + Vec2(0.6f, -0.8f) * (radius * 0.5f));
  events.PointerMove(0, c + Vec2(0.6f, -0.8f) * (radius * 2.0f));
  world.AdvanceFrames(1);
  const Vec2 v = base.GetComponent<JoystickControl>()->Value();
  EXPECT_NEAR(glm::length(v), 1.0f, 1e-4f);
  ExpectInput(0.8f, 0.0f, 0.6f);
  events.PointerMove(0, c + Vec2(0.0f, radius * 0.5f));
  world.AdvanceFrames(1);
  ExpectInput(0.0f, 0.5f, 0.0f);
  events.PointerUp(0, c);
  world.AdvanceFrames(1);
  ExpectInput(0.0f, 0.0f, 0.0f);
}

TEST_F(DrivingControlsTest, TiltSteersThroughTheSensorReading) {
  Drive(MobileControlMode::GyroTilt);
  Controls().tiltDegrees = -15.0f;
  world.AdvanceFrames(1);
  EXPECT_NEAR(In().steer, -15.0f / MobileControls::kFullTiltDegrees, 1e-4f);
  // The marker leans the same way.
  EXPECT_LT(HudObject("Tilt/Indicator/Marker").transform.LocalPosition().x, 0.0f);
}

TEST_F(DrivingControlsTest, KeyboardDrivesInEveryModeAndBacksUpOnTheBrake) {
  Drive(MobileControlMode::TouchButtons);
  world.input.SetKey(Key::Up, true);
  world.input.SetKey(Key::A, true);
  world.AdvanceFrames(1);
  ExpectInput(1.0f, 0.0f, -1.0f);
  EXPECT_TRUE(Car().autoReverse);
  world.input.SetKey(Key::Up, false);
  world.input.SetKey(Key::A, false);
  world.input.SetKey(Key::S, true);
  world.input.SetKey(Key::Space, true);
  world.AdvanceFrames(1);
  ExpectInput(0.0f, 1.0f, 0.0f);
  EXPECT_TRUE(In().handbrake);
  // Touch driving hands the direction back to the dashboard's gear toggle.
  world.input.SetKey(Key::S, false);
  world.input.SetKey(Key::Space, false);
  events.PointerDown(0, Centre(HudObject("Pedals/Gas")));
  world.AdvanceFrames(1);
  EXPECT_FALSE(Car().autoReverse);
}

// In the wheel mode a steering key turns the on-screen wheel as a hand would: the truck answers
// within a tenth of a second, reaches full lock within half a second, and the wheel comes back to
// straight when the key is let go. Keys stay keys: the held brake still backs up.
TEST_F(DrivingControlsTest, InTheWheelModeAKeyTurnsTheWheelAtAHandsPaceAndLetsItComeBack) {
  Drive(MobileControlMode::SteeringWheel);
  const auto& wheel = *HudObject("Wheel/SteeringWheel").GetComponent<SteeringWheelControl>();
  world.input.SetKey(Key::Left, true);
  world.AdvanceRealTime(0.1);
  EXPECT_LT(In().steer, -0.15f) << "answers within a tenth of a second";
  EXPECT_GT(In().steer, -0.6f) << "the wheel turns, it does not jump to full lock";
  EXPECT_NEAR(In().steer, wheel.Degrees() / MobileControls::kFullWheelDegrees, 0.02f) << "the wheel steers";
  world.AdvanceRealTime(0.4);
  EXPECT_FLOAT_EQ(In().steer, -1.0f) << "full lock within half a second";
  EXPECT_TRUE(Car().autoReverse) << "the keys drive, not a finger";
  // Across to the right: back through the centre and on to the other lock.
  world.input.SetKey(Key::Left, false);
  world.input.SetKey(Key::Right, true);
  world.AdvanceRealTime(0.7);
  EXPECT_FLOAT_EQ(In().steer, 1.0f);
  world.input.SetKey(Key::Right, false);
  world.AdvanceRealTime(0.5);
  EXPECT_EQ(wheel.Degrees(), 0.0f) << "let go, the wheel comes back";
  ExpectInput(0.0f, 0.0f, 0.0f);
  EXPECT_TRUE(Car().autoReverse);
}

struct PadRow {
  MobileControlMode mode;
  float stick, gas, brake;
  float throttle, brakeOut, steer;
};

class GamepadTest : public DrivingControlsTest, public ::testing::WithParamInterface<PadRow> {};

TEST_P(GamepadTest, TriggersArePedalsAndTheStickSteersOrTilts) {
  const PadRow& r = GetParam();
  Drive(r.mode);
  world.input.gamepadConnected = true;
  world.input.SetAxis(GamepadAxis::LeftX, r.stick);
  world.input.SetAxis(GamepadAxis::TriggerRight, r.gas);
  world.input.SetAxis(GamepadAxis::TriggerLeft, r.brake);
  world.AdvanceFrames(1);
  ExpectInput(r.throttle, r.brakeOut, r.steer);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GamepadTest,
    ::testing::Values(PadRow{MobileControlMode::TouchButtons, -0.5f, 0.8f, 0.0f, 0.8f, 0.0f, -0.5f},
                      PadRow{MobileControlMode::SteeringWheel, 0.05f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f},  // dead zone
                      PadRow{MobileControlMode::Joystick, 1.0f, 0.3f, 0.0f, 0.3f, 0.0f, 1.0f},
                      // In tilt mode the stick is the phone's tilt: half a push, half of full tilt.
                      PadRow{MobileControlMode::GyroTilt, 0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 0.5f}));

TEST_F(DrivingControlsTest, TheRKeyWorksTheGearToggle) {
  Drive(MobileControlMode::TouchButtons);
  world.input.SetKey(Key::R, true);
  world.AdvanceFrames(1);
  EXPECT_EQ(Car().GetGear(), Gear::Reverse);
  world.input.SetKey(Key::R, false);
  world.AdvanceFrames(1);
  EXPECT_EQ(Car().GetGear(), Gear::Reverse) << "one press, one shift";
  world.input.SetKey(Key::R, true);
  world.AdvanceFrames(1);
  EXPECT_EQ(Car().GetGear(), Gear::Forward);
}

TEST_F(DrivingControlsTest, TouchControlsFadeWhileTheKeysDriveAndComeBackWhenOneIsUsed) {
  Drive(MobileControlMode::SteeringWheel);
  auto alpha = [&](const char* path) {
    UiElement e;
    EXPECT_TRUE(UiLayout::Find(HudObject(path), kWindow, e)) << path;
    return e.alpha;
  };
  const char* touchOnly[] = {"Pedals/Gas", "Wheel/SteeringWheel", "GearToggle", "Horn"};
  const char* always[] = {"Gear", "Hazard", "Pause"};
  for (const char* path : touchOnly) EXPECT_FLOAT_EQ(alpha(path), 1.0f) << path;

  world.input.SetKey(Key::Up, true);
  world.AdvanceRealTime(0.15);
  // A fade, not a jump.
  EXPECT_GT(alpha("Pedals/Gas"), 0.2f);
  EXPECT_LT(alpha("Pedals/Gas"), 0.8f);
  world.AdvanceRealTime(0.3);
  for (const char* path : touchOnly) EXPECT_FLOAT_EQ(alpha(path), 0.0f) << path;
  for (const char* path : always) EXPECT_FLOAT_EQ(alpha(path), 1.0f) << path;
  // Letting go of the keys does not bring them back.
  world.input.SetKey(Key::Up, false);
  world.AdvanceRealTime(0.5);
  EXPECT_FLOAT_EQ(alpha("Pedals/Gas"), 0.0f);

  // Faded, the pedal still drives when pressed, and the controls come back.
  events.PointerDown(0, Centre(HudObject("Pedals/Gas")));
  world.AdvanceFrames(1);
  EXPECT_FLOAT_EQ(In().throttle, 1.0f);
  world.AdvanceRealTime(0.4);
  for (const char* path : touchOnly) EXPECT_FLOAT_EQ(alpha(path), 1.0f) << path;
}

TEST_F(DrivingControlsTest, UntouchedControlsLeaveTheTruckToOtherDrivers) {
  Drive(MobileControlMode::TouchButtons);
  // The autopilot or the line protocol set the input; the idle HUD must not overwrite it.
  Car().input.throttle = 0.7f;
  Car().input.steer = 0.2f;
  world.AdvanceFrames(3);
  ExpectInput(0.7f, 0.0f, 0.2f);
}

TEST_F(DrivingControlsTest, PausingWithThePedalDownLetsGoOfTheTruck) {
  Drive(MobileControlMode::TouchButtons);
  events.PointerDown(0, Centre(HudObject("Pedals/Gas")));
  world.AdvanceFrames(1);
  ASSERT_FLOAT_EQ(In().throttle, 1.0f);
  HudObject("Pause").GetComponent<Button>()->Click();
  world.AdvanceFrames(1);
  ExpectInput(0.0f, 0.0f, 0.0f);
}

TEST_F(DrivingControlsTest, DashboardGearAndIndicatorButtons) {
  Drive(MobileControlMode::TouchButtons);
  ASSERT_TRUE(Tap(HudObject("GearToggle/Reverse")));
  EXPECT_EQ(Car().GetGear(), Gear::Reverse);
  EXPECT_FALSE(HudObject("GearToggle/Reverse").ActiveSelf());
  ASSERT_TRUE(Tap(HudObject("GearToggle/Drive")));
  EXPECT_EQ(Car().GetGear(), Gear::Forward);
  EXPECT_TRUE(HudObject("GearToggle/Reverse").ActiveSelf());

  struct Row {
    const char* button;
    IndicatorState after;
  };
  const Row rows[] = {{"IndicatorLeft", IndicatorState::Left}, {"Hazard", IndicatorState::Both},
                      {"Hazard", IndicatorState::Off}, {"IndicatorRight", IndicatorState::Right},
                      {"IndicatorRight", IndicatorState::Off}};
  for (const Row& r : rows) {
    ASSERT_TRUE(Tap(HudObject(r.button))) << r.button;
    EXPECT_EQ(Car().Indicators(), r.after) << r.button;
  }
}

}  // namespace
}  // namespace rr::test

namespace rr::test {
namespace {

// The dashboard tells the truth: the gear it is in lit, the lamp of the indicator that is on, and
// the wheel's spokes where the steering points, whoever steers.
TEST_F(DrivingControlsTest, TheDashboardShowsTheGearTheLampsAndTheSteering) {
  Drive(MobileControlMode::SteeringWheel);
  auto lit = [&](const char* path) { return HudObject(path).GetComponent<Text>()->color.a > 0.9f; };
  EXPECT_TRUE(lit("Gear/D"));
  EXPECT_FALSE(lit("Gear/R"));
  Car().SetGear(Gear::Reverse);
  world.AdvanceFrames(1);
  EXPECT_TRUE(lit("Gear/R"));
  EXPECT_FALSE(lit("Gear/D"));
  EXPECT_TRUE(HudObject("GearToggle/Drive").ActiveSelf()) << "the toggle offers the way back to D";
  EXPECT_FALSE(HudObject("GearToggle/Reverse").ActiveSelf());

  ASSERT_TRUE(Tap(HudObject("IndicatorLeft")));
  float brightest = 0.0f;
  for (int i = 0; i < 70; ++i) {
    world.AdvanceFrames(1);
    brightest = std::max(brightest, HudObject("IndicatorLeft/Lamp").GetComponent<Image>()->color.a);
    EXPECT_LT(HudObject("IndicatorRight/Lamp").GetComponent<Image>()->color.a, 0.6f);
  }
  EXPECT_FLOAT_EQ(brightest, 1.0f) << "the left lamp blinks while on";

  const auto* spokes = HudObject("Wheel/SteeringWheel/Picture").GetComponent<WheelSpokes>();
  ASSERT_NE(spokes, nullptr);
  EXPECT_FLOAT_EQ(spokes->ShownDegrees(), 0.0f);
  world.input.SetKey(Key::Right, true);
  world.AdvanceRealTime(1.0);
  EXPECT_GT(spokes->ShownDegrees(), 60.0f) << "keys steer the wheel on screen too";
  world.input.SetKey(Key::Right, false);
}

}  // namespace
}  // namespace rr::test

namespace rr::test {
namespace {

// A held steering key answers within a tenth of a second in every control mode, and letting go
// hands the steering back to straight: the seconds until the truck's steering input is over a
// sixth of full, then full, and back at 0. The wheel mode's on-screen wheel turns with the key at a
// hand's pace, so it reaches full lock and straight again later than the other modes, which take
// the key's full lock at once. How fast the wheels then follow is the truck's own (the handling
// test measures it).
TEST_F(DrivingControlsTest, AHeldSteeringKeyAnswersWithinATenthOfASecondInEveryMode) {
  const struct {
    MobileControlMode mode;
    double fullWithin, straightWithin;
  } rows[] = {{MobileControlMode::SteeringWheel, 0.45, 0.45},
              {MobileControlMode::TouchButtons, 0.1, 0.1},
              {MobileControlMode::GyroTilt, 0.1, 0.1},
              {MobileControlMode::Joystick, 0.1, 0.1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.mode));
    Drive(row.mode);
    world.AdvanceRealTime(0.5);
    auto secondsUntil = [&](auto done) {
      double t = 0.0;
      for (; t < 3.0 && !done(); t += 1.0 / 60.0) world.AdvanceRealTime(1.0 / 60.0);
      return t;
    };
    world.input.SetKey(Key::Right, true);
    const double answered = secondsUntil([&] { return In().steer > 1.0f / 6.0f; });
    const double turned = answered + secondsUntil([&] { return In().steer > 0.99f; });
    world.input.SetKey(Key::Right, false);
    const double back = secondsUntil([&] { return std::fabs(In().steer) < 0.01f; });
    std::printf("mode %d: a sixth of full steer after %.3f s, full after %.3f s, straight %.3f s after release\n",
                static_cast<int>(row.mode), answered, turned, back);
    EXPECT_LE(answered, 0.1);
    EXPECT_LE(turned, row.fullWithin);
    EXPECT_LE(back, row.straightWithin);
  }
}

}  // namespace
}  // namespace rr::test
