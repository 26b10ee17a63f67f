// Vertex data of the unit meshes the renderer draws (each fits a 1 x 1 x 1 box around the origin;
// MeshRenderer::size scales it). Plain CPU data, so it is tested without a GPU.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace rr {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

class MeshBuilder {
 public:
  static MeshData Build(MeshKind kind);
  static MeshData Box();
  static MeshData Cylinder(int segments = 32);
  static MeshData Plane();
  static MeshData Wedge();
  static MeshData Sphere(int rings = 16, int segments = 32);
  static MeshData Arrow();
  // The sky's outline around the eye: rings of `segments` corners, each corner's x and z the
  // direction of its bearing and its y how far its ring lies from the lowest (0) to straight up
  // (1). The sky's vertex shader sets the lowest ring's elevation, so that the sky covers only the
  // directions the ground may leave open. Normals and uvs are unused.
  static MeshData SkyDome(int segments = 16);
  // A quad on XZ facing +Y (zones, shadows and marks).
  static MeshData Quad() { return Plane(); }

 private:
  // Adds a flat quad a-b-c-d (counter-clockwise seen from the side its normal points to).
  static void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d);
  static void AddTriangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc);
};

}  // namespace rr
