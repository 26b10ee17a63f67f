// Plays the HUD's alert sound while the level clock is in its last 20 seconds and the run goes on
// (not paused, won or failed); hiding the HUD (pause) silences it with the timer text. Part of the
// HUD screen, which builds it on its timer text's audio source.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class AudioSource;

class TimerAlertSound : public Component {
 public:
  Ref<AudioSource> source;
  void OnFrame() override;
};

}  // namespace rr
