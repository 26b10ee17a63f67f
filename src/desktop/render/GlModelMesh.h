// One model primitive uploaded to the GPU: position, normal and vertex colour (the lit program's
// attributes 0, 1 and 3; the unit meshes leave 3 at its constant white).
#pragma once

#include "platform/render/Model.h"

namespace rr {

class GlModelMesh {
 public:
  GlModelMesh() = default;
  ~GlModelMesh();
  GlModelMesh(const GlModelMesh&) = delete;
  GlModelMesh& operator=(const GlModelMesh&) = delete;

  void Upload(const ModelPrimitive& primitive);
  void Draw() const;

 private:
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
};

}  // namespace rr
