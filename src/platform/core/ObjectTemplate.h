// A stored recipe for a tree of scene objects (a level, a truck, a page or a tile), instantiated
// into the world as many times as asked. The recipe builds the tree under a root it is given; the
// hooks of the new objects run only once the whole tree exists.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace rr {

class SceneObject;
class World;

class ObjectTemplate {
 public:
  using Recipe = std::function<void(SceneObject& root)>;

  ObjectTemplate() = default;
  ObjectTemplate(std::string name, Recipe recipe, Vec3 position = Vec3(0.0f), Quat rotation = Quat(1, 0, 0, 0))
      : name(std::move(name)), position(position), rotation(rotation), recipe(std::move(recipe)) {}

  const std::string& Name() const { return name; }
  bool IsEmpty() const { return !recipe; }

  // At the template's stored pose.
  SceneObject& Instantiate(World& world, SceneObject* parent = nullptr) const;
  SceneObject& Instantiate(World& world, const Vec3& at, const Quat& facing, SceneObject* parent = nullptr) const;

  std::string name;
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

 private:
  Recipe recipe;
};

}  // namespace rr
