// The world of a running game: its objects, clocks, routines, scenes and platform services, and
// the one place that fixes the order of a frame:
//
//   input -> start hooks -> physics steps (fixed 50 Hz in scaled time: every OnPhysicsStep, the
//   physics world's step, its contact hooks) -> OnFrame -> routines -> tweens -> OnLateFrame
//   -> render -> end-of-frame waits -> deferred destroys -> a requested scene load.
//
// Time is injected: Frame(realDelta) is the whole clock. The desktop passes the OS clock's delta;
// tests advance a manual clock with AdvanceRealTime and AdvanceFrames.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace rr {

enum class FrameStage { Input, Tweens, Render };

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time time;
  Log log;
  Random random;
  Input input;
  RoutineScheduler routines{time, log};

  // --- objects ---
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Deferred to the end of the frame (at once outside a frame's run is still at the frame's end:
  // call FlushDestroys to force it).
  void Destroy(SceneObject& object);
  void FlushDestroys();
  const std::vector<std::shared_ptr<SceneObject>>& Roots() const { return roots; }
  // "Root/Child/Grandchild" from the roots of the world.
  SceneObject* Find(std::string_view path) const;
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const;

  // While a deferral is open, new objects get no hooks; when the last one closes, each new object
  // that is active runs OnCreate and OnActivate, in creation order. Scene builds and template
  // instantiation use this, so the whole of them exists before any creation hook runs.
  class HookDeferral {
   public:
    explicit HookDeferral(World& w) : world(w) { ++world.deferDepth; }
    ~HookDeferral() { world.EndDeferral(); }
    HookDeferral(const HookDeferral&) = delete;

   private:
    World& world;
  };

  // --- scenes ---
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Replaces every object that does not survive, then builds the scene. Called during a frame it
  // takes effect at that frame's end. An unknown name logs an error and changes nothing.
  bool LoadScene(const std::string& name);
  const std::string& ActiveScene() const { return activeScene; }
  // Called before the objects of the old scene go (the store syncs its file here).
  void AddSceneLoadListener(std::function<void(const std::string&)> listener);

  // --- the frame ---
  void Frame(float realDelta);
  // Manual clock: runs frames of frameDelta real seconds until `seconds` have passed.
  void AdvanceRealTime(double seconds, float frameDelta = 1.0f / 60.0f);
  void AdvanceFrames(int frames, float frameDelta = 1.0f / 60.0f);
  bool InFrame() const { return inFrame; }
  // The physics world's step, run for each fixed step after every OnPhysicsStep.
  void SetPhysicsStepper(std::function<void(float)> stepper) { physicsStepper = std::move(stepper); }
  int AddFrameHook(FrameStage stage, std::function<void()> hook);
  void RemoveFrameHook(int id);

  // --- platform services, one per type ---
  template <class T>
  void SetService(std::shared_ptr<T> service) {
    services[std::type_index(typeid(T))] = std::move(service);
  }
  template <class T>
  T* GetService() const {
    auto it = services.find(std::type_index(typeid(T)));
    return it == services.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Called when the game quits (the store syncs its file here).
  void AddQuitListener(std::function<void()> listener) { quitListeners.push_back(std::move(listener)); }
  void NotifyQuit();
  void RequestQuit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }

 private:
  friend class SceneObject;
  friend class Component;
  void RegisterComponent(Component& c);
  void Sync(SceneObject& object);
  void SyncComponent(Component& c, bool shouldBeLive);
  void DestroyNow(SceneObject& object);
  void EndDeferral();
  void CompactComponents();
  // The live components that use a per-frame hook (Component::kFrameHook, ...), in creation
  // order; brought up to date when components came alive, went out or said a hook is unused.
  const std::vector<Component*>& Hooked(unsigned char hook);
  void BuildScene(const std::string& name);
  void RunHooks(FrameStage stage);

  std::vector<std::shared_ptr<SceneObject>> roots;
  std::vector<Component*> components;  // every component, creation order; nulls until compacted
  std::vector<std::weak_ptr<SceneObject>> pendingDestroy;
  std::vector<std::weak_ptr<SceneObject>> deferredSync;
  int deferDepth = 0;
  bool componentsDirty = false;
  std::vector<Component*> notStarted;  // came alive and their OnStart has not run, in that order
  std::vector<Component*> physicsHooked, frameHooked, lateFrameHooked;
  bool hookListsStale = true;
  bool inFrame = false;
  bool quitRequested = false;
  std::map<std::string, SceneBuilder, std::less<>> scenes;
  std::string activeScene;
  std::string pendingScene;
  std::vector<std::function<void(const std::string&)>> sceneLoadListeners;
  std::vector<std::function<void()>> quitListeners;
  std::function<void(float)> physicsStepper;
  struct Hook {
    int id;
    FrameStage stage;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks;
  int nextHookId = 1;
  std::map<std::type_index, std::shared_ptr<void>> services;
};

template <class T>
T* World::FindComponent(bool includeInactive) const {
  for (auto& r : roots)
    if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& r : roots)
    if (includeInactive || r->ActiveInHierarchy()) r->AppendComponentsInChildren(out, includeInactive);
  return out;
}

}  // namespace rr
