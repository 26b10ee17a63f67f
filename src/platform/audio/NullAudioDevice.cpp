// Headless audio: voices are clocks that run out at the end of their clip.
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>

namespace rr {

// Ids count up from 1 and are not reused, so 0 stays free to mean no voice and an old id cannot
// reach a newer voice.
AudioVoice NullAudioDevice::Start(const AudioClipRef& clip, const AudioVoiceSettings& settings) {
  if (!clip) return 0;
  AudioVoice id = nextVoice++;
  history.push_back({clip->Name(), settings});
  voices.push_back({id, clip, settings, 0.0, false});
  return id;
}

// The pointer leads into the vector, so it holds only until a voice is added or removed.
NullAudioDevice::VoiceState* NullAudioDevice::Find(AudioVoice voice) {
  auto it = std::find_if(voices.begin(), voices.end(), [&](const VoiceState& v) { return v.id == voice; });
  return it == voices.end() ? nullptr : &*it;
}

void NullAudioDevice::Stop(AudioVoice voice) {
  voices.erase(std::remove_if(voices.begin(), voices.end(), [&](const VoiceState& v) { return v.id == voice; }),
               voices.end());
}

void NullAudioDevice::SetVolume(AudioVoice voice, float volume) {
  if (auto* v = Find(voice)) v->settings.volume = volume;
}

void NullAudioDevice::SetPitch(AudioVoice voice, float pitch) {
  if (auto* v = Find(voice)) v->settings.pitch = pitch;
}

void NullAudioDevice::SetVoicePaused(AudioVoice voice, bool paused) {
  if (auto* v = Find(voice)) v->paused = paused;
}

bool NullAudioDevice::IsActive(AudioVoice voice) const {
  return std::any_of(voices.begin(), voices.end(), [&](const VoiceState& v) { return v.id == voice; });
}

void NullAudioDevice::Update(float realDelta) {
  if (IsPaused()) return;
  // Position advances in clip seconds: a delta of 0.5 at pitch 2 adds 1.0, so a 2-second clip ends
  // after 1 second. A negative pitch counts as 0 and holds the position.
  for (auto& v : voices)
    if (!v.paused) v.position += static_cast<double>(realDelta) * std::max(v.settings.pitch, 0.0f);
  // A clip of unknown length (0) ends at the first update after it started.
  voices.erase(std::remove_if(voices.begin(), voices.end(),
                              [](const VoiceState& v) {
                                // Looping voices stay until stopped, their position growing past
                                // the clip's length without wrapping.
                                return !v.settings.loop && !v.paused && v.position >= v.clip->Length();
                              }),
               voices.end());
}

// Counts starts since the last ClearHistory, including voices that have ended or been stopped.
int NullAudioDevice::PlayCount(std::string_view clipName) const {
  return static_cast<int>(std::count_if(history.begin(), history.end(), [&](const Play& p) { return p.clip == clipName; }));
}

// With several voices of one clip, the earliest started wins. The pointer is good until the voice
// list next changes.
const NullAudioDevice::VoiceState* NullAudioDevice::FindActive(std::string_view clipName) const {
  auto it = std::find_if(voices.begin(), voices.end(), [&](const VoiceState& v) { return v.clip->Name() == clipName; });
  return it == voices.end() ? nullptr : &*it;
}

}  // namespace rr
