// An object of a scene: name, tag, active flag, transform, children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace rr {

class World;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  // Objects are made by World::CreateObject or SceneObject::CreateChild.
  SceneObject(World& world, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  std::string name;
  // Exact, case-sensitive; "Untagged" by default.
  std::string tag = "Untagged";
  Transform transform;

  World& GetWorld() const { return world; }
  bool IsDestroyed() const { return destroyed; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Showing and hiding: hooks of this object and its children run as their effective state changes.
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  SceneObject* Parent() const { return parent; }
  size_t ChildCount() const { return children.size(); }
  // nullptr when out of range.
  SceneObject* Child(size_t index) const;
  // The first direct child with this name.
  SceneObject* FindChild(std::string_view childName) const;
  // A path of child names separated by '/', relative to this object ("Body/Wheel FL").
  SceneObject* Find(std::string_view path) const;
  const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children; }
  SceneObject& CreateChild(std::string childName);
  // Moves this object under `newParent` (nullptr: a root of the world). With keepWorldPose the
  // object stays where it is in the world; otherwise its local pose is kept.
  void SetParent(SceneObject* newParent, bool keepWorldPose = true);
  // This object and every descendant, depth first, parents before children.
  template <class F>
  void ForEachInTree(F&& f);

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The same into `out` (cleared first), so that a caller asking every frame reuses its list.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::shared_ptr<Component>>& Components() const { return components; }

  // Routines owned by this object end when it is deactivated or destroyed. An inactive object
  // cannot start one: the call logs a warning and returns an empty handle.
  RoutineHandle StartRoutine(TimedRoutine routine);
  void StopAllRoutines();

  // Keep this object (a root) when another scene loads.
  void SurviveSceneLoads();
  bool SurvivesSceneLoads() const { return survives; }

 private:
  friend class World;
  void AttachComponent(std::shared_ptr<Component> c);
  // GetComponentsInChildren's walk into one list, for an object already known to be active
  // (or with includeInactive).
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

  World& world;
  SceneObject* parent = nullptr;
  std::vector<std::shared_ptr<SceneObject>> children;
  std::vector<std::shared_ptr<Component>> components;
  bool activeSelf = true;
  bool destroyed = false;
  bool pendingDestroy = false;
  bool survives = false;
};

template <class F>
void SceneObject::ForEachInTree(F&& f) {
  f(*this);
  // Index loop: a visit may add children.
  for (size_t i = 0; i < children.size(); ++i) children[i]->ForEachInTree(f);
}

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from rr::Component");
  auto c = std::make_shared<T>(std::forward<Args>(args)...);
  T& ref = *c;
  AttachComponent(std::move(c));
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (auto& c : components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& ch : children) {
    if (!includeInactive && !ch->activeSelf) continue;
    if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  GetComponentsInChildren(out, includeInactive);
  return out;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  if (includeInactive || ActiveInHierarchy()) AppendComponentsInChildren(out, includeInactive);
}

template <class T>
void SceneObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  for (auto& c : components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
  for (auto& ch : children)
    if (includeInactive || ch->activeSelf) ch->AppendComponentsInChildren(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace rr
