// A UI coin that flies to a coin counter when shown, makes the counter pop, and hides itself.
// Runs in real time, so it also plays while the game is stopped.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Ease.h"

namespace rr {

class CoinAnimation : public Component {
 public:
  // The counter the coin flies to.
  Ref<SceneObject> target;
  Ease easeType = Ease::OutQuad;

  static constexpr float kFlightSeconds = 0.6f;

  void OnActivate() override;

 private:
  void Arrived();
};

}  // namespace rr
