// The headless haptic device: a line and a record per pulse.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/haptics/LogHapticDevice.h"

namespace rr {
namespace {

TEST(LogHapticDevice, WritesOneLinePerPulseNamingItsKind) {
  const HapticKind kinds[] = {HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::HeavyImpact,
                              HapticKind::SoftImpact,  HapticKind::RigidImpact,  HapticKind::Success,
                              HapticKind::Failure};
  Log log;
  LogHapticDevice device(log);
  std::set<std::string> names;
  for (HapticKind k : kinds) {
    device.Pulse(k);
    names.insert(std::string(HapticKindName(k)));
  }
  device.Pulse(HapticKind::MediumImpact);

  EXPECT_EQ(names.size(), 7u);  // every kind has a name of its own
  ASSERT_EQ(log.Lines().size(), 8u);
  EXPECT_EQ(log.Lines()[1].text, "Haptic pulse: MediumImpact");
  EXPECT_EQ(log.Count("Haptic pulse: MediumImpact"), 2);
  EXPECT_EQ(log.Count("Haptic pulse: Failure"), 1);
  EXPECT_EQ(device.Count(HapticKind::MediumImpact), 2);
  EXPECT_EQ(device.Count(HapticKind::HeavyImpact), 1);
  EXPECT_EQ(device.Pulses().size(), 8u);
}

}  // namespace
}  // namespace rr
