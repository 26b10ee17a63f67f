// The backend that makes haptic pulses: a gamepad's rumble on the desktop, LogHapticDevice
// otherwise. The world holds it as its HapticDevice service:
//   world.SetService<HapticDevice>(device);   // name the type: the service is looked up by it
#pragma once

#include "platform/haptics/HapticKind.h"

namespace rr {

class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  // One pulse of the kind, at once; a device that cannot make it does nothing.
  virtual void Pulse(HapticKind kind) = 0;
};

}  // namespace rr
