// The Bullet mirror of the scene's bodies and colliders and the fixed step. What it keeps per body
// and collider is in PhysicsEntries.h; contact reporting is PhysicsContacts, joints PhysicsJoints.
//
// How scene objects map onto Bullet:
// - a RigidBody is one btRigidBody whose compound shape holds the solid colliders of its object
//   and of the children that have no rigid body of their own; its origin is the centre of mass;
// - a trigger under a rigid body is a separate kinematic object without contact response that
//   follows its collider's transform, so one body can carry solid and trigger boxes at once;
// - a collider with no rigid body above it is a static object of its own.
// A broadphase filter keeps out the pairs that never matter (static with static, a body with its
// own parts). Changes the game makes to components and transforms are picked up by Sync, which
// runs before every step and every query, so nothing has to be called after a change.
//
// Sync runs several times a step (the step, ray casts, vehicles asking for their body), so it
// redoes only what may have changed. A collider keeps its world pose with the transform stamp it
// was worked out at (Transform's world version), and its body with the ancestry and the set of
// bodies it was looked up in. A body keeps the layout of its compound shape with stamps relative
// to the body, so a truck that moves does not rebuild its shape, and its pose with the stamp of
// its last write-back. Static objects sleep, as Bullet's own static bodies do, so a step does not
// recompute their broadphase boxes: Sync does when it moves one. Ray casts refresh the boxes of
// the other objects that moved since the step, not of every object.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsContacts.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/PhysicsJoints.h"
#include "platform/physics/RigidBody.h"

namespace rr {

using physics::BodyEntry;
using physics::ChainLink;
using physics::ChildSig;
using physics::ColliderEntry;
using physics::Kind;
using physics::Proxy;
using physics::SolidKey;

namespace {

bool PairAllowed(Kind a, Kind b) {
  auto bit = [](Kind k) { return 1u << static_cast<unsigned>(k); };
  auto mask = [&](Kind k) -> unsigned {
    switch (k) {
      case Kind::Dynamic:
        return ~0u;
      case Kind::Kinematic:
        return bit(Kind::Dynamic) | bit(Kind::Kinematic) | bit(Kind::StaticTrigger) | bit(Kind::AttachedTrigger);
      case Kind::StaticSolid:
        return bit(Kind::Dynamic) | bit(Kind::AttachedTrigger);
      case Kind::StaticTrigger:
        return bit(Kind::Dynamic) | bit(Kind::Kinematic) | bit(Kind::AttachedTrigger);
      case Kind::AttachedTrigger:
        return ~0u;  // a truck's sensor box meets anything but its own truck (see Filter)
    }
    return 0u;
  };
  return (mask(a) & bit(b)) && (mask(b) & bit(a));
}

constexpr float kPoseEpsilon = 1e-4f;
constexpr float kRayLength = 1e5f;

Vec3 HalfExtents(const BoxCollider& c) {
  Vec3 h = glm::abs(c.size * c.Object().transform.LossyScale()) * 0.5f;
  return glm::max(h, Vec3(0.005f));
}

std::unique_ptr<btBoxShape> MakeBox(const Vec3& half) {
  auto s = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps the margin inside a box; a thin box needs a thinner one.
  s->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
  return s;
}

// World pose of a collider's box centre.
void ColliderPose(const BoxCollider& c, Vec3& position, Quat& rotation) {
  const Transform& t = c.Object().transform;
  position = t.TransformPoint(c.center);
  rotation = t.Rotation();
}

// World pose of a body's centre of mass.
void BodyFrame(const RigidBody& rb, Vec3& position, Quat& rotation) {
  const Transform& t = rb.Object().transform;
  position = t.TransformPoint(rb.centerOfMass);
  rotation = t.Rotation();
}

bool SamePose(const Vec3& p0, const Quat& q0, const Vec3& p1, const Quat& q1) {
  return glm::all(glm::lessThan(glm::abs(p0 - p1), Vec3(kPoseEpsilon))) && std::fabs(glm::dot(q0, q1)) > 1.0f - 1e-7f;
}

bool IsUnder(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->Parent())
    if (o == root) return true;
  return false;
}

int Depth(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++d;
  return d;
}

// The newest transform stamp from `o` up to, not including, `top` (which is `o` or above it).
uint64_t VersionBelow(const SceneObject* o, const SceneObject* top) {
  uint64_t v = 0;
  for (; o && o != top; o = o->Parent()) v = std::max(v, o->transform.Version());
  return v;
}

// Whether every object above `o` scales all axes alike. Then a child's pose relative to `o`
// does not change as `o` turns; a non-uniform scale above would shear it.
bool UniformScaleAbove(const SceneObject& o) {
  for (const SceneObject* p = o.Parent(); p; p = p->Parent()) {
    const Vec3& s = p->transform.LocalScale();
    if (s.x != s.y || s.y != s.z) return false;
  }
  return true;
}

struct Filter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* a = static_cast<Proxy*>(o0->getUserPointer());
    auto* b = static_cast<Proxy*>(o1->getUserPointer());
    if (!a || !b) return true;
    if (a->owner && a->owner == b->owner) return false;
    return PairAllowed(a->kind, b->kind);
  }
};

// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, about 4 MiB made
// up front and written through; a level keeps a handful at once. Pairs beyond the pools are
// allocated one by one instead.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 128;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
  return info;
}

}  // namespace

struct PhysicsWorld::Impl {
  World& world;
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  Filter filter;

  std::unordered_map<RigidBody*, std::unique_ptr<BodyEntry>> bodies;
  std::unordered_map<BoxCollider*, std::unique_ptr<ColliderEntry>> colliders;
  // Registration order, so syncing and contact reports do not depend on pointer values.
  std::vector<BodyEntry*> bodyOrder;
  std::vector<ColliderEntry*> colliderOrder;
  PhysicsJoints joints{dynamics};
  PhysicsContacts contacts;
  // Renewed whenever a body joins or leaves: every collider then looks up its body again.
  uint64_t bodiesStamp = 1;
  // Objects whose pose changed since Bullet last worked out their broadphase boxes (which it does
  // for all of them at the start of a step): ray casts refresh these first.
  std::vector<btCollisionObject*> movedSinceStep;
  std::vector<BodyEntry*> writeOrder;

  explicit Impl(World& w) : world(w) {
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    // Only active objects get new broadphase boxes each step (see Sync for the static ones).
    dynamics.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    for (auto& [c, e] : colliders)
      if (e->object) dynamics.removeCollisionObject(e->object.get());
    for (auto& [rb, e] : bodies) {
      if (e->inWorld) dynamics.removeRigidBody(e->body.get());
      rb->native = nullptr;
    }
  }

  BodyEntry* OwnerOf(BoxCollider& c) {
    for (SceneObject* o = &c.Object(); o; o = o->Parent())
      if (auto* rb = o->GetComponent<RigidBody>()) {
        auto it = bodies.find(rb);
        if (it != bodies.end()) return it->second.get();
      }
    return nullptr;
  }

  // The collider's body, looked up again only when its ancestry or the set of bodies changed.
  // Also returns the collider's world stamp, read on the same walk up. A body joins or leaves
  // through Register/Unregister (the stamp), and only a change of a world stamp can mean a
  // reparent, so an unmoved collider skips comparing its ancestry.
  BodyEntry* CachedOwner(ColliderEntry& e, uint64_t& worldVersion) {
    const SceneObject* self = &e.collider->Object();
    uint64_t v = 0;
    for (const SceneObject* o = self; o; o = o->Parent()) v = std::max(v, o->transform.Version());
    worldVersion = v;
    if (e.bodiesStamp != bodiesStamp) return LookUpOwner(e, v);
    if (v == e.chainVersion) return e.body;
    // Moved, or moved elsewhere in the tree.
    size_t n = 0;
    for (const SceneObject* o = self; o; o = o->Parent(), ++n)
      if (n >= e.chain.size() || !(e.chain[n] == ChainLink{o, o->Components().size()})) return LookUpOwner(e, v);
    if (n != e.chain.size()) return LookUpOwner(e, v);
    e.chainVersion = v;
    return e.body;
  }

  BodyEntry* LookUpOwner(ColliderEntry& e, uint64_t worldVersion) {
    e.chain.clear();
    for (const SceneObject* o = &e.collider->Object(); o; o = o->Parent())
      e.chain.push_back({o, o->Components().size()});
    e.body = OwnerOf(*e.collider);
    e.bodiesStamp = bodiesStamp;
    e.chainVersion = worldVersion;
    return e.body;
  }

  // Refreshes the cached world pose and half extents; true when they were worked out anew.
  static bool UpdatePose(ColliderEntry& e, uint64_t worldVersion) {
    const BoxCollider& c = *e.collider;
    if (worldVersion == e.poseVersion && c.center == e.poseCenter && c.size == e.poseSize) return false;
    ColliderPose(c, e.position, e.rotation);
    e.half = HalfExtents(c);
    e.poseVersion = worldVersion;
    e.poseCenter = c.center;
    e.poseSize = c.size;
    return true;
  }

  // `o` moved outside a step: ray casts refresh its box first. A static object gets it at once,
  // since the step leaves sleeping objects alone.
  void Moved(btCollisionObject* o) {
    if (o->isStaticObject()) {
      dynamics.updateSingleAabb(o);
      return;
    }
    if (std::find(movedSinceStep.begin(), movedSinceStep.end(), o) == movedSinceStep.end()) movedSinceStep.push_back(o);
  }

  void ForgetMoved(const btCollisionObject* o) {
    movedSinceStep.erase(std::remove(movedSinceStep.begin(), movedSinceStep.end(), o), movedSinceStep.end());
  }

  void RemoveColliderObject(ColliderEntry& e) {
    if (!e.object) return;
    ForgetMoved(e.object.get());
    dynamics.removeCollisionObject(e.object.get());
    e.object.reset();
    e.shape.reset();
  }

  void RemoveBody(BodyEntry& e) {
    joints.Detach(e.rb);
    if (e.body) ForgetMoved(e.body.get());
    if (e.inWorld) dynamics.removeRigidBody(e.body.get());
    e.inWorld = false;
  }

  // Places every collider, rebuilds what changed and moves Bullet objects to their transforms.
  void Sync() {
    for (BodyEntry* b : bodyOrder) b->solids.clear();
    for (ColliderEntry* ep : colliderOrder) {
      ColliderEntry& e = *ep;
      BoxCollider* c = e.collider;
      if (!c->enabled) {
        // Out of the world; its contacts start afresh when it comes back.
        if (e.object || e.owner) contacts.Forget(c);
        RemoveColliderObject(e);
        e.owner = nullptr;
        continue;
      }
      uint64_t worldVersion = 0;
      BodyEntry* owner = CachedOwner(e, worldVersion);
      if (owner && !c->isTrigger) {
        // A compound child of its body.
        RemoveColliderObject(e);
        e.owner = owner;
        owner->solids.push_back(&e);
        continue;
      }
      // An object of its own: static, or a trigger riding on a body.
      const Kind kind = owner ? Kind::AttachedTrigger : (c->isTrigger ? Kind::StaticTrigger : Kind::StaticSolid);
      const bool moved = UpdatePose(e, worldVersion);
      const bool rebuild = !e.object || e.proxy.kind != kind || e.owner != owner ||
                           (moved && glm::any(glm::greaterThan(glm::abs(e.half - e.halfExtents), Vec3(1e-5f))));
      if (rebuild) {
        RemoveColliderObject(e);
        e.shape = MakeBox(e.half);
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.shape.get());
        e.proxy = Proxy{kind, owner, c, {}};
        e.object->setUserPointer(&e.proxy);
        int flags = e.object->getCollisionFlags();
        if (kind == Kind::AttachedTrigger) {
          flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
          e.object->setActivationState(DISABLE_DEACTIVATION);
        } else {
          flags |= btCollisionObject::CF_STATIC_OBJECT;
          if (kind == Kind::StaticTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
          e.object->setActivationState(ISLAND_SLEEPING);
        }
        e.object->setCollisionFlags(flags);
        e.object->setFriction(c->friction);
        e.object->setWorldTransform(ToBt(e.position, e.rotation));
        dynamics.addCollisionObject(e.object.get());
        e.owner = owner;
        e.halfExtents = e.half;
      } else {
        // Unchanged since the pose was last compared: Bullet already has it.
        if (moved) {
          const btTransform& cur = e.object->getWorldTransform();
          if (!SamePose(ToVec3(cur.getOrigin()), ToQuat(cur.getRotation()), e.position, e.rotation)) {
            e.object->setWorldTransform(ToBt(e.position, e.rotation));
            Moved(e.object.get());
          }
        }
        if (e.object->getFriction() != c->friction) e.object->setFriction(c->friction);
      }
    }

    for (BodyEntry* b : bodyOrder) SyncBody(*b);

    joints.BuildPending([this](RigidBody* rb) -> BodyEntry* {
      auto it = bodies.find(rb);
      return it == bodies.end() ? nullptr : it->second.get();
    });
  }

  // Whether the compound layout of `e` may differ from `e.sig`: false only when every solid
  // collider, its centre and size, the transforms between it and the body, the body's scale and
  // centre of mass all read as they did when it was last checked.
  bool LayoutMayHaveChanged(BodyEntry& e, const Vec3& scale) {
    RigidBody& rb = *e.rb;
    const SceneObject* top = &rb.Object();
    e.scratchKeys.clear();
    for (ColliderEntry* ce : e.solids) {
      const BoxCollider& c = *ce->collider;
      e.scratchKeys.push_back({ce->collider, VersionBelow(&c.Object(), top), c.center, c.size});
    }
    const bool same = e.keysValid && e.keys == e.scratchKeys && scale == e.keyScale &&
                      rb.centerOfMass == e.keyCenterOfMass && UniformScaleAbove(*top);
    std::swap(e.keys, e.scratchKeys);
    e.keyScale = scale;
    e.keyCenterOfMass = rb.centerOfMass;
    e.keysValid = true;
    return !same;
  }

  void SyncBody(BodyEntry& e) {
    RigidBody& rb = *e.rb;
    const Transform& transform = rb.Object().transform;
    const uint64_t worldVersion = transform.WorldVersion();
    const Vec3 lossyScale = transform.LossyScale();
    Vec3 bodyPos{0.0f};
    Quat bodyRot{1, 0, 0, 0};
    bool haveFrame = false;
    auto frame = [&] {
      if (!haveFrame) BodyFrame(rb, bodyPos, bodyRot);
      haveFrame = true;
    };

    std::vector<ChildSig> sig;
    bool shapeChanged = !e.body;
    if (LayoutMayHaveChanged(e, lossyScale) || shapeChanged) {
      frame();
      const Quat inv = glm::inverse(bodyRot);
      sig.reserve(e.solids.size());
      for (ColliderEntry* ce : e.solids) {
        BoxCollider* c = ce->collider;
        Vec3 p;
        Quat q;
        ColliderPose(*c, p, q);
        sig.push_back({c, inv * (p - bodyPos), glm::normalize(inv * q), HalfExtents(*c)});
      }
      const Vec3 scaledCom = rb.centerOfMass * lossyScale;
      shapeChanged = shapeChanged || sig.size() != e.sig.size() || !std::equal(sig.begin(), sig.end(), e.sig.begin()) ||
                     glm::any(glm::greaterThan(glm::abs(scaledCom - e.com), Vec3(1e-5f)));
    }
    const bool flagsChanged = e.kinematic != rb.isKinematic || e.mass != rb.mass || e.gravity != rb.useGravity ||
                              e.freezeRotation != rb.freezeRotation;

    if (shapeChanged || flagsChanged || !e.inWorld) {
      const bool wasInWorld = e.inWorld;
      btVector3 v(0, 0, 0), w(0, 0, 0);
      if (e.body) {
        v = e.body->getLinearVelocity();
        w = e.body->getAngularVelocity();
      }
      if (e.inWorld) {
        dynamics.removeRigidBody(e.body.get());
        e.inWorld = false;
      }
      if (shapeChanged) {
        for (ColliderEntry* ce : e.solids) ForgetPairsIfMoved(ce->collider, e);
        e.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(sig.size()));
        e.shapes.clear();
        e.proxy.children.clear();
        for (const ChildSig& s : sig) {
          e.shapes.push_back(MakeBox(s.halfExtents));
          e.compound->addChildShape(ToBt(s.position, s.rotation), e.shapes.back().get());
          e.proxy.children.push_back(s.collider);
        }
        e.sig = std::move(sig);
        e.com = rb.centerOfMass * lossyScale;
      }
      const bool kinematic = rb.isKinematic;
      const float mass = kinematic ? 0.0f : std::max(rb.mass, 1e-3f);
      btVector3 inertia(0, 0, 0);
      if (!kinematic) {
        if (e.compound->getNumChildShapes() > 0)
          e.compound->calculateLocalInertia(mass, inertia);
        else
          inertia = btVector3(mass, mass, mass) * 0.1f;
      }
      if (!e.body) {
        frame();
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.compound.get(), inertia);
        e.body = std::make_unique<btRigidBody>(info);
        e.body->setUserPointer(&e.proxy);
        e.body->setWorldTransform(ToBt(bodyPos, bodyRot));
        e.body->setInterpolationWorldTransform(e.body->getWorldTransform());
        e.lastPosition = transform.Position();
        e.lastRotation = transform.Rotation();
      } else {
        e.body->setCollisionShape(e.compound.get());
        e.body->setMassProps(mass, inertia);
      }
      int flags = e.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
      if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      e.body->setCollisionFlags(flags);
      e.body->setActivationState(DISABLE_DEACTIVATION);
      e.body->setDamping(0, 0);
      e.body->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
      float friction = 0.0f;
      for (BoxCollider* c : e.proxy.children) friction += c->friction;
      e.body->setFriction(e.proxy.children.empty() ? 0.5f : friction / e.proxy.children.size());
      e.body->updateInertiaTensor();
      e.proxy.kind = kinematic ? Kind::Kinematic : Kind::Dynamic;
      e.proxy.owner = &e;
      dynamics.addRigidBody(e.body.get());
      e.inWorld = true;
      e.body->setGravity(rb.useGravity && !kinematic ? dynamics.getGravity() : btVector3(0, 0, 0));
      // A body entering the world, or switching to or from kinematic, starts at rest.
      if (!wasInWorld || kinematic != e.kinematic) v = w = btVector3(0, 0, 0);
      e.body->setLinearVelocity(v);
      e.body->setAngularVelocity(rb.freezeRotation ? btVector3(0, 0, 0) : w);
      e.kinematic = kinematic;
      e.mass = rb.mass;
      e.gravity = rb.useGravity;
      e.freezeRotation = rb.freezeRotation;
      rb.native = e.body.get();
    }

    // The transform reads as it did at the last write-back or sync: Bullet already has it.
    if (worldVersion != e.poseVersion || rb.centerOfMass != e.poseCenterOfMass) {
      frame();
      const Vec3 objPos = transform.Position();
      const Quat objRot = transform.Rotation();
      if (e.kinematic) {
        // Only the world transform: Bullet derives the kinematic velocity from the motion, so a
        // moving kinematic body pushes what it meets.
        e.body->setWorldTransform(ToBt(bodyPos, bodyRot));
        Moved(e.body.get());
      } else if (!SamePose(objPos, objRot, e.lastPosition, e.lastRotation)) {
        // The game moved the object: the body jumps there.
        e.body->setWorldTransform(ToBt(bodyPos, bodyRot));
        e.body->setInterpolationWorldTransform(e.body->getWorldTransform());
        Moved(e.body.get());
      }
      e.lastPosition = objPos;
      e.lastRotation = objRot;
      e.poseVersion = worldVersion;
      e.poseCenterOfMass = rb.centerOfMass;
    }
    e.depth = Depth(rb.Object());
  }

  // A collider that changes body (or re-enters one) starts its contacts afresh.
  void ForgetPairsIfMoved(BoxCollider* c, BodyEntry& e) {
    if (std::find(e.proxy.children.begin(), e.proxy.children.end(), c) == e.proxy.children.end()) contacts.Forget(c);
  }

  void Step(float dt) {
    Sync();
    for (BodyEntry* ep : bodyOrder) {
      BodyEntry& e = *ep;
      RigidBody* rb = e.rb;
      if (!e.inWorld || e.kinematic) continue;
      e.body->setGravity(rb->useGravity ? dynamics.getGravity() : btVector3(0, 0, 0));
      const float lin = std::max(0.0f, 1.0f - rb->drag * dt);
      const float ang = std::max(0.0f, 1.0f - rb->angularDrag * dt);
      e.body->setLinearVelocity(e.body->getLinearVelocity() * lin);
      e.body->setAngularVelocity(e.body->getAngularVelocity() * ang);
      e.preStepVelocity = ToVec3(e.body->getLinearVelocity());
    }
    dynamics.stepSimulation(dt, 0, dt);
    // The step refreshed every broadphase box, then moved the dynamic bodies (see WriteBack).
    movedSinceStep.clear();
    WriteBack();
    contacts.AfterStep(dispatcher);
  }

  void WriteBack() {
    std::vector<BodyEntry*>& order = writeOrder;
    order.clear();
    for (BodyEntry* e : bodyOrder)
      if (e->inWorld && !e->kinematic) order.push_back(e);
    // Parents first: a child's local pose is worked out against its parent's new pose, and its
    // stamp below is read after its parent's has changed.
    std::stable_sort(order.begin(), order.end(), [](BodyEntry* a, BodyEntry* b) { return a->depth < b->depth; });
    for (BodyEntry* e : order) {
      Transform& t = e->rb->Object().transform;
      const btTransform& bt = e->body->getWorldTransform();
      const Quat rot = glm::normalize(ToQuat(bt.getRotation()));
      const Vec3 pos = ToVec3(bt.getOrigin()) - rot * e->com;
      t.SetPositionAndRotation(pos, rot);
      e->lastPosition = t.Position();
      e->lastRotation = t.Rotation();
      e->poseVersion = t.WorldVersion();
      e->poseCenterOfMass = e->rb->centerOfMass;
      movedSinceStep.push_back(e->body.get());
    }
  }
};

PhysicsWorld::PhysicsWorld(World& world) : impl(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Install(World& world) {
  if (auto* existing = world.GetService<PhysicsWorld>()) return *existing;
  auto physics = std::make_shared<PhysicsWorld>(world);
  PhysicsWorld* raw = physics.get();
  world.SetService<PhysicsWorld>(physics);
  // The world keeps its services until after its objects are gone, so the pointer outlives
  // every step.
  world.SetPhysicsStepper([raw](float dt) { raw->Step(dt); });
  return *raw;
}

PhysicsWorld* PhysicsWorld::Of(const World& world) { return world.GetService<PhysicsWorld>(); }

void PhysicsWorld::Step(float dt) {
  impl->dynamics.setGravity(ToBt(gravity));
  impl->Step(dt);
}

void PhysicsWorld::PickUpChanges() {
  impl->Sync();
  for (btCollisionObject* o : impl->movedSinceStep) impl->dynamics.updateSingleAabb(o);
  impl->movedSinceStep.clear();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                const RaycastOptions& options) {
  PickUpChanges();
  return RaycastInStep(origin, direction, maxDistance, options);
}

std::optional<RaycastHit> PhysicsWorld::RaycastInStep(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                      const RaycastOptions& options) {
  const float len = glm::length(direction);
  if (len <= 0.0f || !(maxDistance > 0.0f)) return std::nullopt;
  const Vec3 dir = direction / len;
  const float reach = std::min(maxDistance, kRayLength);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);

  // The broadphase finds the objects whose boxes the ray crosses; each box is then tested
  // exactly. (Bullet's own convex ray test loses precision on very large boxes such as a
  // level's ground.)
  struct Candidates : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
      objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
  } candidates;
  const btVector3 rayDir = (to - from).normalized();
  for (int i = 0; i < 3; ++i) {
    candidates.m_rayDirectionInverse[i] = rayDir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / rayDir[i];
    candidates.m_signs[i] = candidates.m_rayDirectionInverse[i] < 0.0f;
  }
  candidates.m_lambda_max = rayDir.dot(to - from);
  impl->dynamics.getBroadphase()->rayTest(from, to, candidates);

  std::optional<RaycastHit> best;
  auto testBox = [&](BoxCollider* c, const btTransform& pose, const btVector3& half) {
    if (!c || (c->isTrigger && !options.hitTriggers)) return;
    if (options.ignore && IsUnder(&c->Object(), options.ignore)) return;
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 o = basis.transpose() * (from - pose.getOrigin());
    const btVector3 d = basis.transpose() * ToBt(dir);
    float enter = -1e30f, exit = 1e30f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(d[i]) < 1e-12f) {
        if (std::fabs(o[i]) > half[i]) return;
        continue;
      }
      float t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
      if (t0 > t1) std::swap(t0, t1);
      if (t0 > enter) {
        enter = t0;
        axis = i;
      }
      exit = std::min(exit, t1);
    }
    // A ray that starts inside a box does not hit it.
    if (axis < 0 || enter > exit || enter < 0.0f || enter > reach) return;
    if (best && enter >= best->distance) return;
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    RaycastHit hit;
    hit.collider = c;
    hit.object = &c->Object();
    hit.distance = enter;
    hit.point = origin + dir * enter;
    hit.normal = ToVec3(basis * n);
    best = hit;
  };
  for (const btCollisionObject* o : candidates.objects) {
    auto* proxy = static_cast<Proxy*>(o->getUserPointer());
    if (!proxy) continue;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        auto* box = static_cast<const btBoxShape*>(compound->getChildShape(i));
        testBox(proxy->ColliderFor(i), o->getWorldTransform() * compound->getChildTransform(i),
                box->getHalfExtentsWithMargin());
      }
    } else if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      testBox(proxy->single, o->getWorldTransform(), static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
    }
  }
  return best;
}

std::optional<WorldBounds> PhysicsWorld::Bounds(const SceneObject& object) const {
  std::optional<WorldBounds> out;
  for (const ColliderEntry* e : impl->colliderOrder) {
    BoxCollider* c = e->collider;
    if (!c->enabled || c->isTrigger || !IsUnder(&c->Object(), &object)) continue;
    const Vec3 half = HalfExtents(*c);
    Vec3 p;
    Quat q;
    ColliderPose(*c, p, q);
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
      const Vec3 w = p + q * corner;
      if (!out) out = WorldBounds{w, w};
      out->min = glm::min(out->min, w);
      out->max = glm::max(out->max, w);
    }
  }
  return out;
}

int PhysicsWorld::CollisionObjectCount() {
  impl->Sync();
  return impl->dynamics.getNumCollisionObjects();
}

btRigidBody* PhysicsWorld::NativeBody(RigidBody& body) {
  auto it = impl->bodies.find(&body);
  if (it == impl->bodies.end()) return nullptr;
  impl->Sync();
  return it->second->inWorld ? it->second->body.get() : nullptr;
}

btDiscreteDynamicsWorld& PhysicsWorld::NativeWorld() { return impl->dynamics; }

int PhysicsWorld::Connect(RigidBody& a, const Vec3& anchorA, RigidBody& b, const Vec3& anchorB) {
  return impl->joints.Connect(a, anchorA, b, anchorB);
}

void PhysicsWorld::Disconnect(int jointId) {
  impl->joints.Disconnect(jointId);
}

bool PhysicsWorld::IsJointActive(int jointId) const {
  return impl->joints.IsActive(jointId);
}

void PhysicsWorld::Register(RigidBody& body) {
  if (impl->bodies.count(&body)) return;
  auto e = std::make_unique<BodyEntry>();
  e->rb = &body;
  impl->bodyOrder.push_back(e.get());
  impl->bodies.emplace(&body, std::move(e));
  ++impl->bodiesStamp;
}

void PhysicsWorld::Unregister(RigidBody& body) {
  auto it = impl->bodies.find(&body);
  if (it == impl->bodies.end()) return;
  impl->RemoveBody(*it->second);
  for (BoxCollider* c : it->second->proxy.children) impl->contacts.Forget(c);
  // Its colliders and triggers fall back to the next body up, or become static, at the next sync.
  for (auto& [c, ce] : impl->colliders)
    if (ce->owner == it->second.get()) {
      impl->RemoveColliderObject(*ce);
      impl->contacts.Forget(c);
      ce->owner = nullptr;
    }
  body.native = nullptr;
  auto& order = impl->bodyOrder;
  order.erase(std::remove(order.begin(), order.end(), it->second.get()), order.end());
  impl->bodies.erase(it);
  ++impl->bodiesStamp;
}

void PhysicsWorld::Register(BoxCollider& collider) {
  if (impl->colliders.count(&collider)) return;
  auto e = std::make_unique<ColliderEntry>();
  e->collider = &collider;
  impl->colliderOrder.push_back(e.get());
  impl->colliders.emplace(&collider, std::move(e));
}

void PhysicsWorld::Unregister(BoxCollider& collider) {
  auto it = impl->colliders.find(&collider);
  if (it == impl->colliders.end()) return;
  impl->RemoveColliderObject(*it->second);
  impl->contacts.Forget(&collider);
  // A compound child leaves its body's shape at the next sync; until then no query sees it.
  if (BodyEntry* owner = it->second->owner) {
    auto& kids = owner->proxy.children;
    std::replace(kids.begin(), kids.end(), &collider, static_cast<BoxCollider*>(nullptr));
    // A new collider may come at this address: the layout is checked in full next time.
    owner->keysValid = false;
  }
  auto& order = impl->colliderOrder;
  order.erase(std::remove(order.begin(), order.end(), it->second.get()), order.end());
  impl->colliders.erase(it);
}

}  // namespace rr
