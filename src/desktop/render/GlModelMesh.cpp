/*
 * Packs the separate position, normal and colour arrays of a model primitive into one interleaved
 * vertex buffer and draws it by index. Upload fills the gaps in the source arrays, creates the GL
 * objects and keeps the index count that Draw relies on. The destructor frees those objects, so
 * Upload, Draw and destruction all need the GL context current.
 */
#include "desktop/render/GlModelMesh.h"

#include "desktop/gl/GlApi.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rr {

namespace {

// Colour takes four bytes instead of four floats, which makes a vertex 28 bytes instead of 40.
struct ModelVertex {
  Vec3 position;
  Vec3 normal;
  uint8_t color[4];
};

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

GlModelMesh::~GlModelMesh() {
  if (ibo) glDeleteBuffers(1, &ibo);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
}

void GlModelMesh::Upload(const ModelPrimitive& p) {
  std::vector<ModelVertex> vertices(p.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    // Positions set the vertex count; a vertex without a colour becomes opaque white, and one
    // without a normal points straight up.
    const Vec4 c = i < p.colors.size() ? p.colors[i] : Vec4(1.0f);
    vertices[i] = {p.positions[i], i < p.normals.size() ? p.normals[i] : Vec3(0.0f, 1.0f, 0.0f),
                   {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
  }
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ModelVertex)), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size() * sizeof(uint32_t)), p.indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), reinterpret_cast<void*>(offsetof(ModelVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), reinterpret_cast<void*>(offsetof(ModelVertex, normal)));
  glEnableVertexAttribArray(3);
  // GL_TRUE scales the bytes back to 0..1 for the shader, so 255 reads as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ModelVertex), reinterpret_cast<void*>(offsetof(ModelVertex, color)));
  glBindVertexArray(0);
  indexCount = static_cast<int>(p.indices.size());
}

void GlModelMesh::Draw() const {
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace rr
