// The two ways a manager claims its static instance: ClaimInstance removes a later duplicate's
// object, KeepFirstInstance leaves it standing; with either, the first live one is the instance
// and a new one takes over once the first is gone.
#include <gtest/gtest.h>

#include "platform/core/InstanceClaim.h"
#include "platform/core/World.h"

namespace rr {
namespace {

struct Claiming : Component {
  static inline Ref<Claiming> Instance;
  bool registered = false;
  void OnCreate() override { registered = ClaimInstance(Instance, *this); }
};

struct Keeping : Component {
  static inline Ref<Keeping> Instance;
  bool registered = false;
  void OnCreate() override { registered = KeepFirstInstance(Instance, *this); }
};

template <class T>
void CheckClaim(bool duplicateSurvives) {
  T::Instance.Reset();
  World world;
  T& first = world.CreateObject("First").AddComponent<T>();
  EXPECT_TRUE(first.registered);
  EXPECT_EQ(T::Instance.Get(), &first);

  T& second = world.CreateObject("Second").AddComponent<T>();
  EXPECT_FALSE(second.registered);
  world.FlushDestroys();
  EXPECT_EQ(T::Instance.Get(), &first) << "a later one never replaces the first";
  EXPECT_EQ(world.Find("Second") != nullptr, duplicateSurvives);

  // Claiming again as the instance is a no-op that still answers true.
  EXPECT_TRUE(KeepFirstInstance(T::Instance, first));
  EXPECT_TRUE(ClaimInstance(T::Instance, first));
  EXPECT_NE(world.Find("First"), nullptr);

  world.Destroy(first.Object());
  world.FlushDestroys();
  EXPECT_FALSE(T::Instance) << "the instance reads none once its object is gone";
  T& third = world.CreateObject("Third").AddComponent<T>();
  EXPECT_TRUE(third.registered);
  EXPECT_EQ(T::Instance.Get(), &third);
}

TEST(InstanceClaim, ClaimInstanceDestroysALaterDuplicate) { CheckClaim<Claiming>(false); }

TEST(InstanceClaim, KeepFirstInstanceLeavesALaterDuplicateStanding) { CheckClaim<Keeping>(true); }

}  // namespace
}  // namespace rr
