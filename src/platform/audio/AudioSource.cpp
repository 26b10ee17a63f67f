// Audio source: keeps the voices it started on the device and applies its settings to them.
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/World.h"

namespace rr {

AudioDevice* AudioSource::Device() const { return GetWorld().GetService<AudioDevice>(); }

// Gives 0 when nothing could be started, and the callers then record no voice. The voice gets the
// source's volume times its own scale.
AudioVoice AudioSource::Start(const AudioClipRef& c, float volumeScale, bool looping) {
  AudioDevice* device = Device();
  if (!device || !c || !IsLive()) return 0;
  // Drops ended voices and brings the older ones to the current volume and pitch before the new
  // one joins them.
  Refresh();
  AudioVoice id = device->Start(c, {volume * volumeScale, pitch, looping});
  // A one-shot started while the source is paused is held at once and waits for UnPause or Play.
  if (id != 0 && paused) device->SetVoicePaused(id, true);
  return id;
}

void AudioSource::Play() {
  AudioDevice* device = Device();
  if (!device || !clip || !IsLive()) return;
  // The main clip restarts; one-shots are left playing.
  for (auto& v : voices)
    if (v.main) device->Stop(v.id);
  voices.erase(std::remove_if(voices.begin(), voices.end(), [](const Voice& v) { return v.main; }), voices.end());
  paused = false;
  // Play lifts the source's pause, so one-shots held by it sound again along with the restarted
  // clip.
  for (auto& v : voices) device->SetVoicePaused(v.id, false);
  if (AudioVoice id = Start(clip, 1.0f, loop)) voices.push_back({id, 1.0f, true});
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (AudioVoice id = Start(oneShot, volumeScale, false)) voices.push_back({id, volumeScale, false});
}

void AudioSource::Stop() {
  if (AudioDevice* device = Device())
    for (auto& v : voices) device->Stop(v.id);
  // The list is emptied even without a device, so a stopped source holds no stale voice ids.
  voices.clear();
  paused = false;
}

void AudioSource::Pause() {
  if (paused) return;
  paused = true;
  if (AudioDevice* device = Device())
    for (auto& v : voices) device->SetVoicePaused(v.id, true);
}

void AudioSource::UnPause() {
  if (!paused) return;
  paused = false;
  if (AudioDevice* device = Device())
    for (auto& v : voices) device->SetVoicePaused(v.id, false);
}

bool AudioSource::IsPlaying() const {
  if (paused) return false;
  AudioDevice* device = Device();
  return device && std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return device->IsActive(v.id); });
}

void AudioSource::Refresh() {
  AudioDevice* device = Device();
  if (!device) return;
  // Ended voices go first, so settings are pushed just to those still active, paused ones
  // included.
  voices.erase(std::remove_if(voices.begin(), voices.end(), [&](const Voice& v) { return !device->IsActive(v.id); }),
               voices.end());
  // Each voice keeps its own scale: at volume 0.5 a one-shot started with scale 0.4 is set to 0.2.
  if (volume != appliedVolume)
    for (auto& v : voices) device->SetVolume(v.id, volume * v.volumeScale);
  if (pitch != appliedPitch)
    for (auto& v : voices) device->SetPitch(v.id, pitch);
  appliedVolume = volume;
  appliedPitch = pitch;
}

void AudioSource::OnActivate() {
  if (playOnActivate) Play();
}

void AudioSource::OnDeactivate() { Stop(); }

void AudioSource::OnFrame() { Refresh(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace rr
