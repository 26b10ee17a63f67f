// The haptics manager: one pulse per operation behind the saved switch, one manager per scene.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/haptics/LogHapticDevice.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/StoreService.h"
#include "services/ZorVibrationsManager.h"

namespace rr {
namespace {

// Builds a bare world with an in-memory store and a recording device, then checks which pulses
// reach that device. The manager reads its switch from the store at each pulse, so a test can
// change the key directly or through SetVibration and see the effect on the same manager. The
// static Instance points at the current scene's manager, and the later tests follow it through a
// duplicate and a scene change.
class HapticsService : public ::testing::Test {
 protected:
  HapticsService() {
    StoreService::Install(world, store);
    world.SetService<HapticDevice>(haptics);
    world.RegisterScene("MainMenu", [](World& w) { w.CreateObject("Haptics").AddComponent<ZorVibrationsManager>(); });
  }
  ZorVibrationsManager& MakeManager() { return world.CreateObject("Haptics").AddComponent<ZorVibrationsManager>(); }
  // Calls every pulse operation once.
  static void PulseAll(ZorVibrationsManager& m) {
    m.LightImpact();
    m.MediumImpact();
    m.HeavyImpact();
    m.SoftImpact();
    m.RigidImpact();
    m.Success();
    m.Failure();
  }

  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
  World world;
  // Declared after world because it takes world.log when constructed; members are built in the
  // order they are declared.
  std::shared_ptr<LogHapticDevice> haptics = std::make_shared<LogHapticDevice>(world.log);
};

TEST_F(HapticsService, EachOperationPulsesItsKind) {
  ZorVibrationsManager& m = MakeManager();
  EXPECT_TRUE(m.IsVibrationEnabled());
  PulseAll(m);
  EXPECT_EQ(haptics->Pulses(),
            (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::HeavyImpact,
                                     HapticKind::SoftImpact, HapticKind::RigidImpact, HapticKind::Success,
                                     HapticKind::Failure}));
}

TEST_F(HapticsService, OnlyAStoredOneCountsAsOn) {
  ZorVibrationsManager& m = MakeManager();
  struct Row {
    std::optional<int> stored;
    bool on;
  };
  // An absent key means on, but a stored value must be exactly 1: 2 and -1 count as off.
  const Row rows[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stored ? std::to_string(*r.stored) : "absent");
    if (r.stored)
      store->SetInt("IsVibrationEnabled", *r.stored);
    else
      store->DeleteKey("IsVibrationEnabled");
    // Drops the previous row's pulses, so the count below belongs to this row alone.
    haptics->Clear();
    EXPECT_EQ(m.IsVibrationEnabled(), r.on);
    PulseAll(m);
    // Seven is the number of calls in PulseAll; an operation added there changes this count and
    // the list of kinds in the test above.
    EXPECT_EQ(haptics->Pulses().size(), r.on ? 7u : 0u);
  }
}

TEST_F(HapticsService, TheSwitchIsSavedAndTakesEffectAtTheNextPulse) {
  ZorVibrationsManager& m = MakeManager();
  m.SetVibration(false);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store->GetInt("IsVibrationEnabled", -1), 0);
  m.MediumImpact();
  m.Failure();
  EXPECT_TRUE(haptics->Pulses().empty());
  m.SetVibration(true);
  EXPECT_EQ(store->GetInt("IsVibrationEnabled", -1), 1);
  m.MediumImpact();
  EXPECT_EQ(haptics->Count(HapticKind::MediumImpact), 1);
  EXPECT_EQ(world.log.Count("Haptic pulse: MediumImpact"), 1);
}

TEST_F(HapticsService, EachSceneHasItsOwnManager) {
  // Refs: a destroyed manager is freed, and a Ref reads none from then on.
  Ref<ZorVibrationsManager> first = &MakeManager();
  Ref<ZorVibrationsManager> duplicate = &MakeManager();
  // The duplicate is gone once a frame has run, and the first manager keeps its place.
  world.AdvanceFrames(1);
  EXPECT_TRUE(first);
  EXPECT_EQ(ZorVibrationsManager::Instance.Get(), first.Get());
  EXPECT_FALSE(duplicate);

  // It goes with its scene; the next scene's manager takes its place.
  world.LoadScene("MainMenu");
  EXPECT_FALSE(first);
  ZorVibrationsManager* next = ZorVibrationsManager::Instance.Get();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next, world.Find("Haptics")->GetComponent<ZorVibrationsManager>());
  next->Success();
  EXPECT_EQ(haptics->Count(HapticKind::Success), 1);
}

// No HapticDevice is installed here: a pulse must neither crash nor log, and the switch still
// reads as on.
TEST(HapticsServiceWithoutDevice, PulsesDoNothing) {
  World world;
  StoreService::Install(world, std::make_shared<MemoryKeyValueStore>());
  auto& m = world.CreateObject("Haptics").AddComponent<ZorVibrationsManager>();
  m.HeavyImpact();
  EXPECT_TRUE(m.IsVibrationEnabled());
  EXPECT_EQ(world.log.Lines().size(), 0u);
}

}  // namespace
}  // namespace rr
