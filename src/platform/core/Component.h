// Base of every piece of behaviour placed on a scene object. The engine calls the hooks below;
// each is an empty virtual, so a component overrides only what it needs and never calls the base.
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/core/TimedRoutine.h"

namespace rr {

class SceneObject;
class Transform;
class World;

// A contact that started this physics step, as the other party's side sees it.
struct Collision {
  SceneObject* other = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float relativeSpeed = 0.0f;
};

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& Object() const { return *owner; }
  Transform& GetTransform() const;
  World& GetWorld() const;
  bool IsDestroyed() const { return destroyed; }
  // Active in the hierarchy and its hooks delivered: the component takes part in frames.
  bool IsLive() const { return activated && !destroyed; }

  // Starts a routine owned by this component's object (see SceneObject::StartRoutine).
  RoutineHandle StartRoutine(TimedRoutine routine);

  // Once, when the object is first active in the hierarchy (after the whole template or scene it
  // came with exists).
  virtual void OnCreate() {}
  // Each time the object becomes active in the hierarchy, after OnCreate the first time.
  virtual void OnActivate() {}
  // Each time the object stops being active in the hierarchy, and before OnDestroy.
  virtual void OnDeactivate() {}
  // Once, at the start of the first frame in which the component is live.
  virtual void OnStart() {}
  // Every frame, after the physics steps of that frame.
  virtual void OnFrame() { Unused(kFrameHook); }
  // Every fixed physics step (0..n per frame, scaled time), before the physics world steps.
  virtual void OnPhysicsStep() { Unused(kPhysicsHook); }
  // Every frame after routines and tweens: cameras follow here.
  virtual void OnLateFrame() { Unused(kLateFrameHook); }
  // Once, when the object is destroyed, if OnCreate ran.
  virtual void OnDestroy() {}
  // A trigger contact started with `other` (either side may be the trigger).
  virtual void OnTriggerEntered(SceneObject& other) {}
  // A solid contact started.
  virtual void OnCollided(const Collision& collision) {}

 private:
  friend class SceneObject;
  friend class World;
  // The three per-frame hooks, as bits. A base hook that runs was not overridden (no override
  // calls the base): it says so once, and the world leaves the component out of that hook's
  // pass from then on, so a level's hundreds of props cost its passes nothing.
  static constexpr unsigned char kPhysicsHook = 1, kFrameHook = 2, kLateFrameHook = 4;
  void Unused(unsigned char hook);
  SceneObject* owner = nullptr;
  unsigned char unusedHooks = 0;
  bool created = false;
  bool activated = false;
  bool started = false;
  bool destroyed = false;
};

}  // namespace rr
