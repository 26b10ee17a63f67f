// A mesh uploaded to the GPU: one vertex array with position, normal and uv.
#pragma once

#include "desktop/render/MeshBuilder.h"

namespace rr {

class GlMesh {
 public:
  GlMesh() = default;
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void Upload(const MeshData& data);
  void Draw() const;
  // Points the bound vertex array's attributes (0 position, 1 normal, 2 uv) at MeshVertex data in
  // the bound array buffer.
  static void PointAttributes();

 private:
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
};

}  // namespace rr
