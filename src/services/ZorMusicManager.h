// The music manager: owns the background music's source (its clip and looping are set where the
// object is built) and the saved music volume. One instance serves the whole run of the app, so
// the music goes on across scene loads.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class ZorMusicManager : public Component {
 public:
  static inline Ref<ZorMusicManager> Instance;

  // Taken from the manager's object when it is created (one is added if the object has none).
  Ref<AudioSource> audioSource;

  // "MUSIC_VOLUME", 1 when absent. The setter clamps to 0..1, stores, then applies it.
  float MUSIC_VOLUME() const;
  void SetMUSIC_VOLUME(float value);
  bool IsMusicEnabled() const;
  void SetMusic(bool enabled);
  // The source's volume := the saved volume. Nothing here starts or stops the track.
  void SetAudioLister();
  // Holds the track while a rewarded video plays and lets it go on after; a track that was not
  // playing stays as it was.
  void PauseForVideo(bool paused);

  void OnCreate() override;

 private:
  bool pausedForVideo = false;
};

}  // namespace rr
