// Background music volume, saved.
#include "services/ZorMusicManager.h"

#include <algorithm>

#include "platform/core/InstanceClaim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStore.h"

namespace rr {

// Read from the store on every call; no copy is kept here that could differ from the saved value.
float ZorMusicManager::MUSIC_VOLUME() const {
  return SaveStore::GetFloat(SaveKeys::MUSIC_VOLUME, SaveKeys::MUSIC_VOLUME_DEFAULT, &GetWorld());
}

void ZorMusicManager::SetMUSIC_VOLUME(float value) {
  // For example 1.4 becomes 1 and -0.2 becomes 0. The store comes before SetAudioLister, which
  // reads the saved value back.
  const float clamped = value > 0.0f ? std::min(value, 1.0f) : 0.0f;  // a NaN is silence
  SaveStore::SetFloat(SaveKeys::MUSIC_VOLUME, clamped, &GetWorld());
  SetAudioLister();
}

bool ZorMusicManager::IsMusicEnabled() const { return MUSIC_VOLUME() > 0.0f; }

// Switching on sets full volume, whatever level was saved before.
void ZorMusicManager::SetMusic(bool enabled) { SetMUSIC_VOLUME(enabled ? 1.0f : 0.0f); }

void ZorMusicManager::SetAudioLister() {
  if (auto* source = audioSource.Get()) {
    source->volume = MUSIC_VOLUME();
    source->ApplySettings();
  }
}

void ZorMusicManager::PauseForVideo(bool paused) {
  AudioSource* source = audioSource.Get();
  if (!source) return;
  // The flag records that this call did the pausing, so a repeated pause changes nothing and only
  // a track held here is resumed.
  if (paused && !pausedForVideo && source->IsPlaying() && !source->IsPaused()) {
    source->Pause();
    pausedForVideo = true;
  } else if (!paused && pausedForVideo) {
    source->UnPause();
    pausedForVideo = false;
  }
}

void ZorMusicManager::OnCreate() {
  // A manager that fails to claim the instance stops here, before it touches a source or the
  // volume.
  if (!ClaimInstance(Instance, *this)) return;
  Object().SurviveSceneLoads();
  AudioSource* source = Object().GetComponent<AudioSource>();
  if (!source) source = &Object().AddComponent<AudioSource>();
  audioSource = source;
  SetAudioLister();
}

}  // namespace rr
