// Puts a model's parts on a truck's, trailer's or cargo item's objects: each node an object of its
// own with the node's name and local transform, each of its primitives a MeshRenderer. The game's
// moving parts stay the game's objects: a wheel node's parts go under the object the car controller
// (or the trailer) turns and springs, so wheels spin, steer and show the suspension's travel as the
// boxes did; the colliders stay the truck file's, and Collider and empty marker nodes are not built.
#pragma once

#include <string_view>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"

namespace rr {

class SceneObject;

class ModelLook {
 public:
  // Every root node of `model` under `parent`, but `Wheel_<i>` whose parts go under wheels[i].
  // The model must fit the wheels (Fits).
  static void Build(const Model& model, SceneObject& parent, const std::vector<SceneObject*>& wheels, bool castShadow);
  // No wheel node of the model is past `wheels`.
  static bool Fits(const Model& model, size_t wheels);
  // The node of `model` and its children as one object under `parent`.
  static SceneObject& AddNode(const Model& model, int node, SceneObject& parent, bool castShadow);
  // How a surface of a model takes the light.
  static Material SurfaceMaterial(const ModelPrimitive& p);
  // Wheel index of a "Wheel_<i>" name, or -1.
  static int WheelIndex(std::string_view name);
};

}  // namespace rr
