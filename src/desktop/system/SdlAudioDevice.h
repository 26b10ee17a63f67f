// The audio device on SDL_mixer. Each voice runs on a mixer channel whose samples we write
// ourselves (a channel effect), resampled from the clip at the voice's pitch: so the engine loop
// can follow the truck's speed smoothly and without restarts.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MasterLimiter.h"

namespace rr {

class Log;

class SdlAudioDevice final : public AudioDevice {
 public:
  explicit SdlAudioDevice(Log& log) : log(log) {}
  ~SdlAudioDevice() override;

  // Opens the sound output; false (with the reason) when there is none.
  bool Open(std::string& error);

  AudioVoice Start(const AudioClipRef& clip, const AudioVoiceSettings& settings) override;
  void Stop(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;
  void SetPitch(AudioVoice voice, float pitch) override;
  void SetVoicePaused(AudioVoice voice, bool paused) override;
  bool IsActive(AudioVoice voice) const override;
  void Update(float realDelta) override;

  int ActiveVoiceCount() const { return static_cast<int>(voices.size()); }

  // Decoded samples: interleaved 16-bit frames at the device's rate and channel count.
  struct Pcm {
    std::vector<int16_t> samples;
    int channels = 2;
    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  };
  struct Voice {
    std::shared_ptr<const Pcm> pcm;
    int channel = -1;
    bool loop = false;
    std::atomic<float> volume{1.0f};
    std::atomic<float> pitch{1.0f};
    float mixGain = 1.0f;  // the mix's headroom, on top of the volume
    std::atomic<bool> paused{false};
    std::atomic<bool> finished{false};
    double position = 0.0;  // in frames; touched only by the audio thread once started
    const std::atomic<bool>* globalPause = nullptr;
  };
  // Writes `frames` frames of `out` (interleaved, `channels` wide) from the voice, advancing it.
  static void Render(Voice& v, int16_t* out, int frames, int channels);

 protected:
  void OnPausedChanged(bool on) override { globalPaused = on; }

 private:
  std::shared_ptr<const Pcm> Load(const AudioClip& clip);

  Log& log;
  bool open = false;
  int deviceChannels = 2;
  std::vector<uint8_t> silence;
  void* silenceChunk = nullptr;
  std::map<std::string, std::shared_ptr<const Pcm>> cache;
  std::map<AudioVoice, std::unique_ptr<Voice>> voices;
  AudioVoice nextVoice = 1;
  std::atomic<bool> globalPaused{false};
  // The master mix's last stage, run by SDL_mixer after every channel is mixed.
  std::unique_ptr<MasterLimiter> limiter;
};

}  // namespace rr
