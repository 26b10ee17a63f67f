// Starts the HUD's alert sound when the level clock enters its last 20 seconds; the HUD stops it
// when the time runs out, and hiding the HUD (pause) silences it with the timer text.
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
