/*
 * Shapes and colours the land outside a level's rectangular ground. Ring lays spokes from the
 * ground's edge outwards, takes each vertex's height past the edge from HeightAt, joins
 * neighbouring spokes with triangles, then works out normals, colours and bounds from the finished
 * positions. HeightAt depends only on its arguments, so a caller gets the same hills that Ring
 * samples, less the 3 cm by which the mesh is sunk.
 */
#include "content/GroundHills.h"

#include <algorithm>
#include <cmath>

namespace rr {
namespace {

constexpr int kAround = 72;  // steps round the ground
constexpr int kOut = 7;      // rings outwards
constexpr float kFlat = 12.0f;  // metres past the edge that stay flat (the edge barrier stands there)

// The result stays within 0 to 1, as the three amplitudes add up to the 0.5 in the middle. The
// angle's multiples are whole numbers, so the crests meet without a step where atan2 jumps from pi
// to -pi.
float Wave(float a, uint32_t seed) {
  const float s = static_cast<float>(seed % 997u) * 0.37f;
  return 0.5f + 0.25f * std::sin(a * 3.0f + s) + 0.15f * std::sin(a * 7.0f + s * 1.7f) + 0.1f * std::sin(a * 13.0f + s * 2.3f);
}

// How far a point lies outside the ground's rectangle.
float Outside(Vec2 half, Vec2 p) {
  const Vec2 d = glm::max(glm::abs(p) - half, Vec2(0.0f));
  return glm::length(d);
}

}  // namespace

float GroundHills::HeightAt(Vec2 groundSize, uint32_t seed, Vec2 point) {
  const float out = Outside(groundSize * 0.5f, point) - kFlat;
  if (out <= 0.0f) return 0.0f;
  const float rise = std::clamp(out / 140.0f, 0.0f, 1.0f);
  const float a = std::atan2(point.y, point.x);
  // A smoothstep, level at both ends, scales a crest of 10 to 44 m. A point 82 m outside the
  // ground has out = 70 and rise = 0.5, so it stands at half its crest.
  return rise * rise * (3.0f - 2.0f * rise) * (10.0f + 34.0f * Wave(a, seed));
}

std::shared_ptr<const ModelPrimitive> GroundHills::Ring(Vec2 groundSize, uint32_t seed) {
  auto p = std::make_shared<ModelPrimitive>();
  const Vec2 half = groundSize * 0.5f;
  // Each spoke runs from the ground's edge (the rectangle, in the spoke's direction) outwards.
  auto pointAt = [&](int i, int j) {
    const float a = static_cast<float>(i) / kAround * 6.2831853f;
    const Vec2 dir{std::cos(a), std::sin(a)};
    const float toEdge = std::min(half.x / std::max(std::abs(dir.x), 1e-4f), half.y / std::max(std::abs(dir.y), 1e-4f));
    const float t = static_cast<float>(j) / kOut;
    // Squaring t packs the rings near the edge, where the slope begins: the first lies about 6.5 m
    // out, the last 320 m.
    const float along = toEdge + kReach * t * t;
    const Vec2 q = dir * along;
    return Vec3(q.x, j == 0 ? -0.03f : HeightAt(groundSize, seed, q) - 0.03f, q.y);
  };
  for (int i = 0; i < kAround; ++i)
    for (int j = 0; j <= kOut; ++j) p->positions.push_back(pointAt(i, j));
  // The wrap joins the last spoke to the first through shared vertices, so the shading has no seam
  // there.
  auto index = [](int i, int j) { return static_cast<uint32_t>((i % kAround) * (kOut + 1) + j); };
  p->normals.assign(p->positions.size(), Vec3(0.0f));
  for (int i = 0; i < kAround; ++i)
    for (int j = 0; j < kOut; ++j) {
      const uint32_t a = index(i, j), b = index(i + 1, j), c = index(i + 1, j + 1), d = index(i, j + 1);
      // Counter-clockwise seen from above.
      for (uint32_t k : {a, b, c, a, c, d}) p->indices.push_back(k);
    }
  for (size_t t = 0; t < p->indices.size(); t += 3) {
    const Vec3& v0 = p->positions[p->indices[t]];
    // Left unnormalised, so larger triangles weigh more in a shared vertex's normal.
    const Vec3 n = glm::cross(p->positions[p->indices[t + 1]] - v0, p->positions[p->indices[t + 2]] - v0);
    for (int k = 0; k < 3; ++k) p->normals[p->indices[t + k]] += n;
  }
  const Vec3 lush{0.34f, 0.58f, 0.24f}, dry{0.55f, 0.64f, 0.32f}, wood{0.20f, 0.36f, 0.20f};
  for (size_t v = 0; v < p->positions.size(); ++v) {
    Vec3& n = p->normals[v];
    n = glm::length(n) > 1e-6f ? glm::normalize(n) : kUp;
    if (n.y < 0.0f) n = -n;
    const Vec3& q = p->positions[v];
    const float crest = std::clamp(q.y / 40.0f, 0.0f, 1.0f);
    // Woods in the folds of the far hills, a tree line seen against the sky.
    const float woods = std::clamp(std::sin(q.x * 0.021f + seed) * std::sin(q.z * 0.017f) * 3.0f - 0.6f, 0.0f, 1.0f) *
                        std::clamp(q.y / 12.0f, 0.0f, 1.0f);
    // Woods go over the grass colour last. They start where the product of the sines passes 0.2
    // and are full from about 0.53 (3 * 0.533 - 0.6 = 1), fading out below 12 m of height.
    Vec3 c = lush + (dry - lush) * crest;
    c = c + (wood - c) * woods;
    p->colors.emplace_back(c, 1.0f);
  }
  p->boundsMin = Vec3(1e9f);
  p->boundsMax = Vec3(-1e9f);
  for (const Vec3& q : p->positions) {
    p->boundsMin = glm::min(p->boundsMin, q);
    p->boundsMax = glm::max(p->boundsMax, q);
  }
  return p;
}

}  // namespace rr
