// The backend that makes sound: SDL_mixer on the desktop, NullAudioDevice headless. Sources start
// voices on it; a voice is one play of a clip. The world holds the device as its AudioDevice
// service (AudioService::Install), which also gives it the frame's real time.
#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace rr {

// One play of a clip on the device; 0 is no voice.
using AudioVoice = uint64_t;

struct AudioVoiceSettings {
  // Gain of the voice, 0..1: its source's volume times a one-shot's volume scale.
  float volume = 1.0f;
  // Playback speed and pitch together, 1 as recorded.
  float pitch = 1.0f;
  bool loop = false;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Starts a voice from the clip's beginning; 0 when the clip cannot be played (no clip, a file
  // the device cannot read, no free channel).
  virtual AudioVoice Start(const AudioClipRef& clip, const AudioVoiceSettings& settings) = 0;
  // Unknown or ended voices are ignored by every call below.
  virtual void Stop(AudioVoice voice) = 0;
  virtual void SetVolume(AudioVoice voice, float volume) = 0;
  virtual void SetPitch(AudioVoice voice, float pitch) = 0;
  virtual void SetVoicePaused(AudioVoice voice, bool paused) = 0;
  // True from Start until the voice is stopped or a clip that does not loop has played out; a
  // paused voice (by itself or by the global pause) is still active.
  virtual bool IsActive(AudioVoice voice) const = 0;
  // Once a frame, with the frame's real delta.
  virtual void Update(float realDelta) {}

  // The global pause: every voice holds where it is until the pause is lifted.
  void SetPaused(bool on) {
    if (on == paused) return;
    paused = on;
    OnPausedChanged(on);
  }
  bool IsPaused() const { return paused; }

 protected:
  virtual void OnPausedChanged(bool on) {}

 private:
  bool paused = false;
};

}  // namespace rr
