// Saved volumes: the clamp, the store, and the source that follows.
#include "services/SavedVolume.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStore.h"

namespace rr {

const SavedVolume SavedVolume::Sound{SaveKeys::SOUND_VOLUME, SaveKeys::SOUND_VOLUME_DEFAULT};
const SavedVolume SavedVolume::Music{SaveKeys::MUSIC_VOLUME, SaveKeys::MUSIC_VOLUME_DEFAULT};

float SavedVolume::Read(World& world) const { return SaveStore::GetFloat(world, key, defaultValue); }

void SavedVolume::Write(World& world, float value, AudioSource* source) const {
  // std::clamp would pass a NaN through; a NaN volume is stored as silence.
  const float clamped = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
  SaveStore::SetFloat(world, key, clamped);
  ApplyTo(world, source);
}

void SavedVolume::ApplyTo(World& world, AudioSource* source) const {
  if (!source) return;
  source->volume = Read(world);
  source->ApplySettings();
}

}  // namespace rr
