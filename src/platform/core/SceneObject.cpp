/*
 * Keeps the tree of scene objects: active state, lookup by name or path, reparenting, components
 * and routines. A parent holds its children through shared pointers and the world holds the roots,
 * so a move takes the object out of one list and puts it into another. Changes that can affect
 * which components are live end in a call to the world, which runs their hooks.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/World.h"

namespace rr {

SceneObject::SceneObject(World& world, std::string name) : name(std::move(name)), transform(*this), world(world) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent)
    if (!o->activeSelf) return false;
  return !destroyed;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf == active || destroyed) return;
  activeSelf = active;
  world.Sync(*this);
}

SceneObject* SceneObject::Child(size_t index) const { return index < children.size() ? children[index].get() : nullptr; }

SceneObject* SceneObject::FindChild(std::string_view childName) const {
  for (auto& c : children)
    if (c->name == childName && !c->destroyed) return c.get();
  return nullptr;
}

// "A/B" looks for A among the children, then for B under it. The first A is the one searched, even
// if a later sibling of that name holds B. An empty path gives this object.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* o = this;
  while (o && !path.empty()) {
    const size_t slash = path.find('/');
    o = o->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(o);
}

SceneObject& SceneObject::CreateChild(std::string childName) { return world.CreateObject(std::move(childName), this); }

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
  if (newParent == parent || newParent == this) return;
  for (SceneObject* p = newParent; p; p = p->parent)
    if (p == this) return;  // would make a cycle
  // Read before the parent changes, since these getters go through the chain of parents.
  const Vec3 pos = transform.Position();
  const Quat rot = transform.Rotation();
  const Vec3 scale = transform.LossyScale();
  // Keeps the object alive between leaving the old list and entering the new one.
  auto self = shared_from_this();
  auto& from = parent ? parent->children : world.roots;
  from.erase(std::remove(from.begin(), from.end(), self), from.end());
  parent = newParent;
  (parent ? parent->children : world.roots).push_back(self);
  if (keepWorldPose) {
    transform.SetPosition(pos);
    transform.SetRotation(rot);
    const Vec3 ps = parent ? parent->transform.LossyScale() : Vec3(1.0f);
    // A world scale of 6 under a parent scaled by 2 becomes a local scale of 3.
    transform.SetLocalScale(scale / ps);
  }
  if (parent) survives = false;
  // Without keepWorldPose no setter has renewed the stamp, yet the world pose may differ under the
  // new parent.
  transform.MarkChanged();
  world.Sync(*this);
}

void SceneObject::AttachComponent(std::shared_ptr<Component> c) {
  // Set before registering, which reads the owner and may run hooks at once.
  c->owner = this;
  components.push_back(c);
  world.RegisterComponent(*c);
}

RoutineHandle SceneObject::StartRoutine(TimedRoutine routine) {
  if (!ActiveInHierarchy()) {
    world.log.Warning("routine not started: \"" + name + "\" is inactive");
    return {};
  }
  return world.routines.Start(*this, std::move(routine));
}

void SceneObject::StopAllRoutines() { world.routines.StopAll(*this); }

void SceneObject::SurviveSceneLoads() {
  if (parent) SetParent(nullptr, true);
  survives = true;
}

}  // namespace rr
