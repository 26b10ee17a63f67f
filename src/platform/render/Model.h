// A model as the game holds it once read from its file: named nodes with their local transforms
// and, per node, its meshes, one per surface. Plain CPU data: the content layer reads it, the scene
// places its parts on objects and the desktop uploads each primitive once when it first draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace rr {

// How a surface reflects; its colour is always in the vertices.
enum class ModelSurface { Paint, Metal, Glass, Lamp };

// One drawable piece: triangles of one surface. Colours are display values (as the content files'
// hex colours), converted from the file's linear ones when it is read.
struct ModelPrimitive {
  ModelSurface surface = ModelSurface::Paint;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec4> colors;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
  Vec3 boundsMin{0.0f}, boundsMax{0.0f};  // of the positions, in the node's frame

  size_t Triangles() const { return indices.size() / 3; }
};

struct ModelNode {
  std::string name;
  int parent = -1;  // index into Model::nodes, -1 for a root
  Vec3 translation{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
  std::vector<std::shared_ptr<const ModelPrimitive>> primitives;  // none for an empty node

  Mat4 LocalMatrix() const;
};

struct Model {
  std::string file;  // as it was asked for ("content/models/truck_1.glb")
  std::vector<ModelNode> nodes;  // parents before their children

  // The node of that name, or null.
  const ModelNode* Find(std::string_view name) const;
  int IndexOf(std::string_view name) const;
  // The node's transform into the model's frame (its parents' applied).
  Mat4 ModelMatrix(int node) const;
  size_t Triangles() const;
};

}  // namespace rr
