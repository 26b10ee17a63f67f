// One entry of the sound manager's table: the clips a kind of sound may play (one is picked at
// random on each play), with the volume scale and pitch it plays at.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "services/SoundType.h"

namespace rr {

struct ZorSound {
  std::vector<AudioClipRef> clips;
  SoundType type{};
  float volume = 1.0f;
  float pitch = 1.0f;
};

}  // namespace rr
