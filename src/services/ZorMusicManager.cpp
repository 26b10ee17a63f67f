// Background music volume, saved.
#include "services/ZorMusicManager.h"

#include "platform/core/InstanceClaim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "services/SavedVolume.h"

namespace rr {

float ZorMusicManager::MUSIC_VOLUME() const { return SavedVolume::Music.Read(GetWorld()); }

void ZorMusicManager::SetMUSIC_VOLUME(float value) { SavedVolume::Music.Write(GetWorld(), value, audioSource.Get()); }

bool ZorMusicManager::IsMusicEnabled() const { return MUSIC_VOLUME() > 0.0f; }

void ZorMusicManager::SetMusic(bool enabled) { SetMUSIC_VOLUME(enabled ? 1.0f : 0.0f); }

void ZorMusicManager::SetAudioLister() { SavedVolume::Music.ApplyTo(GetWorld(), audioSource.Get()); }

void ZorMusicManager::PauseForVideo(bool paused) {
  AudioSource* source = audioSource.Get();
  if (!source) return;
  if (paused && !pausedForVideo && source->IsPlaying() && !source->IsPaused()) {
    source->Pause();
    pausedForVideo = true;
  } else if (!paused && pausedForVideo) {
    source->UnPause();
    pausedForVideo = false;
  }
}

void ZorMusicManager::OnCreate() {
  if (!ClaimInstance(Instance, *this)) return;
  Object().SurviveSceneLoads();
  AudioSource* source = Object().GetComponent<AudioSource>();
  if (!source) source = &Object().AddComponent<AudioSource>();
  audioSource = source;
  SetAudioLister();
}

}  // namespace rr
