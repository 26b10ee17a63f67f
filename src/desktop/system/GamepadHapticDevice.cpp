// Rumble strengths per pulse kind.
#include "desktop/system/GamepadHapticDevice.h"

#include <SDL.h>

#include <string>

namespace rr {

// Maps each pulse kind to two motor strengths and a length, then plays it on the gamepad the
// callback returns at that moment. Pulses that cannot be played are logged instead.
GamepadHapticDevice::Rumble GamepadHapticDevice::RumbleFor(HapticKind kind) {
  switch (kind) {
    case HapticKind::LightImpact: return {0.0f, 0.35f, 40};
    case HapticKind::MediumImpact: return {0.3f, 0.55f, 60};
    case HapticKind::HeavyImpact: return {0.85f, 0.6f, 110};
    case HapticKind::SoftImpact: return {0.25f, 0.0f, 80};
    case HapticKind::RigidImpact: return {0.0f, 0.8f, 35};
    case HapticKind::Success: return {0.2f, 0.7f, 160};
    case HapticKind::Failure: return {0.9f, 0.3f, 300};
  }
  return {};
}

void GamepadHapticDevice::Pulse(HapticKind kind) {
  SDL_GameController* c = controller ? controller() : nullptr;
  const Rumble r = RumbleFor(kind);
  // Strengths of 0..1 scale to SDL's 16-bit range, so 0.35 becomes 22937. SDL returns 0 on
  // success; anything else falls through to the log.
  if (c && SDL_GameControllerRumble(c, static_cast<Uint16>(r.low * 65535.0f), static_cast<Uint16>(r.high * 65535.0f),
                                    static_cast<Uint32>(r.milliseconds)) == 0)
    return;
  log.Detail("Haptic pulse: " + std::string(HapticKindName(kind)));
}

}  // namespace rr
