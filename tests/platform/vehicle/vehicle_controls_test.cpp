// The driver's side of the truck: mobile control schemes, the dashboard gear toggle, and tuning
// read from data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/GearToggle.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleTuning.h"

namespace rr {
namespace {

// One raw reading under one scheme and the driving input it must become. Fields a row leaves out
// keep their defaults, so an empty expectation means no input at all.
struct MobileRow {
  const char* name;
  MobileControlMode mode;
  MobileRawInput raw;
  VehicleInput expected;
};

TEST(MobileControls, EachSchemeReadsOnlyItsOwnControls) {
  using M = MobileControlMode;
  // Several rows also set a control of another scheme, such as a tilt under the buttons or the gas
  // button under the joystick, which must have no effect. Steering is a share of full lock, cut
  // off at 1: a tilt of 15 gives 0.5, so full lock is 30 degrees, and a wheel at -90 gives a
  // third, so full lock is 270 and 400 counts as 1.
  const std::vector<MobileRow> rows = {
      {"buttons steer right", M::TouchButtons, {.gasPressed = true, .rightPressed = true, .tiltDegrees = -30},
       {.throttle = 1, .steer = 1}},
      {"buttons left and right cancel", M::TouchButtons, {.leftPressed = true, .rightPressed = true}, {}},
      {"buttons brake and handbrake", M::TouchButtons, {.brakePressed = true, .handbrakePressed = true},
       {.brake = 1, .handbrake = true}},
      {"tilt half way", M::GyroTilt, {.gasPressed = true, .leftPressed = true, .tiltDegrees = 15},
       {.throttle = 1, .steer = 0.5f}},
      {"tilt past full lock", M::GyroTilt, {.tiltDegrees = -80}, {.steer = -1}},
      {"wheel a third", M::SteeringWheel, {.brakePressed = true, .wheelDegrees = -90}, {.brake = 1, .steer = -1.0f / 3}},
      {"wheel past full lock", M::SteeringWheel, {.wheelDegrees = 400}, {.steer = 1}},
      {"joystick forward right", M::Joystick, {.joystick = {0.5f, 0.8f}}, {.throttle = 0.8f, .steer = 0.5f}},
      {"joystick back", M::Joystick, {.gasPressed = true, .joystick = {0, -1}}, {.brake = 1}},
      {"joystick dead zone", M::Joystick, {.joystick = {0.05f, 0.05f}}, {}},
  };
  for (const auto& row : rows) {
    const VehicleInput in = MobileControls::Map(row.mode, row.raw);
    EXPECT_FLOAT_EQ(in.throttle, row.expected.throttle) << row.name;
    EXPECT_FLOAT_EQ(in.brake, row.expected.brake) << row.name;
    EXPECT_FLOAT_EQ(in.steer, row.expected.steer) << row.name;
    EXPECT_EQ(in.handbrake, row.expected.handbrake) << row.name;
  }
}

TEST(MobileControls, TheControllerDrivesFromItsSelectedScheme) {
  World world;
  auto& car = world.CreateObject("Truck").AddComponent<CarController>();
  // The button and the tilt point opposite ways, so the sign of the steering shows which scheme
  // was read.
  const MobileRawInput raw{.gasPressed = true, .rightPressed = true, .tiltDegrees = -15};
  car.SetMobileInput(raw);
  // No mode has been set yet, so this also fixes the touch buttons as the default.
  EXPECT_FLOAT_EQ(car.input.steer, 1.0f);
  car.mobileMode = MobileControlMode::GyroTilt;
  // The same reading is passed again under the new mode; -15 of 30 degrees gives -0.5, and the gas
  // button still works the throttle.
  car.SetMobileInput(raw);
  EXPECT_FLOAT_EQ(car.input.steer, -0.5f);
  EXPECT_FLOAT_EQ(car.input.throttle, 1.0f);
}

TEST(GearToggle, ShowsTheButtonForTheOtherGearAndShiftsTheTruck) {
  World world;
  auto& car = world.CreateObject("Truck").AddComponent<CarController>();
  SceneObject& dash = world.CreateObject("Dashboard");
  dash.SetActive(false);  // built hidden, bound, then shown, as a scene does
  SceneObject& up = dash.CreateChild("GearUp");
  SceneObject& down = dash.CreateChild("GearDown");
  auto& toggle = dash.AddComponent<GearToggle>();
  // Both buttons are bound while the dashboard is hidden, so they are in place when showing it
  // makes the toggle pick one.
  toggle.gearUpButton = &up;
  toggle.gearDownButton = &down;
  dash.SetActive(true);
  EXPECT_FALSE(up.ActiveSelf());
  EXPECT_TRUE(down.ActiveSelf());

  struct Step {
    void (GearToggle::*press)();
    Gear gear;
  };
  // The steps run in order on one truck, each starting from the gear the last one left. The second
  // shift down therefore checks that repeating it stays in reverse, while the toggles flip the
  // gear both ways.
  const Step steps[] = {{&GearToggle::ShiftDown, Gear::Reverse}, {&GearToggle::ShiftDown, Gear::Reverse},
                        {&GearToggle::ShiftUp, Gear::Forward},   {&GearToggle::Toggle, Gear::Reverse},
                        {&GearToggle::Toggle, Gear::Forward}};
  for (const Step& s : steps) {
    (toggle.*s.press)();
    // No frame runs between the press and these checks, so the gear and both buttons must change
    // within the call itself.
    EXPECT_EQ(toggle.Selected(), s.gear);
    EXPECT_EQ(car.GetGear(), s.gear) << "found the truck without being told";
    EXPECT_EQ(up.ActiveSelf(), s.gear == Gear::Reverse);
    EXPECT_EQ(down.ActiveSelf(), s.gear == Gear::Forward);
  }
}

}  // namespace
}  // namespace rr
