// The marks of the zone kinds, one shape each.
#include "platform/render/ZoneMarkShape.h"

#include <algorithm>
#include <cmath>

namespace rr {
namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

bool InBox(Vec2 p, Vec2 min, Vec2 max) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

}  // namespace

bool ZoneMarkShape::Covers(ZoneMark mark, float x, float y) {
  const Vec2 p{x, y};
  const float r = glm::length(p);
  switch (mark) {
    case ZoneMark::None: return false;
    case ZoneMark::Finish: {
      // A pole and a chequered flag: 4 x 3 cells, every other one filled, inside an outline.
      if (InBox(p, {-0.75f, -0.9f}, {-0.6f, 0.9f})) return true;
      const Vec2 fmin{-0.6f, 0.05f}, fmax{0.8f, 0.9f};
      if (!InBox(p, fmin, fmax)) return false;
      if (!InBox(p, fmin + 0.06f, fmax - 0.06f)) return true;
      const int cx = static_cast<int>((p.x - fmin.x) / (fmax.x - fmin.x) * 4.0f);
      const int cy = static_cast<int>((p.y - fmin.y) / (fmax.y - fmin.y) * 3.0f);
      return ((cx + cy) & 1) == 0;
    }
    case ZoneMark::Fail:
      // A bold X.
      return r < 0.95f && (std::abs(p.x - p.y) < 0.26f || std::abs(p.x + p.y) < 0.26f) && std::abs(p.x) < 0.72f &&
             std::abs(p.y) < 0.72f;
    case ZoneMark::Loader: {
      // A crane hook: an eye at the top, a shank, and a J-shaped bend.
      const Vec2 eye{0.0f, 0.7f};
      const float de = glm::length(p - eye);
      if (de < 0.2f && de > 0.08f) return true;
      if (SegmentDistance(p, {0.0f, 0.5f}, {0.0f, -0.25f}) < 0.1f) return true;
      const Vec2 c{-0.3f, -0.25f};
      const float dc = glm::length(p - c);
      return dc > 0.2f && dc < 0.4f && p.y < c.y + 0.02f;
    }
    case ZoneMark::Load: {
      // A cargo box: a solid body under a wider lid, with a strip of tape across the lid.
      if (InBox(p, {-0.62f, -0.75f}, {0.62f, 0.2f})) return true;
      return InBox(p, {-0.75f, 0.3f}, {0.75f, 0.62f}) && std::abs(p.x) > 0.1f;
    }
    case ZoneMark::FuelStation: {
      // A pump: a body with a window, a base, and a hose to a nozzle on the right.
      if (InBox(p, {-0.65f, -0.85f}, {0.2f, 0.75f}) && !InBox(p, {-0.5f, 0.2f}, {0.05f, 0.6f})) return true;
      if (InBox(p, {-0.8f, -0.95f}, {0.35f, -0.8f})) return true;
      if (SegmentDistance(p, {0.2f, 0.45f}, {0.55f, 0.45f}) < 0.07f) return true;
      if (SegmentDistance(p, {0.55f, 0.45f}, {0.55f, -0.35f}) < 0.07f) return true;
      return SegmentDistance(p, {0.55f, -0.35f}, {0.35f, -0.5f}) < 0.07f;
    }
    case ZoneMark::FuelTank: {
      // A drop: a round base and a point above it.
      const Vec2 c{0.0f, -0.25f};
      if (glm::length(p - c) < 0.55f) return true;
      if (p.y < c.y || p.y > 0.9f) return false;
      const float halfWidth = 0.55f * (0.9f - p.y) / (0.9f - c.y) * 0.93f;
      return std::abs(p.x) < halfWidth;
    }
    case ZoneMark::Parking: {
      // The letter P.
      if (InBox(p, {-0.5f, -0.85f}, {-0.22f, 0.85f})) return true;
      const Vec2 bowl{-0.05f, 0.38f};
      const float db = glm::length((p - bowl) * Vec2(0.9f, 1.0f));
      if (p.x >= bowl.x) return db < 0.47f && db > 0.2f;
      return (InBox(p, {-0.3f, 0.65f}, {bowl.x, 0.85f}) || InBox(p, {-0.3f, -0.09f}, {bowl.x, 0.11f}));
    }
  }
  return false;
}

}  // namespace rr
