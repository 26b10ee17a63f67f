// Haptic pulses behind the saved vibration switch.
#include "services/ZorVibrationsManager.h"

#include "platform/core/InstanceClaim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/haptics/HapticDevice.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStore.h"

namespace rr {

bool ZorVibrationsManager::IsVibrationEnabled() const {
  return SaveStore::GetInt(GetWorld(), SaveKeys::IsVibrationEnabled, SaveKeys::IsVibrationEnabled_DEFAULT) == 1;
}

// Nothing is cached here, so the next pulse already follows the new setting.
void ZorVibrationsManager::SetVibration(bool enabled) {
  SaveStore::SetInt(GetWorld(), SaveKeys::IsVibrationEnabled, enabled ? 1 : 0);
}

// The switch is tested before the device is looked up; without a device the request is dropped
// silently.
void ZorVibrationsManager::Pulse(HapticKind kind) {
  if (!IsVibrationEnabled()) return;
  if (auto* device = GetWorld().GetService<HapticDevice>()) device->Pulse(kind);
}

// The claim's result can be ignored, since a duplicate has no further setup to skip.
void ZorVibrationsManager::OnCreate() {
  ClaimInstance(Instance, *this);
}

}  // namespace rr
