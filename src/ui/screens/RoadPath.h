// The level's roads as a network the HUD's pointer can follow: each road a straight centre line,
// ends that meet joined (a bend or a joint), an end on the side of another road joined to it there
// (a T-junction). Towards() finds the shortest way along the roads from a rig to a route point and
// says where to head now: at the next bend, or a little way round it once the bend is close.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace rr {

class RoadPath {
 public:
  struct Segment {
    Vec2 from, to;
    float width;
  };
  struct Aim {
    Vec2 point;    // where to head now
    float metres;  // the way along the roads to the target
  };
  // How far off a road's edge the rig may stand, and the target lie, for the way to follow roads.
  static constexpr float kRigOffRoad = 8.0f;
  static constexpr float kTargetOffRoad = 25.0f;

  explicit RoadPath(const std::vector<Segment>& segments);

  // The way from `at` to `target` along the roads; the aim is the next bend ahead, or the point
  // `lookahead` metres along the way when the bend is nearer than that. None when the rig or the
  // target is off the roads, or the roads do not join up between them.
  std::optional<Aim> Towards(Vec2 at, Vec2 target, float lookahead) const;

  size_t NodeCount() const { return nodes.size(); }

 private:
  struct Edge {
    int a, b;
    float width;
  };
  struct Nearest {
    int edge = -1;
    Vec2 point{0.0f};
    float offEdge = 0.0f;  // metres outside the road's edge (0 on it)
  };
  int NodeAt(Vec2 p, float tolerance);
  Nearest NearestEdge(Vec2 p) const;
  std::vector<int> Way(int from, int to) const;

  std::vector<Vec2> nodes;
  std::vector<Edge> edges;
  std::vector<float> dist;  // shortest metres between nodes, row-major
  std::vector<int> next;    // the node after i on the shortest way from i to j
};

}  // namespace rr
