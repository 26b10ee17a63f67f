/*
 * Collects a coin when an object with the vehicle tag enters its trigger. The sound plays at once,
 * while GameManager is told only after the coin's rise ends.
 */
#include "run/CoinsController.h"
#include "run/GameTags.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/TweenRunner.h"
#include "run/GameManager.h"
#include "services/ZorSoundManager.h"

namespace rr {

void CoinsController::OnTriggerEntered(SceneObject& other) {
  if (!other.CompareTag(GameTags::Vehicle)) return;
  if (auto* sound = ZorSoundManager::Instance.Get()) sound->Play(SoundType::Coins);
  // The callback runs after the flight, so it holds a Ref and checks it before hiding the coin.
  Ref<SceneObject> coin(Object());
  TweenHeight(Object(), kFlightHeight, kFlightSeconds, Ease::Linear).OnComplete([coin] {
    if (GameManager* gm = GameManager::Instance.Get()) gm->CoinsPicked();
    if (SceneObject* c = coin.Get()) c->SetActive(false);
  });
}

}  // namespace rr
