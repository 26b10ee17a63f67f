#include "content/RoadsideRule.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace rr {

namespace {

// A small, fixed generator: the same numbers on every platform and standard library.
class Random {
 public:
  explicit Random(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  float Next() {  // 0..1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xffffff) / static_cast<float>(0x1000000);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }

 private:
  uint32_t state;
};

uint32_t Seed(std::string_view name, size_t road, int side) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  h = (h ^ static_cast<uint32_t>(road * 2 + static_cast<size_t>(side > 0))) * 16777619u;
  return h;
}

// What a stretch of verge holds: how far out from the road's edge, how far apart along it, and the
// models it draws from.
struct Band {
  float out0, out1;
  float spacing;
  std::array<std::string_view, 3> models;
  bool tree;
  bool alongRoad;  // turned to run along the road (fences), else any turn
};

constexpr Band kTrees{9.0f, 22.0f, 26.0f, {"tree_oak", "tree_pine", "tree_birch"}, true, false};
constexpr std::array<Band, 4> kSmall{{
    {1.0f, 1.6f, 40.0f, {"reflector_post", "reflector_post", "reflector_post"}, false, true},
    {2.5f, 7.0f, 14.0f, {"bush", "rock", "bush"}, false, false},
    {1.5f, 9.0f, 11.0f, {"grass_tuft", "grass_tuft", "grass_tuft"}, false, false},
    {5.0f, 6.0f, 70.0f, {"fence_wood", "fence_wood", "lamp_post"}, false, true},
}};

class Rule {
 public:
  Rule(const LevelLayout& L, float rigWidth) : L(L) {
    line.push_back(L.spawn);
    for (int z : L.route) line.push_back(L.zones[static_cast<size_t>(z)].area.center);
    lane = rigWidth * 0.5f + RoadsideRule::kLineClearance;
  }

  // Free ground for an item of radius r at p.
  bool Clear(Vec2 p, float r) const {
    const Vec2 half = L.groundSize * 0.5f - Vec2(2.0f);
    if (std::abs(p.x) > half.x || std::abs(p.y) > half.y) return false;
    for (const auto& road : L.roads)
      if (DistanceToSegment(p, road.from, road.to) < road.width * 0.5f + RoadsideRule::kRoadClearance + r) return false;
    for (size_t i = 1; i < line.size(); ++i)
      if (DistanceToSegment(p, line[i - 1], line[i]) < lane + r) return false;
    for (const auto& z : L.zones) {
      LevelLayout::Footprint grown = z.area;
      grown.size += Vec2(4.0f + 2.0f * r);
      if (FootprintHolds(grown, p)) return false;
    }
    for (const auto* list : {&L.solids, &L.hurdles, &L.props})
      for (const auto& s : *list) {
        LevelLayout::Footprint grown = s.area;
        grown.size += Vec2(2.0f + 2.0f * r);
        if (FootprintHolds(grown, p)) return false;
      }
    return true;
  }

  void Walk(const Band& band, float density, std::vector<RoadsideRule::Item>& out, size_t salt) const {
    if (density <= 0.0f) return;
    const float spacing = band.spacing / density;
    for (size_t r = 0; r < L.roads.size(); ++r) {
      const auto& road = L.roads[r];
      const Vec2 d = road.to - road.from;
      const float length = glm::length(d);
      if (length < 1.0f) continue;
      const Vec2 along = d / length, across(along.y, -along.x);
      const float yaw = glm::degrees(std::atan2(along.x, along.y));
      for (int side : {-1, 1}) {
        Random rnd(Seed(L.name, r * 8 + salt, side));
        for (float t = rnd.Range(0.0f, spacing); t < length; t += spacing * rnd.Range(0.7f, 1.3f)) {
          const float off = road.width * 0.5f + rnd.Range(band.out0, band.out1);
          const Vec2 p = road.from + along * t + across * (off * static_cast<float>(side));
          const std::string_view model = band.models[static_cast<size_t>(rnd.Next() * 2.999f)];
          const float scale = band.tree ? rnd.Range(0.85f, 1.2f) : rnd.Range(0.9f, 1.1f);
          const float turn = band.alongRoad ? yaw + (side > 0 ? 180.0f : 0.0f) : rnd.Range(0.0f, 360.0f);
          // A fence panel is 4 m long: keep its whole run clear.
          const float radius = model == "fence_wood" ? 2.2f : band.tree ? 1.5f : 0.6f;
          if (Clear(p, radius)) out.push_back({model, p, turn, scale, band.tree});
        }
      }
    }
  }

 private:
  const LevelLayout& L;
  std::vector<Vec2> line;
  float lane = 0.0f;
};

}  // namespace

std::vector<RoadsideRule::Item> RoadsideRule::Items(const LevelLayout& layout, float density, float rigWidth) {
  std::vector<Item> out;
  // The lowest quality draws no roadside at all, trees neither (nothing of it is ever hit).
  if (density <= 0.0f) return out;
  const Rule rule(layout, rigWidth);
  rule.Walk(kTrees, 1.0f, out, 0);
  for (size_t b = 0; b < kSmall.size(); ++b) rule.Walk(kSmall[b], density, out, b + 1);
  return out;
}

}  // namespace rr
