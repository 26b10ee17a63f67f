// A flag or a windsock swinging a little about its pole: the object's origin is at the pole, so
// it turns there, a few degrees either way about the pole and a little about the flag's length,
// on the world's clock (it stands still while the game is paused). Drawn only.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class PoleSway : public Component {
 public:
  // Degrees either way about the pole, and the swings a second.
  float amplitude = 9.0f;
  float frequency = 0.35f;
  float phase = 0.0f;

  // The turn about the pole (degrees) at `seconds`.
  float YawAt(double seconds) const;

  void OnStart() override;
  void OnFrame() override;

 private:
  Quat rest{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace rr
