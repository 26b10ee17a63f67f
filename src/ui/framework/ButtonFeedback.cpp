/*
 * Forwards sounds and medium haptic pulses to the managers' current instances, looked up afresh on
 * each call.
 */
#include "ui/framework/ButtonFeedback.h"

#include "services/ZorSoundManager.h"
#include "services/ZorVibrationsManager.h"

namespace rr {

void ButtonFeedback::Sound(SoundType type) {
  if (auto* sound = ZorSoundManager::Instance.Get()) sound->Play(type);
}

void ButtonFeedback::Haptic() {
  if (auto* haptics = ZorVibrationsManager::Instance.Get()) haptics->MediumImpact();
}

}  // namespace rr
