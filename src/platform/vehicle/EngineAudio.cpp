// Engine audio: turns the car controller's sound values into what its audio sources play.
#include "platform/vehicle/EngineAudio.h"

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

}  // namespace

void EngineAudio::OnActivate() {
  if (!engine) engine.Reset(Object().GetComponent<AudioSource>());
  if (!car) car.Reset(Object().GetComponentInParent<CarController>());
  Apply();
}

void EngineAudio::OnLateFrame() { Apply(); }

void EngineAudio::Apply() {
  CarController* c = car.Get();
  if (!c) return;
  // The controller's volumes read 0 while its sounds are disabled or the engine is off.
  if (AudioSource* e = engine.Get()) Drive(*e, c->EngineSoundVolume(), c->EngineSoundPitch());
  if (AudioSource* r = reverse.Get()) Drive(*r, c->ReverseSoundVolume(), 1.0f);
}

}  // namespace rr
