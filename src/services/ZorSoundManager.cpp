// Sound effects by kind and the saved sound volume.
#include "services/ZorSoundManager.h"

#include <algorithm>
#include <string>

#include "platform/core/InstanceClaim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "services/SavedVolume.h"

namespace rr {

float ZorSoundManager::SOUND_VOLUME() const { return SavedVolume::Sound.Read(GetWorld()); }

void ZorSoundManager::SetSOUND_VOLUME(float value) { SavedVolume::Sound.Write(GetWorld(), value, audioSource.Get()); }

bool ZorSoundManager::IsSoundEnabled() const { return SOUND_VOLUME() > 0.0f; }

// Switching on stores 1, not the level from before the sound was switched off.
void ZorSoundManager::SetSound(bool enabled) { SetSOUND_VOLUME(enabled ? 1.0f : 0.0f); }

void ZorSoundManager::SetAudioLister() { SavedVolume::Sound.ApplyTo(GetWorld(), audioSource.Get()); }

// The first entry with the code wins if there are several. A code that no entry has gives null,
// which PlaySound and StopSound ignore.
const ZorSound* ZorSoundManager::Find(int code) const {
  auto it = std::find_if(sounds.begin(), sounds.end(), [&](const ZorSound& s) { return static_cast<int>(s.type) == code; });
  return it == sounds.end() ? nullptr : &*it;
}

void ZorSoundManager::Play(SoundType type) { Play(static_cast<int>(type)); }

void ZorSoundManager::Play(int code) { PlaySound(Find(code)); }

void ZorSoundManager::Stop(int code) { StopSound(Find(code)); }

void ZorSoundManager::PlaySound(const ZorSound* sound) {
  if (!sound) return;
  if (sound->clips.empty()) {
    // The set is keyed by the entry's address, so an empty entry is logged on its first play and
    // stays quiet afterwards.
    if (reportedEmpty.insert(sound).second)
      GetWorld().log.Warning("Sound " + std::string(SoundTypeName(sound->type)) + " has no clips to play");
    return;
  }
  AudioSource* source = audioSource.Get();
  if (!source) return;
  // The pitch belongs to the shared source: it also bends what is still playing.
  source->pitch = sound->pitch;
  // The upper bound has to be exclusive: with three clips the pick must be 0, 1 or 2 to index the
  // list.
  const int pick = GetWorld().random.Range(0, static_cast<int>(sound->clips.size()));
  source->PlayOneShot(sound->clips[static_cast<size_t>(pick)], sound->volume);
}

// The entry only decides whether to act; the stop goes to the one source that all kinds share, not
// to this sound alone.
void ZorSoundManager::StopSound(const ZorSound* sound) {
  if (!sound) return;
  if (auto* source = audioSource.Get()) source->Stop();
}

void ZorSoundManager::OnCreate() {
  // Only the manager that claims the instance goes on to survive scene loads and set up the
  // source. The saved volume is applied last, once `audioSource` is set.
  if (!ClaimInstance(Instance, *this)) return;
  Object().SurviveSceneLoads();
  AudioSource* source = Object().GetComponent<AudioSource>();
  if (!source) source = &Object().AddComponent<AudioSource>();
  audioSource = source;
  SetAudioLister();
}

}  // namespace rr
