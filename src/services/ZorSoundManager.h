// The sound manager: plays short effects by kind from its table, on the one audio source of its
// object, and owns the saved sound-effect volume. One instance serves the whole run of the app.
#pragma once

#include <set>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/SoundType.h"
#include "services/ZorSound.h"

namespace rr {

class ZorSoundManager : public Component {
 public:
  static inline Ref<ZorSoundManager> Instance;

  // Taken from the manager's object when it is created (one is added if the object has none).
  Ref<AudioSource> audioSource;
  // Looked up by type; the first entry of a type wins.
  std::vector<ZorSound> sounds;

  // "SOUND_VOLUME", 1 when absent. The setter clamps to 0..1, stores, then applies it.
  float SOUND_VOLUME() const;
  void SetSOUND_VOLUME(float value);
  // A volume above 0.
  bool IsSoundEnabled() const;
  // Full volume or none.
  void SetSound(bool enabled);
  // The source's volume := the saved volume.
  void SetAudioLister();

  // Plays the first entry of the kind (nothing when the table has none). The integer form
  // compares the code with the kinds' values.
  void Play(SoundType type);
  void Play(int code);
  // Stops the source, silencing every effect it plays, if the table has an entry of the kind.
  void Stop(int code);
  void Stop(SoundType type) { Stop(static_cast<int>(type)); }
  // Sets the source's pitch to the entry's and plays one of its clips, picked at random, at the
  // entry's volume scale. An entry without clips plays nothing (and says so once in the log).
  void PlaySound(const ZorSound* sound);
  void StopSound(const ZorSound* sound);

  // The first instance registers itself and survives scene loads; a later one destroys its own
  // object.
  void OnCreate() override;

 private:
  const ZorSound* Find(int code) const;
  std::set<const ZorSound*> reportedEmpty;
};

}  // namespace rr
