// The truck's engine sound: keeps an audio source's looping clip at the volume and pitch the car
// controller works out (revs raise the pitch, the throttle the volume), and silent, stopped,
// while the engine is off or the truck's sounds are disabled.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class AudioSource;
class CarController;

class EngineAudio : public Component {
 public:
  // Put it on the object of the engine's audio source (its clip set, playOnActivate left clear:
  // this component starts it). Unset references are found when the component activates: the
  // source on this object, the controller on this object or the nearest one above it.
  Ref<AudioSource> engine;
  Ref<CarController> car;
  // An optional second source for the reversing sound, looped while the controller reports a
  // reverse volume. Leave it unset where the game plays that sound from onReverseStart.
  Ref<AudioSource> reverse;

  void OnActivate() override;
  // Late, so this frame's controller values are read whatever the component order.
  void OnLateFrame() override;

 private:
  void Apply();
};

}  // namespace rr
