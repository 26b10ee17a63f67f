// Haptics without hardware: a line in the log and a record per pulse.
#include "platform/haptics/LogHapticDevice.h"

#include <algorithm>
#include <string>

namespace rr {

void LogHapticDevice::Pulse(HapticKind kind) {
  pulses.push_back(kind);
  log.Detail("Haptic pulse: " + std::string(HapticKindName(kind)));
}

int LogHapticDevice::Count(HapticKind kind) const {
  return static_cast<int>(std::count(pulses.begin(), pulses.end(), kind));
}

}  // namespace rr
