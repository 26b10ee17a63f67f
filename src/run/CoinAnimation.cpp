#include "run/CoinAnimation.h"

#include "platform/tween/TweenRunner.h"
#include "services/ZorSoundManager.h"
#include "services/ZorVibrationsManager.h"

namespace rr {

void CoinAnimation::OnActivate() {
  SceneObject* to = target.Get();
  if (!to) return;
  Ref<CoinAnimation> self(this);
  TweenPosition(Object(), to->transform.Position(), kFlightSeconds, easeType).RealTime().OnComplete([self] {
    if (CoinAnimation* c = self.Get()) c->Arrived();
  });
}

void CoinAnimation::Arrived() {
  if (SceneObject* counter = target.Get()) {
    counter->SetActive(true);
    // Both start together; the second is applied after the first every frame, so it decides the
    // scale the counter ends at.
    TweenScale(*counter, 1.2f, 0.1f);
    TweenScale(*counter, 1.0f, 0.2f);
  }
  if (auto* sound = ZorSoundManager::Instance.Get()) sound->Play(SoundType::CoinsCount);
  if (auto* haptics = ZorVibrationsManager::Instance.Get()) haptics->MediumImpact();
  Object().SetActive(false);
}

}  // namespace rr
