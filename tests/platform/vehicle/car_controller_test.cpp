// The truck on flat ground: acceleration, braking, turning, gears and the hooks the game hangs
// its sounds on, through a real world stepping Bullet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"

namespace rr {
namespace {

// Stage for the driving tests: the constructor builds the ground and the truck and lets it come to
// rest, so each test begins with a standing truck. Tests set the input or call the controller,
// advance the world and read back speed, heading and position.
class TruckTest : public ::testing::Test {
 protected:
  TruckTest() {
    PhysicsWorld::Install(world);
    SceneObject& ground = world.CreateObject("Ground");
    // The box is 1 thick and centred at -0.5, which puts its top face at y = 0. The truck starts
    // 0.3 above that and drops onto its wheels.
    ground.transform.SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {4000, 1, 4000};
    truck = &world.CreateObject("Truck");
    truck->transform.SetPosition({0, 0.3f, 0});
    car = &CarController::AddTo(*truck);
    world.AdvanceRealTime(1.0);  // settle on the suspension
  }

  float Yaw() const { return truck->transform.EulerAngles().y; }
  float UpY() const { return truck->transform.Up().y; }

  // Drives until the truck reaches `kmh` (or `limit` seconds pass); returns the time taken.
  double AccelerateTo(float kmh, double limit = 20.0) {
    // Assigning the whole input also puts the values not named here back to their defaults, so an
    // earlier brake or steer does not linger. The throttle is still down on return, and callers
    // rely on that or overwrite it.
    car->input = {.throttle = 1.0f};
    // Measured on the world's clock and not the machine's, so the result does not depend on how
    // fast the test runs. A truck that is too slow yields about the limit instead of a failure;
    // the caller has to judge the number.
    const double start = world.time.time;
    while (car->ForwardSpeedKmh() < kmh && world.time.time - start < limit) world.AdvanceFrames(1);
    return world.time.time - start;
  }

  World world;
  SceneObject* truck = nullptr;
  CarController* car = nullptr;
};

TEST_F(TruckTest, RestsLevelOnItsWheels) {
  EXPECT_NEAR(truck->transform.Position().y, 0.0f, 0.1f);
  EXPECT_GT(UpY(), 0.999f);
  EXPECT_LT(car->SpeedKmh(), 0.1f);
  for (size_t i = 0; i < car->WheelCount(); ++i) EXPECT_TRUE(car->WheelOnGround(i)) << "wheel " << i;
}

// The time is to 90 percent of the row's top speed, not to 90 km/h: the row for 60 is timed up to
// 54 km/h.
struct TopSpeedRow {
  float topSpeed;         // km/h
  double secondsTo90;     // recorded with the default tuning
};

class TopSpeedTest : public TruckTest, public ::testing::WithParamInterface<TopSpeedRow> {};

TEST_P(TopSpeedTest, FullThrottleReachesTheTopSpeedInAFewSecondsAndNoFurther) {
  const float top = GetParam().topSpeed;
  car->SetTopSpeed(top);
  // The allowance is 15 percent of the recorded time, so 3.9 s accepts roughly 3.3 to 4.5 s.
  EXPECT_NEAR(AccelerateTo(0.9f * top), GetParam().secondsTo90, 0.15 * GetParam().secondsTo90);
  // The throttle is still fully down, so these seconds close the last tenth and would show any
  // overshoot.
  world.AdvanceRealTime(6.0);
  EXPECT_NEAR(car->ForwardSpeedKmh(), top, 0.02f * top);
  // Total and forward speed agree when there is next to no sideways or vertical motion.
  EXPECT_NEAR(car->SpeedKmh(), car->ForwardSpeedKmh(), 0.1f);
  EXPECT_NEAR(Yaw(), 0.0f, 1.0f) << "drives straight";
  EXPECT_NEAR(truck->transform.Position().x, 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(TopSpeeds, TopSpeedTest,
                         ::testing::Values(TopSpeedRow{60.0f, 3.9}, TopSpeedRow{80.0f, 5.2}, TopSpeedRow{90.0f, 5.8}));

TEST_F(TruckTest, BrakesFromTopSpeedToAStopWithinABoundedDistance) {
  // Aims slightly below the top speed, which is approached gradually and might not be met exactly
  // before the time limit.
  AccelerateTo(car->TopSpeed() - 1.0f);
  const float startZ = truck->transform.Position().z;
  car->input = {.brake = 1.0f};
  const double start = world.time.time;
  while (car->SpeedKmh() > 0.5f && world.time.time - start < 10.0) world.AdvanceFrames(1);
  const double seconds = world.time.time - start;
  const float distance = truck->transform.Position().z - startZ;
  // Recorded: 2.9 s and 32 m from 79 km/h.
  EXPECT_NEAR(seconds, 2.9, 0.5);
  EXPECT_NEAR(distance, 32.0f, 5.0f);
  // The brake stays down here, so this also shows that holding it does not start the truck
  // backwards while automatic reverse has not been switched on.
  world.AdvanceRealTime(2.0);
  EXPECT_LT(car->SpeedKmh(), 0.5f) << "and stays stopped";
  EXPECT_GT(UpY(), 0.98f);
}

TEST_F(TruckTest, FullLockTurnAtSpeedTurnsWithoutRollingOver) {
  AccelerateTo(car->TopSpeed() - 2.0f);
  car->input = {.throttle = 1.0f, .steer = 1.0f};
  float minUp = 1.0f, turned = 0.0f, lastYaw = Yaw();
  for (int i = 0; i < 8 * 60; ++i) {
    world.AdvanceFrames(1);
    minUp = std::min(minUp, UpY());
    // Yaw wraps around within a full circle, so the turn is summed from small steps between
    // frames. Comparing the first and last heading could not tell -234 degrees from +126.
    turned += DeltaAngle(lastYaw, Yaw());
    lastYaw = Yaw();
  }
  EXPECT_GT(minUp, 0.98f) << "the truck stays upright";
  // Steering right turns the heading clockwise seen from above (yaw goes down). Recorded: -234°
  // in 8 s, the lock limited at speed to a wide curve.
  EXPECT_NEAR(turned, -234.0f, 40.0f);
  EXPECT_GT(car->SpeedKmh(), 60.0f) << "it is still driving, not stuck or spun out";

  // Slowly, the full lock turns on a truck's radius. Recorded: a circle about 17 m across.
  car->input = {.brake = 1.0f};
  // The truck is brought to a stop first, so that speed left from the fast turn does not widen the
  // circle measured next.
  world.AdvanceRealTime(5.0);
  const Vec3 start = truck->transform.Position();
  car->input = {.throttle = 0.25f, .steer = -1.0f};
  float furthest = 0.0f;
  turned = 0.0f;
  lastYaw = Yaw();
  // Ends after one full circle, or after 40 s of frames if the truck never completes it.
  for (int i = 0; i < 40 * 60 && std::fabs(turned) < 360.0f; ++i) {
    world.AdvanceFrames(1);
    turned += DeltaAngle(lastYaw, Yaw());
    lastYaw = Yaw();
    // On a circle the point furthest from the start lies straight across, so the largest distance
    // seen is the diameter.
    furthest = std::max(furthest, glm::distance(start, truck->transform.Position()));
  }
  EXPECT_GE(turned, 360.0f) << "left lock turns the other way";
  EXPECT_NEAR(furthest, 17.0f, 3.0f);
}

TEST_F(TruckTest, DeadEngineGivesNoDriveUntilStarted) {
  car->KillEngine();
  car->input = {.throttle = 1.0f};
  world.AdvanceRealTime(2.0);
  EXPECT_LT(car->SpeedKmh(), 0.5f);
  EXPECT_EQ(car->EngineRpm(), 0.0f);
  // The throttle is still down from before, so starting the engine is the one thing that changes.
  car->StartEngine();
  world.AdvanceRealTime(2.0);
  EXPECT_GT(car->ForwardSpeedKmh(), 10.0f);
  EXPECT_GT(car->EngineRpm(), car->tuning.idleRpm);
}

TEST_F(TruckTest, ReverseGearDrivesBackAndFiresTheReverseHooksOncePerChange) {
  int starts = 0, stops = 0;
  // The hooks are set before the gear changes, so that the first change is counted.
  car->onReverseStart = [&] { ++starts; };
  car->onReverseStop = [&] { ++stops; };
  car->SetGear(Gear::Reverse);
  car->input = {.throttle = 1.0f};
  world.AdvanceRealTime(6.0);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(stops, 0);
  EXPECT_TRUE(car->ReverseSoundPlaying());
  // Forward speed carries a sign, so driving backwards at the reverse limit reads as a negative
  // number.
  EXPECT_NEAR(car->ForwardSpeedKmh(), -car->tuning.reverseTopSpeed, 2.0f);

  // The throttle is held throughout, so the gear alone turns the drive around. The three seconds
  // have to cover stopping the backward roll as well as pulling away.
  car->SetGear(Gear::Forward);
  world.AdvanceRealTime(3.0);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(car->ReverseSoundPlaying());
  EXPECT_EQ(car->ReverseSoundVolume(), 0.0f);
  EXPECT_GT(car->ForwardSpeedKmh(), 5.0f) << "forward again";
}

// One writer of the truck's input: the line protocol over the autopilot over the player; a
// driver that leaves hands the truck to the next and takes its pedals with it.
TEST_F(TruckTest, TheHighestOfferingDriverWritesTheInput) {
  using D = CarController::Driver;
  // Count stands for no driver at all.
  EXPECT_EQ(car->CurrentDriver(), D::Count);
  // The highest driver offers second and the autopilot last, so the result shows that rank decides
  // and not the latest offer.
  car->Offer(D::Player, {.throttle = 1.0f});
  car->Offer(D::DriveProtocol, {.brake = 0.5f});
  car->Offer(D::Autopilot, {.steer = 0.3f});
  world.AdvanceFrames(1);
  EXPECT_EQ(car->CurrentDriver(), D::DriveProtocol);
  EXPECT_FLOAT_EQ(car->input.brake, 0.5f);
  // Offers are not mixed: the player's full throttle must not show through the winner's input.
  EXPECT_FLOAT_EQ(car->input.throttle, 0.0f);
  car->Release(D::DriveProtocol);
  // No frame is advanced after the release, so the handover has to happen inside the call.
  EXPECT_EQ(car->CurrentDriver(), D::Autopilot);
  EXPECT_FLOAT_EQ(car->input.steer, 0.3f);
  car->Release(D::Autopilot);
  EXPECT_FLOAT_EQ(car->input.throttle, 1.0f) << "the player's offer stood all along";
  car->Release(D::Player);
  EXPECT_EQ(car->CurrentDriver(), D::Count);
  EXPECT_FLOAT_EQ(car->input.throttle, 0.0f);
  car->Release(D::Autopilot);  // releasing twice is harmless
}

TEST_F(TruckTest, AutoReverseTurnsTheBrakeIntoReverseAtAStandstill) {
  car->autoReverse = true;
  AccelerateTo(30.0f);
  car->input = {.brake = 1.0f};
  // Stopping from 79 km/h takes about 2.9 s, so half a second takes off roughly 14 of the 30 km/h
  // and the truck is still rolling forwards.
  world.AdvanceRealTime(0.5);
  EXPECT_EQ(car->GetGear(), Gear::Forward) << "moving: the brake only brakes";
  world.AdvanceRealTime(5.0);
  EXPECT_EQ(car->GetGear(), Gear::Reverse);
  EXPECT_LT(car->ForwardSpeedKmh(), -5.0f) << "holding it drives backwards";
  // In reverse the throttle asks for forward again. The wait includes stopping the backward motion
  // before the truck gains speed.
  car->input = {.throttle = 1.0f};
  world.AdvanceRealTime(5.0);
  EXPECT_EQ(car->GetGear(), Gear::Forward);
  EXPECT_GT(car->ForwardSpeedKmh(), 5.0f);
}

TEST_F(TruckTest, EngineSoundStaysSilentWhileSoundsAreDisabled) {
  car->soundsEnabled = false;
  car->input = {.throttle = 1.0f};
  world.AdvanceRealTime(2.0);
  EXPECT_EQ(car->EngineSoundVolume(), 0.0f);
  EXPECT_GT(car->EngineRpm(), car->tuning.idleRpm) << "the engine itself runs";
  car->soundsEnabled = true;
  // A single frame has to be enough, so the volume returns at once and does not fade in slowly.
  world.AdvanceFrames(1);
  EXPECT_GT(car->EngineSoundVolume(), 0.5f);
  EXPECT_GT(car->EngineSoundPitch(), 1.0f) << "pitch rises with revs";
}

TEST_F(TruckTest, SpawnScaleGrowsTheWholeTruck) {
  // The scale changes on a truck that is already standing, so the running physics has to take it
  // up. The two seconds let it settle at its new size.
  truck->transform.SetLocalScale(Vec3(1.3f));
  world.AdvanceRealTime(2.0);
  EXPECT_GT(UpY(), 0.999f);
  EXPECT_NEAR(truck->transform.Position().y, 0.0f, 0.15f) << "wheels grew with the body";
  EXPECT_LT(car->SpeedKmh(), 0.2f);
  const double to60 = AccelerateTo(60.0f);
  // A truck that never reached 60 km/h would return about 20 s, the default limit, and fail here.
  EXPECT_LT(to60, 9.0);
}

// A row lists the buttons in order of pressing, the state they should leave and a trace of the
// hook calls, which catches a missing or extra call that the final state would hide.
struct IndicatorRow {
  std::vector<IndicatorState> presses;
  IndicatorState finalState;
  std::string calls;  // '+' on, '-' off, in order
};

TEST(Indicators, ButtonsToggleBetweenOffAndTheirState) {
  const IndicatorState L = IndicatorState::Left, R = IndicatorState::Right, B = IndicatorState::Both;
  // Pressing the button of the current state switches it off; any other button replaces the state.
  // In the last row Both comes on, Left replaces it, Left again clears it and Right comes on,
  // giving "++-+".
  const std::vector<IndicatorRow> rows = {
      {{L}, L, "+"},
      {{L, L}, IndicatorState::Off, "+-"},
      {{L, R}, R, "++"},             // switching sides plays again, no off between
      {{R, B, B}, IndicatorState::Off, "++-"},
      {{B, L, L, R}, R, "++-+"},
  };
  for (const auto& row : rows) {
    World world;
    // There is no physics here and no frame is advanced, so each press has to change the state and
    // call its hook at once.
    auto& car = world.CreateObject("Truck").AddComponent<CarController>();
    std::string calls;
    std::vector<IndicatorState> onStates;
    car.onIndicatorsOn = [&](IndicatorState s) {
      calls += '+';
      onStates.push_back(s);
    };
    car.onIndicatorsOff = [&] { calls += '-'; };
    for (IndicatorState p : row.presses) car.PressIndicator(p);
    EXPECT_EQ(car.Indicators(), row.finalState) << "after " << row.calls;
    EXPECT_EQ(calls, row.calls);
    // A row that ends switched off has no final light to compare, since the off hook is given no
    // state.
    if (row.finalState != IndicatorState::Off) {
      ASSERT_FALSE(onStates.empty());
      EXPECT_EQ(onStates.back(), row.finalState) << "the hook is told which lights came on";
    }
  }
}

}  // namespace
}  // namespace rr
