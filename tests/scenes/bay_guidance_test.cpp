// What a bay says as the rig comes to it, read off the HUD of the real gameplay scene: easy:2's first
// point is the coupling bay at (0, -138), facing north, 8 by 14 m.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "run/RayCastControllerScript.h"
#include "run/LevelHandler.h"
#include "scenes/GamePlayFixture.h"

namespace rr::test {
namespace {

class BayGuidanceTest : public GamePlayFixture {
 protected:
  // Stands the truck (held still) with its parking sensor at (x, z), turned `yaw` degrees, and
  // lets two frames pass.
  void StandAt(float x, float z, float yaw) {
    SceneObject& truck = *Gm().vehicle;
    if (auto* body = truck.GetComponent<RigidBody>()) body->isKinematic = true;
    auto* sensor = truck.GetComponentInChildren<RayCastControllerScript>(true);
    ASSERT_NE(sensor, nullptr);
    const Quat turn = QuatFromEuler(Vec3(0.0f, yaw, 0.0f));
    const Vec3 offset = sensor->GetTransform().Position() - truck.transform.Position();
    const Vec3 local = glm::inverse(truck.transform.Rotation()) * offset;
    truck.transform.SetPositionAndRotation(Vec3(x, truck.transform.Position().y, z) - turn * local, turn);
    world.AdvanceFrames(2);
  }
  bool HintShown() { return Find("Canvas/GameplayHUD/ParkingHint").ActiveSelf(); }
  std::string Hint() { return TextAt("GameplayHUD/ParkingHint/Text"); }
  bool GuideShown() {
    SceneObject* guide = nullptr;
    Gm().currentLevelObject->ForEachInTree([&](SceneObject& o) {
      if (o.name == "Guide" && o.Parent() && o.Parent()->tag == "LoaderTrigger" && o.Parent()->ActiveInHierarchy())
        guide = &o;
    });
    return guide && guide->ActiveSelf();
  }
};

TEST_F(BayGuidanceTest, TheBaySaysWhatItWantsUntilTheBarFills) {
  Start("easy:2");
  struct Case {
    const char* where;
    float x, z, yaw;
    const char* hint;  // "" for none
  };
  const Case cases[] = {
      {"far down the road", 0.0f, -210.0f, 0.0f, ""},
      {"lined up, short of the bay", 0.0f, -160.0f, 0.0f, "GO FORWARD"},
      {"short of the bay but crooked", 0.0f, -160.0f, 35.0f, "STRAIGHTEN UP"},
      {"on the bay, crooked", 0.5f, -138.0f, -30.0f, "STRAIGHTEN UP"},
      {"beside the bay's lane", 6.5f, -138.0f, 0.0f, "STRAIGHTEN UP"},
      {"lined up, past the bay", 0.0f, -122.0f, 0.0f, "BACK UP"},
      {"on the bay and straight", 0.0f, -138.0f, 5.0f, "HOLD STRAIGHT TO PARK"},
  };
  for (const Case& c : cases) {
    StandAt(c.x, c.z, c.yaw);
    EXPECT_EQ(HintShown(), *c.hint != '\0') << c.where;
    if (*c.hint) {
      EXPECT_EQ(Hint(), c.hint) << c.where;
    }
    EXPECT_EQ(GuideShown(), *c.hint != '\0') << c.where << ": the guide on the ground";
  }
  // Back up off the bay and the word changes at once.
  StandAt(0.0f, -122.0f, 0.0f);
  EXPECT_EQ(Hint(), "BACK UP");
}

}  // namespace
}  // namespace rr::test
