/*
 * Turns Bullet's contact manifolds into one-time hook calls, in two passes. Collect reduces the
 * manifolds to one deepest point per collider pair, picks the pairs absent from `touching` and
 * replaces that set; only then does Dispatch run the hooks, so they never run while manifolds are
 * being read. Events hold weak pointers, as a hook may destroy objects that later events name.
 * `touching` holds raw pointers, so Forget has to be called before a collider goes away.
 */
#include "platform/physics/PhysicsContacts.h"

#include <map>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/RigidBody.h"

namespace rr {

using physics::BodyEntry;
using physics::Proxy;

namespace {
// A contact only starts when the shapes actually touch; once started it lasts while Bullet keeps
// any point of the pair, so resting contacts that hover around zero distance do not flicker.
constexpr float kTouchDistance = 0.002f;
}  // namespace

void PhysicsContacts::Forget(const BoxCollider* c) {
  for (auto it = touching.begin(); it != touching.end();)
    it = (it->first == c || it->second == c) ? touching.erase(it) : std::next(it);
}

std::vector<PhysicsContacts::Event> PhysicsContacts::Collect(btCollisionDispatcher& dispatcher) {
  struct Found {
    float minDistance = 1e9f;
    Vec3 point{0.0f}, normalOnB{0.0f};
    BodyEntry* owners[2]{};
  };
  std::map<std::pair<BoxCollider*, BoxCollider*>, Found> found;
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    auto* p0 = static_cast<Proxy*>(m->getBody0()->getUserPointer());
    auto* p1 = static_cast<Proxy*>(m->getBody1()->getUserPointer());
    if (!p0 || !p1) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // The index picks a child of a compound shape and is ignored for a single box; a child whose
      // collider has unregistered gives null.
      BoxCollider* c0 = p0->ColliderFor(pt.m_index0);
      BoxCollider* c1 = p1->ColliderFor(pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      Vec3 normal = ToVec3(pt.m_normalWorldOnB);
      BodyEntry* o0 = p0->owner;
      BodyEntry* o1 = p1->owner;
      // Ordering by address gives a pair one key whichever way round Bullet lists it. Bullet's
      // normal points from the second body to the first, so the swap flips it to keep it pointing
      // towards side 0.
      if (c1 < c0) {
        std::swap(c0, c1);
        std::swap(o0, o1);
        normal = -normal;
      }
      Found& f = found[{c0, c1}];
      if (pt.getDistance() < f.minDistance) {
        f.minDistance = pt.getDistance();
        f.point = ToVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        f.normalOnB = normal;
        f.owners[0] = o0;
        f.owners[1] = o1;
      }
    }
  }
  std::set<std::pair<BoxCollider*, BoxCollider*>> now;
  std::vector<Event> events;
  for (auto& [key, f] : found) {
    const bool was = touching.count(key) > 0;
    // With a gap of 0.01 a new pair is skipped, yet one already touching stays in `now`.
    if (!was && f.minDistance > kTouchDistance) continue;
    now.insert(key);
    if (was) continue;
    Event ev;
    BoxCollider* cs[2] = {key.first, key.second};
    Vec3 vel[2]{};
    for (int s = 0; s < 2; ++s) {
      ev.objects[s] = cs[s]->Object().weak_from_this();
      if (f.owners[s]) {
        // The solver has already changed the velocities, so the impact speed comes from those
        // saved before the step; a side without a body counts as zero.
        vel[s] = f.owners[s]->preStepVelocity;
        // `bodies` stays empty when the collider sits on the body's own object, which would
        // otherwise be told twice.
        SceneObject& bodyObject = f.owners[s]->rb->Object();
        if (&bodyObject != &cs[s]->Object()) ev.bodies[s] = bodyObject.weak_from_this();
      }
    }
    ev.trigger = cs[0]->isTrigger || cs[1]->isTrigger;
    ev.point = f.point;
    ev.normalOnB = f.normalOnB;
    ev.relativeSpeed = glm::length(vel[0] - vel[1]);
    events.push_back(std::move(ev));
  }
  touching = std::move(now);
  return events;
}

void PhysicsContacts::Deliver(SceneObject& recipient, SceneObject& other, const Event& ev, int side) {
  if (recipient.IsDestroyed() || !recipient.ActiveInHierarchy()) return;
  const auto comps = recipient.Components();  // a hook may add components
  for (auto& c : comps) {
    if (!c->IsLive()) continue;
    if (ev.trigger) {
      c->OnTriggerEntered(other);
    } else {
      Collision col;
      col.other = &other;
      col.point = ev.point;
      // The normal points towards the receiving side.
      col.normal = side == 0 ? ev.normalOnB : -ev.normalOnB;
      col.relativeSpeed = ev.relativeSpeed;
      c->OnCollided(col);
    }
  }
}

void PhysicsContacts::Dispatch(const std::vector<Event>& events) {
  for (const Event& ev : events) {
    for (int s = 0; s < 2; ++s) {
      auto self = ev.objects[s].lock();
      auto other = ev.objects[1 - s].lock();
      // Locked afresh for each side, since the hooks of side 0 may have changed what side 1 finds.
      if (!self || !other || other->IsDestroyed()) continue;
      Deliver(*self, *other, ev, s);
      if (auto body = ev.bodies[s].lock()) Deliver(*body, *other, ev, s);
    }
  }
}

}  // namespace rr
