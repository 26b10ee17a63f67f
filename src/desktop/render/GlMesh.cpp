// Vertex buffer upload and drawing of a mesh.
#include "desktop/render/GlMesh.h"

#include "desktop/gl/GlApi.h"

#include <cstddef>

namespace rr {

// The ids are 0 until Upload has run, so a mesh never uploaded makes no GL call here; otherwise
// the GL context must still be current.
GlMesh::~GlMesh() {
  if (ibo) glDeleteBuffers(1, &ibo);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
}

// Call once per mesh, with the GL context current. The data is copied into GL buffers, so the
// caller may drop it afterwards.
void GlMesh::Upload(const MeshData& data) {
  glGenVertexArrays(1, &vao);
  // The vertex array is bound first because it records the index buffer binding and the attribute
  // layout made below.
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  // Must run while vbo is bound, since each attribute pointer captures the current array buffer.
  PointAttributes();
  glBindVertexArray(0);
  indexCount = static_cast<int>(data.indices.size());
}

void GlMesh::PointAttributes() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
}

// The null pointer means offset 0 in the index buffer recorded by the vertex array, which stays
// bound afterwards.
void GlMesh::Draw() const {
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace rr
