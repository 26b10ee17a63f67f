// The haptic device of headless runs and tests: one log line per pulse ("Haptic pulse:
// MediumImpact") and a record of every pulse, so a test can count them.
#pragma once

#include <vector>

#include "platform/core/Log.h"
#include "platform/haptics/HapticDevice.h"

namespace rr {

class LogHapticDevice final : public HapticDevice {
 public:
  // `log` must outlive the device (the world's log does).
  explicit LogHapticDevice(Log& log) : log(log) {}

  void Pulse(HapticKind kind) override;

  const std::vector<HapticKind>& Pulses() const { return pulses; }
  int Count(HapticKind kind) const;
  void Clear() { pulses.clear(); }

 private:
  Log& log;
  std::vector<HapticKind> pulses;
};

}  // namespace rr
