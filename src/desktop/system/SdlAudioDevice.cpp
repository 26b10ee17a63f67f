// SDL_mixer output with per-voice resampling.
#include "desktop/system/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace rr {
namespace {

constexpr int kMixChannels = 32;
// Voices are mixed 12 dB down so that several loud ones add up without saturating the 16-bit mix;
// the master limiter gives 8 dB back and holds the peaks under -1 dBFS.
constexpr float kVoiceHeadroom = 0.25f;
constexpr MasterLimiter::Settings kMaster{.makeupGain = 2.5f, .ceiling = 0.891f};

void Effect(int, void* stream, int len, void* udata) {
  auto* v = static_cast<SdlAudioDevice::Voice*>(udata);
  const int channels = v->pcm ? v->pcm->channels : 2;
  SdlAudioDevice::Render(*v, static_cast<int16_t*>(stream), len / (2 * channels), channels);
}

void EffectDone(int, void*) {}

void PostMix(void* udata, Uint8* stream, int len) {
  auto* limiter = static_cast<MasterLimiter*>(udata);
  const int frameBytes = 2 * limiter->Channels();
  limiter->Process(reinterpret_cast<int16_t*>(stream), len / frameBytes);
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
  if (!open) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  voices.clear();
  if (silenceChunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(silenceChunk));
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    // The audio subsystem stays up for SDL_Quit to close: quitting it now would wait on SDL's
    // device-watching thread, a tenth of a second of start-up on machines without sound.
    error = std::string("no audio output: ") + Mix_GetError();
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  if (format != AUDIO_S16SYS) {
    error = "the audio output does not take 16-bit samples";
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  deviceChannels = channels;
  limiter = std::make_unique<MasterLimiter>(freq, channels, kMaster);
  Mix_SetPostMix(PostMix, limiter.get());
  Mix_AllocateChannels(kMixChannels);
  // Every voice plays this looping silence; its channel effect writes the real samples.
  silence.assign(4096, 0);
  silenceChunk = Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
  open = silenceChunk != nullptr;
  if (!open) error = std::string("audio: ") + Mix_GetError();
  return open;
}

std::shared_ptr<const SdlAudioDevice::Pcm> SdlAudioDevice::Load(const AudioClip& clip) {
  const std::string key = clip.Path().string();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const Pcm> result;
  if (Mix_Chunk* chunk = key.empty() ? nullptr : Mix_LoadWAV(key.c_str())) {
    // Mix_LoadWAV converts to the device's format: copy the frames out and let the chunk go.
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = deviceChannels;
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    pcm->samples.assign(s, s + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    result = pcm;
  } else {
    log.Warning("cannot load sound " + clip.Name() + " from " + key + ": " + Mix_GetError());
  }
  cache.emplace(key, result);
  return result;
}

void SdlAudioDevice::Render(Voice& v, int16_t* out, int frames, int channels) {
  const size_t total = v.pcm ? v.pcm->Frames() : 0;
  const bool hold = v.paused.load() || (v.globalPause && v.globalPause->load());
  if (hold || v.finished.load() || total == 0) {
    std::memset(out, 0, static_cast<size_t>(frames * channels) * sizeof(int16_t));
    return;
  }
  const float gain = std::clamp(v.volume.load(), 0.0f, 1.0f) * v.mixGain;
  const double step = std::clamp(static_cast<double>(v.pitch.load()), 0.05, 4.0);
  const int16_t* src = v.pcm->samples.data();
  const int srcChannels = v.pcm->channels;
  for (int f = 0; f < frames; ++f) {
    if (v.position >= static_cast<double>(total)) {
      if (v.loop) {
        v.position = std::fmod(v.position, static_cast<double>(total));
      } else {
        v.finished = true;
        std::memset(out + f * channels, 0, static_cast<size_t>((frames - f) * channels) * sizeof(int16_t));
        return;
      }
    }
    // Linear interpolation between neighbouring frames (wrapping for loops).
    const size_t i0 = static_cast<size_t>(v.position);
    const size_t i1 = i0 + 1 < total ? i0 + 1 : (v.loop ? 0 : i0);
    const float t = static_cast<float>(v.position - static_cast<double>(i0));
    for (int c = 0; c < channels; ++c) {
      const int sc = std::min(c, srcChannels - 1);
      const float a = src[i0 * static_cast<size_t>(srcChannels) + static_cast<size_t>(sc)];
      const float b = src[i1 * static_cast<size_t>(srcChannels) + static_cast<size_t>(sc)];
      out[f * channels + c] = static_cast<int16_t>(std::clamp((a + (b - a) * t) * gain, -32768.0f, 32767.0f));
    }
    v.position += step;
  }
}

AudioVoice SdlAudioDevice::Start(const AudioClipRef& clip, const AudioVoiceSettings& settings) {
  if (!open || !clip) return 0;
  auto pcm = Load(*clip);
  if (!pcm || pcm->Frames() == 0) return 0;
  auto v = std::make_unique<Voice>();
  v->pcm = pcm;
  v->loop = settings.loop;
  v->volume = settings.volume;
  v->pitch = settings.pitch;
  v->mixGain = kVoiceHeadroom;
  v->globalPause = &globalPaused;
  // The channel is only known once it plays: hold the audio lock across playing and registering
  // the effect, so the channel's first buffer already goes through the effect.
  SDL_LockAudio();
  const int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(silenceChunk), -1);
  if (channel >= 0) {
    v->channel = channel;
    Mix_Volume(channel, MIX_MAX_VOLUME);
    Mix_RegisterEffect(channel, Effect, EffectDone, v.get());
  }
  SDL_UnlockAudio();
  if (channel < 0) {
    log.Warning("no free sound channel for " + clip->Name());
    return 0;
  }
  const AudioVoice id = nextVoice++;
  voices.emplace(id, std::move(v));
  return id;
}

void SdlAudioDevice::Stop(AudioVoice voice) {
  auto it = voices.find(voice);
  if (it == voices.end()) return;
  // Halting removes the channel's effect under the audio lock: the voice is safe to free after.
  Mix_HaltChannel(it->second->channel);
  voices.erase(it);
}

void SdlAudioDevice::SetVolume(AudioVoice voice, float volume) {
  if (auto it = voices.find(voice); it != voices.end()) it->second->volume = volume;
}

void SdlAudioDevice::SetPitch(AudioVoice voice, float pitch) {
  if (auto it = voices.find(voice); it != voices.end()) it->second->pitch = pitch;
}

void SdlAudioDevice::SetVoicePaused(AudioVoice voice, bool paused) {
  if (auto it = voices.find(voice); it != voices.end()) it->second->paused = paused;
}

bool SdlAudioDevice::IsActive(AudioVoice voice) const {
  auto it = voices.find(voice);
  return it != voices.end() && !it->second->finished.load();
}

void SdlAudioDevice::Update(float) {
  for (auto it = voices.begin(); it != voices.end();) {
    if (it->second->finished.load()) {
      Mix_HaltChannel(it->second->channel);
      it = voices.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rr
