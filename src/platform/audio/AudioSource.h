// A component that plays clips from its object: one main clip (Play, with loop) and any number of
// overlapping one-shots (PlayOneShot). Deactivating the object stops it; with playOnActivate set,
// activating it plays the clip. Without an audio device in the world it stays silent.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace rr {

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  // 0..1. Volume and pitch apply to everything the source is playing, one-shots included;
  // changes reach voices already playing within the frame.
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnActivate = false;

  // (Re)starts `clip` from its beginning; one-shots play on. Does nothing while the object is
  // inactive or without a clip.
  void Play();
  // Plays `oneShot` once, at `volume` times `volumeScale`, over whatever is playing.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void Stop();
  // Holds everything the source plays; UnPause resumes it.
  void Pause();
  void UnPause();
  // Something of this source sounds (or is held only by the global pause); false while paused by
  // Pause.
  bool IsPlaying() const;
  bool IsPaused() const { return paused; }
  // Pushes volume and pitch to what plays now rather than at the next frame (a saved volume of 0
  // applied to music that has just started must not let a frame of it through).
  void ApplySettings() { Refresh(); }

  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  struct Voice {
    AudioVoice id;
    float volumeScale;
    bool main;
  };
  AudioDevice* Device() const;
  AudioVoice Start(const AudioClipRef& c, float volumeScale, bool looping);
  // Pushes volume and pitch to the device when they changed; drops voices that ended.
  void Refresh();

  std::vector<Voice> voices;
  float appliedVolume = 1.0f;
  float appliedPitch = 1.0f;
  bool paused = false;
};

}  // namespace rr
