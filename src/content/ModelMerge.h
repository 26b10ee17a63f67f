// Many copies of a model as a few primitives: each copy's triangles moved to where it stands and
// appended, one primitive per surface, so a hundred roadside bushes are one draw.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Model.h"

namespace rr {

class ModelMerge {
 public:
  // Every drawn node of `model` (not its Collider or empty nodes) at each of `placements`, one
  // primitive per surface, in the placements' frame.
  static std::vector<std::shared_ptr<const ModelPrimitive>> Merge(const Model& model, const std::vector<Mat4>& placements);
};

}  // namespace rr
