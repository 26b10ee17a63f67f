// The air-brake pedal on the HUD's brake in the game's own scene: drag, haptics, the delayed hiss
// in its speed band and the body's dip at speed, pressed and released as a finger would.
#include <string>

#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/vehicle/CarController.h"
#include "run/BrakeController.h"
#include "scenes/GamePlayFixture.h"

namespace rr::test {
namespace {

// Holds the truck at a chosen speed, presses the HUD's brake through the UI event system, and
// compares drag, haptic pulses, the hiss and the body's dip with counts taken just before the
// press. The press raises the drag at once and the release puts back the pedal's original value,
// while the hiss arrives only after a delay, so checks and clock steps must keep their order.
class AirBrake : public GamePlayFixture {
 protected:
  static constexpr const char* kPedal = "GameplayHUD/Pedals/Brake";
  // kPedal leaves out "Canvas/" because CentreOf adds it, whereas Find wants the full path.
  BrakeController& Pedal() { return *Find(std::string("Canvas/") + kPedal).GetComponent<BrakeController>(); }
  Animator& Body() {
    for (SceneObject* o : world.FindObjectsWithTag("CarBody")) return *o->GetComponent<Animator>();
    ADD_FAILURE() << "no truck body";
    return *static_cast<Animator*>(nullptr);
  }
  // Holds the truck at `kmh` straight ahead, as if it were rolling.
  void RollAt(float kmh) {
    RigidBody& body = *Gm().TruckBody();
    // The body takes metres per second: 30 km/h becomes about 8.33.
    body.SetVelocity(Gm().vehicle->transform.Forward() * (kmh / 3.6f));
  }
};

TEST_F(AirBrake, PressAndReleaseFollowTheSpeedBands) {
  struct Row {
    float kmh;
    bool hiss;
    bool dip;
  };
  // The bands overlap: 10 km/h only hisses, 80 only dips, 30 does both and 1 neither.
  const Row rows[] = {{1.0f, false, false}, {10.0f, true, false}, {30.0f, true, true}, {80.0f, false, true}};
  Start();
  const float original = Gm().TruckBody()->drag;
  EXPECT_FLOAT_EQ(Pedal().OriginalDrag(), original);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kmh);
    RollAt(r.kmh);
    const int hisses = Plays("air_brake");
    const int dips = Body().TriggerCount("Suspension");
    const int heavy = Pulses(HapticKind::HeavyImpact), soft = Pulses(HapticKind::SoftImpact);
    events.PointerDown(1, CentreOf(kPedal));
    EXPECT_FLOAT_EQ(Gm().TruckBody()->drag, 7.0f);
    EXPECT_EQ(Pulses(HapticKind::HeavyImpact), heavy + 1);
    EXPECT_EQ(Body().TriggerCount("Suspension"), dips + (r.dip ? 1 : 0));
    world.AdvanceRealTime(0.15);
    EXPECT_EQ(Plays("air_brake"), hisses) << "the hiss comes 0.2 s after the press";
    // Now 0.25 s after the press, past the 0.2 s delay, with the pedal still held.
    world.AdvanceRealTime(0.1);
    EXPECT_EQ(Plays("air_brake"), hisses + (r.hiss ? 1 : 0));
    events.PointerUp(1, CentreOf(kPedal));
    EXPECT_FLOAT_EQ(Gm().TruckBody()->drag, original);
    EXPECT_EQ(Pulses(HapticKind::SoftImpact), soft + 1);
  }
}

TEST_F(AirBrake, TheReleaseRestoresTheDragOfThePedalsStartWhateverChangedIt) {
  Start();
  const float original = Pedal().OriginalDrag();
  events.PointerDown(1, CentreOf(kPedal));
  Gm().TruckBody()->drag = 7.0f;  // as a hurdle does
  events.PointerUp(1, CentreOf(kPedal));
  EXPECT_FLOAT_EQ(Gm().TruckBody()->drag, original);
}

TEST_F(AirBrake, TheDipMovesTheVisibleBodyDown) {
  Start();
  RollAt(40.0f);
  SceneObject& body = Body().Object();
  const float rest = body.transform.LocalPosition().y;
  events.PointerDown(1, CentreOf(kPedal));
  // The dip is sampled while it plays; a second later the body must be back at rest.
  world.AdvanceFrames(9);
  EXPECT_LT(body.transform.LocalPosition().y, rest - 0.05f);
  world.AdvanceRealTime(1.0);
  EXPECT_NEAR(body.transform.LocalPosition().y, rest, 1e-3f);
}

}  // namespace
}  // namespace rr::test
