// The bay assist in the real gameplay scene and physics: a rig coming at easy:2's coupling bay
// (8 by 14 m at (0, -138), facing north, its near edge at z = -145) at 50 km/h with the throttle
// key held, with the assist switched on and off on the settings screen of the pause menu.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"
#include "progress/SaveKeys.h"
#include "run/GameManager.h"
#include "scenes/GamePlayFixture.h"

namespace rr::test {
namespace {

class BayAssistTest : public GamePlayFixture {
 protected:
  // Switches the assist on the settings screen (pause, settings, the visible button, back).
  void SwitchAssist(bool on) {
    ASSERT_TRUE(Tap("GameplayHUD/Pause"));
    ASSERT_TRUE(Tap("Pause/Panel/Settings"));
    ASSERT_EQ(Top(), "Settings");
    const bool shown = Find("Canvas/Settings/Panel/BayAssist/On").ActiveSelf();
    if (shown != on) ASSERT_TRUE(Tap(shown ? "Settings/Panel/BayAssist/On" : "Settings/Panel/BayAssist/Off"));
    EXPECT_EQ(Find("Canvas/Settings/Panel/BayAssist/On").ActiveSelf(), on);
    EXPECT_EQ(Find("Canvas/Settings/Panel/BayAssist/Off").ActiveSelf(), !on);
    EXPECT_EQ(store->GetInt(std::string(SaveKeys::BayAssist), SaveKeys::BayAssist_DEFAULT), on ? 1 : 0);
    ASSERT_TRUE(Tap("Settings/Panel/Close"));
    ASSERT_EQ(Top(), "Pause");
    ASSERT_TRUE(Tap("Pause/Panel/Resume"));
    ASSERT_EQ(Top(), "GameplayHUD");
  }
  // Sets the rig rolling north at `kmh` from `z` with the throttle key held, and returns its
  // forward speed (km/h) as it reaches the bay's near edge (or after 12 s).
  float SpeedAtTheBay(float z, float kmh) {
    SceneObject& truck = *Gm().vehicle;
    truck.transform.SetPositionAndRotation(Vec3(0.0f, truck.transform.Position().y, z), QuatFromEuler(Vec3(0.0f)));
    Gm().TruckBody()->SetVelocity(truck.transform.Forward() * (kmh / 3.6f));
    world.input.SetKey(Key::Up, true);
    for (double t = 0.0; t < 12.0 && truck.transform.Position().z < -145.0f; t += 1.0 / 60.0) world.AdvanceFrames(1);
    const float at = Gm().Car()->ForwardSpeedKmh();
    world.input.SetKey(Key::Up, false);
    EXPECT_GE(truck.transform.Position().z, -145.0f) << "the rig reached the bay";
    return at;
  }
};

TEST_F(BayAssistTest, OnItSlowsARigAtFiftyToAboutParkingSpeedAtTheBayOffItDoesNot) {
  Start("easy:2");
  const float park = Gm().tuning.bayAssistParkKmh;
  SwitchAssist(true);
  const float assisted = SpeedAtTheBay(-205.0f, 50.0f);
  EXPECT_NEAR(assisted, park, 6.0f) << "slowed to about the assist's speed";
  Start("easy:2");
  SwitchAssist(false);
  const float free = SpeedAtTheBay(-205.0f, 50.0f);
  EXPECT_GT(free, 45.0f) << "the throttle held keeps it at speed";
}

}  // namespace
}  // namespace rr::test
