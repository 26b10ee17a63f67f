// The truck's engine sound: keeps looping audio sources at the volume and pitch the car
// controller's revs and throttle call for, and silent, stopped, while the engine is off or the
// truck's sounds are disabled.
//
// With one clip the loop follows the controller's engine volume and pitch. When the sound tool
// has made layers beside the clip (engine.wav with engine_low.wav, engine_high.wav and
// engine_load.wav), the clip is the idle layer and the others play with it, on sources of their
// own made on child objects: idle, low and high revs cross-fade as the revs climb, each pitched by
// the revs over the engine speed it was recorded at, and the load layer (intake and turbo under
// throttle) rises with the throttle.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class AudioSource;
class CarController;

class EngineAudio : public Component {
 public:
  enum Layer { Idle, Low, High, Load, LayerCount };
  // What the layer clips' names add to the engine clip's (the idle layer's) name.
  static constexpr std::array<const char*, LayerCount> kLayerSuffix = {"", "_low", "_high", "_load"};
  // The engine speed each layer clip was recorded at: played at that speed, its pitch is 1.
  static constexpr std::array<float, LayerCount> kRecordedRpm = {700.0f, 1200.0f, 2000.0f, 1500.0f};

  struct LayerLevel {
    float volume = 0.0f;
    float pitch = 1.0f;
  };
  // The layers at `rpm` (between the truck's idle and maximum) and `throttle` (0..1), with
  // `volume` the engine's overall volume (0 silences every layer).
  static std::array<LayerLevel, LayerCount> MixLayers(float rpm, float idleRpm, float maxRpm, float throttle,
                                                      float volume);

  // Put it on the object of the engine's audio source (its clip set, playOnActivate left clear:
  // this component starts it). Unset references are found when the component activates: the
  // source on this object, the controller on this object or the nearest one above it.
  Ref<AudioSource> engine;
  Ref<CarController> car;
  // An optional second source for the reversing sound, looped while the controller reports a
  // reverse volume. Leave it unset where the game plays that sound from onReverseStart.
  Ref<AudioSource> reverse;

  // The sources of the low, high and load layers (unset without layer clips).
  const Ref<AudioSource>& LayerSource(Layer layer) const { return layers[static_cast<size_t>(layer)]; }

  void OnActivate() override;
  // Late, so this frame's controller values are read whatever the component order.
  void OnLateFrame() override;

 private:
  void FindLayers();
  void Apply();

  std::array<Ref<AudioSource>, LayerCount> layers;  // [Idle] stays unset: that is `engine`
  bool layersLooked = false;
};

}  // namespace rr
