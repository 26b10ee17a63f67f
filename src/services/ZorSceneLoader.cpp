// Loading a scene behind the transition.
#include "services/ZorSceneLoader.h"

#include "platform/core/InstanceClaim.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "services/ZorTransitionOverlay.h"

namespace rr {

void ZorSceneLoader::OnCreate() {
  // A loader that went with an earlier scene counts as none; a second one in the same scene is
  // left alone (it simply is not the registered one).
  KeepFirstInstance(Instance, *this);
  transition.Reset(Object().GetComponent<Animator>());
  if (arrivingIn == &GetWorld()) {
    arrivingIn = nullptr;
    if (auto* animator = transition.Get()) animator->SetTrigger(kEndTrigger);
  }
}

void ZorSceneLoader::LoadScene(const std::string& sceneName) {
  // A paused or frozen world (after a fail zone) runs again during the transition.
  GetWorld().time.timeScale = 1.0f;
  loading = true;
  StartRoutine(LoadSceneWorker(sceneName));
}

TimedRoutine ZorSceneLoader::LoadSceneWorker(std::string sceneName) {
  if (auto* animator = transition.Get()) animator->SetTrigger(kStartTrigger);
  co_await WaitRealSeconds(kTransitionSeconds);
  World& world = GetWorld();
  arrivingIn = &world;
  if (!world.LoadScene(sceneName)) {
    arrivingIn = nullptr;
    loading = false;
  }
}

ZorSceneLoader& ZorSceneLoader::Create(World& world) {
  SceneObject& o = world.CreateObject("SceneLoader");
  auto& animator = o.AddComponent<Animator>();
  // The overlay runs on real time: the transition also plays over a frozen world.
  animator.unscaledTime = true;
  auto& loader = o.AddComponent<ZorSceneLoader>();
  ZorTransitionOverlay::Build(o, animator);
  return loader;
}

}  // namespace rr
