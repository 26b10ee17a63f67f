// The HUD's alert sound of the last seconds, following the level clock.
#include "ui/screens/TimerAlertSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "run/GameManager.h"

namespace rr {

void TimerAlertSound::OnFrame() {
  AudioSource* s = source.Get();
  GameManager* game = GameManager::Instance.Get();
  if (!s || !game || !s->Object().ActiveInHierarchy()) return;
  const bool running = !game->isPaused && !game->isLevelComplete && !game->isLevelFailed;
  if (running && game->timer > 0.0f && game->timer < 20.0f && !s->IsPlaying()) s->Play();
  if (!running && s->IsPlaying()) s->Stop();
}

}  // namespace rr
