// Contact reporting of the physics world: after each step, the collider pairs Bullet keeps points
// for are compared with the pairs already touching, and each pair that starts touching is
// reported once to the components of both sides (OnTriggerEntered / OnCollided).
#pragma once

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

class btCollisionDispatcher;

namespace rr {

class BoxCollider;
class SceneObject;

class PhysicsContacts {
 public:
  // Reports the pairs that started touching in the step just taken.
  void AfterStep(btCollisionDispatcher& dispatcher) { Dispatch(Collect(dispatcher)); }
  // Forgets every pair of `c` (it left the world or changed body): touching again reports again.
  void Forget(const BoxCollider* c);

 private:
  struct Event {
    std::weak_ptr<SceneObject> objects[2];  // the colliders' objects
    std::weak_ptr<SceneObject> bodies[2];   // their rigid bodies' objects, when different
    bool trigger;
    Vec3 point, normalOnB;
    float relativeSpeed;
  };
  std::vector<Event> Collect(btCollisionDispatcher& dispatcher);
  static void Deliver(SceneObject& recipient, SceneObject& other, const Event& ev, int side);
  static void Dispatch(const std::vector<Event>& events);

  std::set<std::pair<BoxCollider*, BoxCollider*>> touching;
};

}  // namespace rr
