// The haptics manager: one operation per kind of pulse, each honouring the player's saved
// vibration switch. It belongs to its scene; the next scene's manager takes over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/haptics/HapticKind.h"

namespace rr {

class ZorVibrationsManager : public Component {
 public:
  static inline Ref<ZorVibrationsManager> Instance;

  // "IsVibrationEnabled" reads exactly 1 (1 when absent); read on every call.
  bool IsVibrationEnabled() const;
  void SetVibration(bool enabled);

  void LightImpact() { Pulse(HapticKind::LightImpact); }
  void MediumImpact() { Pulse(HapticKind::MediumImpact); }
  void HeavyImpact() { Pulse(HapticKind::HeavyImpact); }
  void SoftImpact() { Pulse(HapticKind::SoftImpact); }
  void RigidImpact() { Pulse(HapticKind::RigidImpact); }
  void Success() { Pulse(HapticKind::Success); }
  void Failure() { Pulse(HapticKind::Failure); }

  // The first live manager registers itself; a later one, while that one lives, destroys its own
  // object.
  void OnCreate() override;

 private:
  // One pulse through the world's haptic device, if vibration is on and a device exists.
  void Pulse(HapticKind kind);
};

}  // namespace rr
