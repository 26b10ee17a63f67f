// The hooks that timeline and animation events call on an animated object: the oil flow of a
// pipe, and the end of a loading cut scene.
#pragma once

#include "platform/core/Component.h"

namespace rr {

enum class AnimatedObject : int { OilPipe = 0 };

class AnimationEventTrigger : public Component {
 public:
  AnimatedObject currentAnimatedObject = AnimatedObject::OilPipe;

  // An event placed in an animation: an oil pipe shows its flow (its first child's first child).
  void CallEnventTrigger();
  // An event placed in the cut-scene timeline: hands the truck back to the player.
  void CutScene_EventTrigger();
};

}  // namespace rr
