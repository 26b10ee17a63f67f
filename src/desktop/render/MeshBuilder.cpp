// Unit meshes: boxes, cylinders, planes, wedges, spheres and flat arrows.
#include "desktop/render/MeshBuilder.h"

#include <cmath>
#include <iterator>

namespace rr {

// The normal follows the winding, so corners must run counter-clockwise as seen from outside. They
// must not lie on one line, as a zero cross product cannot be normalized. The vertices are not
// shared, which keeps the face flat, and the indices start from the current vertex count, so calls
// can append to a mesh already begun.
void MeshBuilder::AddTriangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
  const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
  const auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({a, n, ua});
  m.vertices.push_back({b, n, ub});
  m.vertices.push_back({c, n, uc});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// The corners go round the edge in order, counter-clockwise from outside, and d must lie in the
// plane of the other three, which alone set the normal. For the +Z face of the box, (1,0,0) x
// (1,1,0) gives (0,0,1). The two triangles share the diagonal from a to c.
void MeshBuilder::AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
  const auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({a, n, {0, 0}});
  m.vertices.push_back({b, n, {1, 0}});
  m.vertices.push_back({c, n, {1, 1}});
  m.vertices.push_back({d, n, {0, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Each face has its own four vertices, 24 in all, because the three faces meeting at a corner need
// different normals.
MeshData MeshBuilder::Box() {
  MeshData m;
  const float h = 0.5f;
  AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +Z
  AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -Z
  AddQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +X
  AddQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -X
  AddQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +Y
  AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -Y
  return m;
}

MeshData MeshBuilder::Plane() {
  // Seen from above with forward (+Z) up, u runs left to right (towards -X, the object's right)
  // and v from the forward edge back, so a texture reads the right way round.
  MeshData m;
  const float h = 0.5f;
  const Vec3 n{0, 1, 0};
  m.vertices = {{{h, 0, h}, n, {0, 0}}, {{-h, 0, h}, n, {1, 0}}, {{-h, 0, -h}, n, {1, 1}}, {{h, 0, -h}, n, {0, 1}}};
  // The corners are listed clockwise as seen from above, so the indices take them in reverse to
  // make the upper side the front, in agreement with the normal.
  m.indices = {0, 2, 1, 0, 3, 2};
  return m;
}

// Segments must be above zero, since the angles divide by it. The side and the caps keep separate
// vertices because their normals differ at the rim.
MeshData MeshBuilder::Cylinder(int segments) {
  MeshData m;
  const float r = 0.5f, h = 0.5f;
  const float tau = 6.28318530718f;
  // Side: one ring of vertices at the bottom and one at the top, smooth normals.
  for (int i = 0; i <= segments; ++i) {
    // The loop includes i == segments, which repeats the first position with u = 1 instead of 0.
    // Without that extra column the last strip would run the texture backwards from its u to 0.
    const float a = tau * static_cast<float>(i) / static_cast<float>(segments);
    const Vec3 n{std::sin(a), 0.0f, std::cos(a)};
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    m.vertices.push_back({{n.x * r, -h, n.z * r}, n, {u, 0}});
    m.vertices.push_back({{n.x * r, h, n.z * r}, n, {u, 1}});
  }
  for (int i = 0; i < segments; ++i) {
    // Vertices come in pairs, bottom then top, so b + 1 is above b and b + 2 is the next bottom
    // one.
    const auto b = static_cast<uint32_t>(i * 2);
    m.indices.insert(m.indices.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
  }
  // Caps as fans.
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap ? h : -h;
    const Vec3 n{0, cap ? 1.0f : -1.0f, 0};
    // Taken before the centre is pushed, so it is that vertex's index and the rim starts one after
    // it.
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
      const float a = tau * static_cast<float>(i) / static_cast<float>(segments);
      const float s = std::sin(a), c = std::cos(a);
      m.vertices.push_back({{s * r, y, c * r}, n, {0.5f + s * 0.5f, 0.5f + c * 0.5f}});
    }
    for (int i = 0; i < segments; ++i) {
      const uint32_t a = centre + 1 + static_cast<uint32_t>(i), b = a + 1;
      // The same rim order faces up on the top cap and would face inwards on the bottom one, so
      // the bottom swaps a and b.
      if (cap)
        m.indices.insert(m.indices.end(), {centre, a, b});
      else
        m.indices.insert(m.indices.end(), {centre, b, a});
    }
  }
  return m;
}

// Full height at the back (-Z), falling to nothing at the front bottom edge (+Z); the slope's
// normal comes out as (0, 0.71, 0.71).
MeshData MeshBuilder::Wedge() {
  MeshData m;
  const float h = 0.5f;
  AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
  AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // back
  AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, -h}, {-h, h, -h});    // slope
  AddTriangle(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {1, 0}, {0, 0}, {0, 1});     // +X side
  AddTriangle(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, -h}, {0, 0}, {1, 0}, {0, 1});  // -X side
  return m;
}

// Rows run from the bottom pole (v = 0) to the top one (v = 1), each with a repeated last column
// for the texture seam. Both counts must be above zero, as they are divisors.
MeshData MeshBuilder::Sphere(int rings, int segments) {
  MeshData m;
  const float pi = 3.14159265359f;
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float phi = v * pi;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float theta = u * 2.0f * pi;
      // A unit vector from the centre serves as the smooth normal, and half of it is the position,
      // which gives a diameter of 1.
      const Vec3 n{std::sin(phi) * std::sin(theta), -std::cos(phi), std::sin(phi) * std::cos(theta)};
      m.vertices.push_back({n * 0.5f, n, {u, v}});
    }
  }
  const auto row = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s), b = a + row;
      // In the rows at the poles one triangle of each pair shrinks to no area; this does no harm
      // because the normals do not come from the triangles.
      m.indices.insert(m.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
  return m;
}

// The rings all have radius 1 and differ only in height, closer together near y = 0, so the mesh
// itself is a tube open at both ends.
MeshData MeshBuilder::SkyDome(int segments) {
  static constexpr float kRings[] = {0.0f, 0.15f, 0.4f, 0.7f, 1.0f};
  const float pi = 3.14159265359f;
  MeshData m;
  for (float ring : kRings)
    for (int s = 0; s < segments; ++s) {
      const float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * pi;
      m.vertices.push_back({{std::sin(a), ring, std::cos(a)}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f}});
    }
  const auto row = static_cast<uint32_t>(segments);
  for (uint32_t r = 0; r + 1 < std::size(kRings); ++r)
    for (uint32_t s = 0; s < row; ++s) {
      // The remainder joins the last column to the first: with 8 segments, column 7 connects to 0.
      // No repeated column is needed because every uv is the same.
      const uint32_t a = r * row + s, b = r * row + (s + 1) % row;
      // Wound the opposite way to the sphere, so the front faces look inwards, towards a viewer
      // inside.
      m.indices.insert(m.indices.end(), {a, a + row, b + row, a, b + row, b});
    }
  return m;
}

MeshData MeshBuilder::Arrow() {
  // Outline on XZ, pointing +Z: a shaft 0.44 wide, a head from z = 0.05 to the tip.
  const float h = 0.5f, shaft = 0.22f, neck = 0.05f;
  // The second coordinate of each point is z; the lambdas below lift it to the top or bottom face.
  // The triangle table refers to these points by position, so a change in their order must be made
  // there too.
  const std::vector<Vec2> outline = {{-shaft, -h}, {shaft, -h}, {shaft, neck}, {h, neck},
                                     {0, h},       {-h, neck},  {-shaft, neck}};
  MeshData m;
  auto uv = [&](Vec2 p) { return Vec2(p.x + 0.5f, p.y + 0.5f); };
  auto top = [&](Vec2 p) { return Vec3(p.x, h, p.y); };
  auto bottom = [&](Vec2 p) { return Vec3(p.x, -h, p.y); };
  // The outline is not convex: triangulate the shaft and the head apart.
  const int tris[][3] = {{0, 2, 1}, {0, 6, 2}, {3, 5, 4}};
  for (const auto& t : tris) {
    const Vec2 a = outline[static_cast<size_t>(t[0])], b = outline[static_cast<size_t>(t[1])], c = outline[static_cast<size_t>(t[2])];
    AddTriangle(m, top(a), top(b), top(c), uv(a), uv(b), uv(c));
    // Two corners change places, with their uvs, so that the underside faces down.
    AddTriangle(m, bottom(a), bottom(c), bottom(b), uv(a), uv(c), uv(b));
  }
  for (size_t i = 0; i < outline.size(); ++i) {
    // The remainder closes the outline, with the last edge running from point 6 back to point 0.
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    // Going round counter-clockwise seen from above, the outside is on the right of a -> b.
    AddQuad(m, bottom(b), bottom(a), top(a), top(b));
  }
  return m;
}

// Cylinder and sphere use their default subdivision. A zone shares the flat plane.
MeshData MeshBuilder::Build(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box: return Box();
    case MeshKind::Cylinder: return Cylinder();
    case MeshKind::Plane: return Plane();
    case MeshKind::Wedge: return Wedge();
    case MeshKind::Sphere: return Sphere();
    case MeshKind::Arrow: return Arrow();
    case MeshKind::Zone: return Plane();
    case MeshKind::Model: break;  // a model brings its own triangles
  }
  // Reached for Model, or for a value outside the enum, so the caller still gets a mesh with
  // triangles.
  return Box();
}

}  // namespace rr
