// The scene loader: every change between the menu and the gameplay scene goes through here. A
// load starts the transition overlay (the trigger "start" of the loader's animator), waits 2 s of
// real time and then replaces the scene; the next scene's own loader plays the overlay out. Each
// scene holds its own loader; it is not kept across scene loads.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class Animator;
class World;

class ZorSceneLoader : public Component {
 public:
  // The loader of the scene now running; one that went with its scene reads as none.
  static inline Ref<ZorSceneLoader> Instance;

  // Real seconds between the call and the scene change.
  static constexpr double kTransitionSeconds = 2.0;
  static constexpr const char* kStartTrigger = "start";
  // Set on a loader that arrives through a transition: its overlay animates out.
  static constexpr const char* kEndTrigger = "end";

  // The animator of the loader's own object, which drives the overlay.
  Ref<Animator> transition;

  // Sets the time scale to 1 and starts the load: the overlay animates in, and 2 s of real time
  // later the named scene replaces this one. Returns at once; the calling screen stays usable.
  void LoadScene(const std::string& sceneName);
  // A load has been asked for in this scene and the scene has not changed yet.
  bool IsLoading() const { return loading; }

  // The loader object of a scene, with its animator and the drawn road overlay.
  static ZorSceneLoader& Create(World& world);

  void OnCreate() override;

 private:
  TimedRoutine LoadSceneWorker(std::string sceneName);
  bool loading = false;
  // The world whose next scene arrives through a transition (the scene a game starts in does not).
  static inline const World* arrivingIn = nullptr;
};

}  // namespace rr
