/*
 * Looks up a model's nodes by a linear scan, where the first of several equal names wins, and
 * places them by chaining local transforms up the parent indices.
 */
#include "platform/render/Model.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rr {

Mat4 ModelNode::LocalMatrix() const {
  return glm::scale(glm::translate(Mat4(1.0f), translation) * glm::mat4_cast(rotation), scale);
}

int Model::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

const ModelNode* Model::Find(std::string_view name) const {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &nodes[static_cast<size_t>(i)];
}

Mat4 Model::ModelMatrix(int node) const {
  Mat4 m(1.0f);
  // Parents come first, and the walk is bounded by the node count even for a malformed tree.
  for (size_t steps = 0; node >= 0 && static_cast<size_t>(node) < nodes.size() && steps <= nodes.size(); ++steps) {
    // The parent goes on the left, so a vertex passes through the node's own transform first. A
    // parent of -1 ends the walk, and an index out of range gives the identity.
    m = nodes[static_cast<size_t>(node)].LocalMatrix() * m;
    node = nodes[static_cast<size_t>(node)].parent;
  }
  return m;
}

size_t Model::Triangles() const {
  size_t n = 0;
  for (const ModelNode& node : nodes)
    for (const auto& p : node.primitives) n += p->Triangles();
  return n;
}

}  // namespace rr
