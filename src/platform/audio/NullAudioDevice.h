// The audio device of headless runs and tests: makes no sound but keeps time like a real one
// (a clip ends after its length, pitch speeds it up, pauses hold it) and remembers every play,
// so a test can ask whether the horn played and at what volume.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace rr {

class NullAudioDevice final : public AudioDevice {
 public:
  struct Play {
    std::string clip;  // the clip's name
    AudioVoiceSettings settings;  // as started
  };
  struct VoiceState {
    AudioVoice id;
    AudioClipRef clip;
    AudioVoiceSettings settings;  // as now set
    double position;  // seconds into the clip
    bool paused;
  };

  AudioVoice Start(const AudioClipRef& clip, const AudioVoiceSettings& settings) override;
  void Stop(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;
  void SetPitch(AudioVoice voice, float pitch) override;
  void SetVoicePaused(AudioVoice voice, bool paused) override;
  bool IsActive(AudioVoice voice) const override;
  void Update(float realDelta) override;

  // Every Start so far, oldest first.
  const std::vector<Play>& History() const { return history; }
  int PlayCount(std::string_view clipName) const;
  void ClearHistory() { history.clear(); }
  // Voices still active, in start order.
  const std::vector<VoiceState>& ActiveVoices() const { return voices; }
  // The first active voice of that clip, or nullptr.
  const VoiceState* FindActive(std::string_view clipName) const;
  bool IsClipPlaying(std::string_view clipName) const { return FindActive(clipName) != nullptr; }

 private:
  VoiceState* Find(AudioVoice voice);
  std::vector<Play> history;
  std::vector<VoiceState> voices;
  AudioVoice nextVoice = 1;
};

}  // namespace rr
