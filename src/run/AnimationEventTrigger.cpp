/*
 * Passes animation events on: one switches on a nested object, the other ends the cut scene
 * through GameManager.
 */
#include "run/AnimationEventTrigger.h"

#include "platform/core/SceneObject.h"
#include "run/GameManager.h"

namespace rr {

void AnimationEventTrigger::CallEnventTrigger() {
  if (currentAnimatedObject != AnimatedObject::OilPipe) return;
  // A pipe lacking either level of child is left unchanged.
  if (SceneObject* first = Object().Child(0))
    if (SceneObject* flow = first->Child(0)) flow->SetActive(true);
}

void AnimationEventTrigger::CutScene_EventTrigger() {
  if (auto* game = GameManager::Instance.Get()) game->EndCutScene();
}

}  // namespace rr
