/*
 * Bakes every placement of every drawn node into at most four primitives, one per surface.
 * Vertices are moved by the placement times the node's matrix in the model, appended to the
 * surface's primitive, and their indices shifted to match.
 */
#include "content/ModelMerge.h"

#include <array>

namespace rr {

std::vector<std::shared_ptr<const ModelPrimitive>> ModelMerge::Merge(const Model& model, const std::vector<Mat4>& placements) {
  std::array<std::shared_ptr<ModelPrimitive>, 4> bySurface;
  for (size_t n = 0; n < model.nodes.size(); ++n) {
    const ModelNode& node = model.nodes[n];
    if (node.primitives.empty() || node.name.starts_with("Collider")) continue;
    const Mat4 local = model.ModelMatrix(static_cast<int>(n));
    for (const auto& p : node.primitives) {
      auto& out = bySurface[static_cast<size_t>(p->surface)];
      if (!out) {
        out = std::make_shared<ModelPrimitive>();
        out->surface = p->surface;
      }
      for (const Mat4& at : placements) {
        const Mat4 m = at * local;
        // The inverse transpose keeps normals square to the surface under uneven scale; it needs a
        // matrix that can be inverted, so no scale may be zero.
        const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(m)));
        // Taken before this copy's vertices are appended: after two copies of 24 vertices it is
        // 48, so index 5 becomes 53.
        const auto base = static_cast<uint32_t>(out->positions.size());
        for (size_t v = 0; v < p->positions.size(); ++v) {
          const Vec3 pos = Vec3(m * Vec4(p->positions[v], 1.0f));
          // The first vertex starts the bounds, so the origin is not drawn into them.
          if (out->positions.empty()) out->boundsMin = out->boundsMax = pos;
          out->boundsMin = glm::min(out->boundsMin, pos);
          out->boundsMax = glm::max(out->boundsMax, pos);
          out->positions.push_back(pos);
          out->normals.push_back(glm::normalize(turn * p->normals[v]));
          out->colors.push_back(p->colors[v]);
        }
        for (uint32_t i : p->indices) out->indices.push_back(base + i);
      }
    }
  }
  std::vector<std::shared_ptr<const ModelPrimitive>> merged;
  for (auto& p : bySurface)
    if (p && !p->indices.empty()) merged.push_back(std::move(p));
  return merged;
}

}  // namespace rr
