/*
 * Creates the root, places it in world space, then lets the recipe fill it in under a hook
 * deferral that ends as the function returns.
 */
#include "platform/core/ObjectTemplate.h"

#include "platform/core/World.h"

namespace rr {

SceneObject& ObjectTemplate::Instantiate(World& world, SceneObject* parent) const {
  return Instantiate(world, position, rotation, parent);
}

SceneObject& ObjectTemplate::Instantiate(World& world, const Vec3& at, const Quat& facing, SceneObject* parent) const {
  World::HookDeferral deferral(world);
  SceneObject& root = world.CreateObject(name, parent);
  root.transform.SetPosition(at);
  root.transform.SetRotation(facing);
  if (recipe) recipe(root);
  return root;
}

}  // namespace rr
