// Haptic pulses as gamepad rumble; without a gamepad each pulse is a log line.
#pragma once

#include <functional>

#include "platform/core/Log.h"
#include "platform/haptics/HapticDevice.h"

typedef struct _SDL_GameController SDL_GameController;

namespace rr {

class GamepadHapticDevice final : public HapticDevice {
 public:
  // `controller` answers the gamepad to rumble now (or nullptr); `log` outlives the device.
  GamepadHapticDevice(Log& log, std::function<SDL_GameController*()> controller)
      : log(log), controller(std::move(controller)) {}

  void Pulse(HapticKind kind) override;

  struct Rumble {
    float low = 0.0f;   // the heavy motor, 0..1
    float high = 0.0f;  // the light motor, 0..1
    int milliseconds = 0;
  };
  // The rumble that stands for each kind of pulse.
  static Rumble RumbleFor(HapticKind kind);

 private:
  Log& log;
  std::function<SDL_GameController*()> controller;
};

}  // namespace rr
