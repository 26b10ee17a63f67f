// Engine audio: turns the car controller's revs and throttle into what its audio sources play.
#include "platform/vehicle/EngineAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/CarController.h"

namespace rr {

namespace {

// Keeps `source` looping at `volume` and `pitch`, or stopped while `volume` is 0. A source held
// by its own Pause is left alone.
void Drive(AudioSource& source, float volume, float pitch) {
  if (!source.IsLive()) return;
  if (volume <= 0.0f) {
    if (source.IsPlaying()) source.Stop();
    return;
  }
  source.volume = volume;
  source.pitch = pitch;
  source.loop = true;
  if (!source.IsPlaying() && !source.IsPaused()) {
    source.Play();  // starts at the settings above
  } else {
    source.ApplySettings();
  }
}

// 0 below `from`, 1 above `to`, a smooth S between.
float Ease(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

constexpr float kQuarterTurn = 1.5707963f;

}  // namespace

std::array<EngineAudio::LayerLevel, EngineAudio::LayerCount> EngineAudio::MixLayers(float rpm, float idleRpm,
                                                                                      float maxRpm, float throttle,
                                                                                      float volume) {
  const float revs = std::clamp((rpm - idleRpm) / std::max(maxRpm - idleRpm, 1.0f), 0.0f, 1.0f);
  const float push = std::clamp(throttle, 0.0f, 1.0f);
  // Equal-power cross-fades: idle into low over the first third of the revs, low into high over
  // the upper half.
  const float lowIn = Ease(0.0f, 0.35f, revs) * kQuarterTurn;
  const float highIn = Ease(0.45f, 0.85f, revs) * kQuarterTurn;
  const float gains[LayerCount] = {std::cos(lowIn), std::sin(lowIn) * std::cos(highIn), std::sin(highIn),
                                   push * (0.35f + 0.65f * revs)};
  std::array<LayerLevel, LayerCount> out;
  for (size_t i = 0; i < out.size(); ++i) {
    out[i].volume = std::max(volume, 0.0f) * gains[i];
    out[i].pitch = std::clamp(std::max(rpm, idleRpm * 0.5f) / kRecordedRpm[i], 0.25f, 3.0f);
  }
  return out;
}

void EngineAudio::OnActivate() {
  if (!engine) engine.Reset(Object().GetComponent<AudioSource>());
  if (!car) car.Reset(Object().GetComponentInParent<CarController>());
  FindLayers();
  Apply();
}

void EngineAudio::OnLateFrame() { Apply(); }

void EngineAudio::FindLayers() {
  AudioSource* idle = engine.Get();
  if (layersLooked || !idle || !idle->clip || idle->clip->Path().empty()) return;
  layersLooked = true;
  const auto& path = idle->clip->Path();
  std::array<AudioClipRef, LayerCount> clips;
  for (size_t i = Low; i < LayerCount; ++i) {
    const std::string name = path.stem().string() + kLayerSuffix[i];
    const auto file = path.parent_path() / (name + path.extension().string());
    clips[i] = std::filesystem::exists(file) ? AudioClip::FromWav(name, file) : nullptr;
    if (!clips[i]) return;  // all layers or none
  }
  for (size_t i = Low; i < LayerCount; ++i) {
    auto& source = idle->Object().CreateChild(clips[i]->Name()).AddComponent<AudioSource>();
    source.clip = clips[i];
    source.loop = true;
    layers[i].Reset(&source);
  }
}

void EngineAudio::Apply() {
  CarController* c = car.Get();
  if (!c) return;
  // The controller's volumes read 0 while its sounds are disabled or the engine is off.
  if (AudioSource* e = engine.Get()) {
    if (layers[Low]) {
      const auto mix = MixLayers(c->EngineRpm(), c->tuning.idleRpm, c->tuning.maxRpm, c->input.throttle,
                                 c->EngineSoundVolume());
      Drive(*e, mix[Idle].volume, mix[Idle].pitch);
      for (size_t i = Low; i < LayerCount; ++i)
        if (AudioSource* layer = layers[i].Get()) Drive(*layer, mix[i].volume, mix[i].pitch);
    } else {
      Drive(*e, c->EngineSoundVolume(), c->EngineSoundPitch());
    }
  }
  if (AudioSource* r = reverse.Get()) Drive(*r, c->ReverseSoundVolume(), 1.0f);
}

}  // namespace rr
