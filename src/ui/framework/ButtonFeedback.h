// What most presses of the screens and bars add to their own effect: a sound (BUTTON unless said)
// and a medium haptic impact, through the managers while they are there.
#pragma once

#include "services/SoundType.h"

namespace rr {

class ButtonFeedback {
 public:
  static void Sound(SoundType type = SoundType::BUTTON);
  static void Haptic();
  // Sound, then haptic.
  static void Press(SoundType type = SoundType::BUTTON) {
    Sound(type);
    Haptic();
  }
};

}  // namespace rr
