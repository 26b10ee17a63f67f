/*
 * Turns drawn road segments into a graph and answers where to head along it. The constructor does
 * the costly work in a fixed order: it merges ends into nodes, moves bends to their crossings,
 * cuts roads at side junctions, and then fills the tables of distances and next steps. Towards()
 * reads those tables: it projects rig and target onto their nearest edges, picks the cheapest pair
 * of edge ends, and trims the resulting points to real bends.
 */
#include "ui/screens/RoadPath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace rr {

namespace {

// Infinity plus any length stays infinity, so the strict comparisons below never accept a way that
// does not exist.
constexpr float kNone = std::numeric_limits<float>::infinity();

// The point of the segment a-b nearest p, as a fraction along it.
float Along(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const float len2 = glm::dot(d, d);
  // A segment of almost no length counts as its start, which avoids dividing by zero. The clamp
  // keeps the result between the two ends.
  return len2 < 1e-8f ? 0.0f : std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f);
}

}  // namespace

// Returns the first node within the tolerance, not the nearest, or appends a new one. Appending
// can move the vector's storage, so references into nodes must not be held across a call.
int RoadPath::NodeAt(Vec2 p, float tolerance) {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (glm::length(nodes[i] - p) <= tolerance) return static_cast<int>(i);
  nodes.push_back(p);
  return static_cast<int>(nodes.size() - 1);
}

RoadPath::RoadPath(const std::vector<Segment>& segments) {
  struct Road {
    int a, b;
    float width;
    std::vector<std::pair<float, int>> cuts;  // nodes along it, by fraction
  };
  std::vector<Road> roads;
  // Drawn roads run a little past their ends, so ends within most of a road's width are one bend.
  struct End {
    Vec2 at, along;
  };
  std::vector<std::vector<End>> endsAt;
  for (const Segment& s : segments) {
    if (glm::length(s.to - s.from) < 1e-3f) continue;
    // The tolerance follows the width: for a road 10 m wide, ends up to 8 m apart share a node.
    const int a = NodeAt(s.from, s.width * 0.8f), b = NodeAt(s.to, s.width * 0.8f);
    // Both ends fell on one node, so the road has no length left in the graph.
    if (a == b) continue;
    roads.push_back({a, b, s.width, {}});
    endsAt.resize(nodes.size());
    const Vec2 u = glm::normalize(s.to - s.from);
    endsAt[static_cast<size_t>(a)].push_back({s.from, u});
    endsAt[static_cast<size_t>(b)].push_back({s.to, u});
  }
  // A bend is where the centre lines cross, not where either drawn end stops.
  for (size_t n = 0; n < endsAt.size(); ++n) {
    const std::vector<End>& e = endsAt[n];
    if (e.size() < 2) continue;
    const float cross = e[0].along.x * e[1].along.y - e[0].along.y * e[1].along.x;
    // The directions are unit vectors, so this is the sine of the angle between them; below 0.05,
    // about 3 degrees, the crossing could lie far away. The midpoint serves for such a joint.
    if (std::fabs(cross) < 0.05f) {
      nodes[n] = (e[0].at + e[1].at) * 0.5f;
      continue;
    }
    const Vec2 d = e[1].at - e[0].at;
    // Ends at (0, 0) along (1, 0) and at (3, 2) along (0, 1) give cross 1 and t = 3, so the bend
    // moves to (3, 0).
    const float t = (d.x * e[1].along.y - d.y * e[1].along.x) / cross;
    nodes[n] = e[0].at + e[0].along * t;
  }
  // An end on the side of another road joins it where it meets that road's centre line.
  std::vector<std::pair<int, int>> links;
  // Fixed before the loop, so that junction nodes added in it are not tested as road ends
  // themselves.
  const size_t ends = nodes.size();
  for (size_t n = 0; n < ends; ++n)
    for (Road& r : roads) {
      if (r.a == static_cast<int>(n) || r.b == static_cast<int>(n)) continue;
      const Vec2 a = nodes[static_cast<size_t>(r.a)], b = nodes[static_cast<size_t>(r.b)];
      const float t = Along(nodes[n], a, b), len = glm::length(b - a);
      const Vec2 q = a + (b - a) * t;
      // Skips meetings within a metre of the road's own ends, and ends too far to the side: 5.5 m
      // from the centre line for a road 8 m wide.
      if (t * len < 1.0f || (1.0f - t) * len < 1.0f || glm::length(nodes[n] - q) > r.width * 0.5f + 1.5f) continue;
      const Vec2 end = nodes[n];  // NodeAt may grow the list
      const int m = NodeAt(q, 0.5f);
      r.cuts.emplace_back(t, m);
      if (glm::length(end - q) > 0.01f) links.emplace_back(static_cast<int>(n), m);
    }
  for (Road& r : roads) {
    // Splitting walks from a to b, so the cuts must be in order: 0.7 and 0.3 become a to 0.3, 0.3
    // to 0.7, and 0.7 to b.
    std::sort(r.cuts.begin(), r.cuts.end());
    int from = r.a;
    for (const auto& [t, m] : r.cuts) {
      if (m != from) edges.push_back({from, m, r.width});
      from = m;
    }
    if (from != r.b) edges.push_back({from, r.b, r.width});
  }
  for (const auto& [n, m] : links) edges.push_back({n, m, 4.0f});

  // Shortest ways between every two nodes (a level has a few dozen at most).
  const size_t count = nodes.size();
  dist.assign(count * count, kNone);
  next.assign(count * count, -1);
  for (size_t i = 0; i < count; ++i) {
    dist[i * count + i] = 0.0f;
    next[i * count + i] = static_cast<int>(i);
  }
  for (const Edge& e : edges) {
    const size_t a = static_cast<size_t>(e.a), b = static_cast<size_t>(e.b);
    const float len = glm::length(nodes[a] - nodes[b]);
    if (len < dist[a * count + b]) {
      dist[a * count + b] = dist[b * count + a] = len;
      next[a * count + b] = e.b;
      next[b * count + a] = e.a;
    }
  }
  // Floyd-Warshall: k has to be the outermost loop. A way through k begins with the same step as
  // the way from i to k, hence the copied next entry.
  for (size_t k = 0; k < count; ++k)
    for (size_t i = 0; i < count; ++i)
      for (size_t j = 0; j < count; ++j)
        if (dist[i * count + k] + dist[k * count + j] < dist[i * count + j]) {
          dist[i * count + j] = dist[i * count + k] + dist[k * count + j];
          next[i * count + j] = next[i * count + k];
        }
}

RoadPath::Nearest RoadPath::NearestEdge(Vec2 p) const {
  Nearest best;
  float bestOff = kNone;
  for (size_t i = 0; i < edges.size(); ++i) {
    const Vec2 a = nodes[static_cast<size_t>(edges[i].a)], b = nodes[static_cast<size_t>(edges[i].b)];
    const Vec2 q = a + (b - a) * Along(p, a, b);
    // Negative inside the road, so where roads overlap the one whose edge is furthest away wins: 2
    // m off the centre of a 10 m road gives -3.
    const float off = glm::length(p - q) - edges[i].width * 0.5f;
    if (off < bestOff) {
      bestOff = off;
      best = {static_cast<int>(i), q, std::max(off, 0.0f)};
    }
  }
  return best;
}

// Needs a joined pair of nodes, since a next entry of -1 would index outside the table; Towards()
// checks this first. Both ends are in the result.
std::vector<int> RoadPath::Way(int from, int to) const {
  std::vector<int> way{from};
  const size_t count = nodes.size();
  while (from != to) {
    from = next[static_cast<size_t>(from) * count + static_cast<size_t>(to)];
    way.push_back(from);
  }
  return way;
}

std::optional<RoadPath::Aim> RoadPath::Towards(Vec2 at, Vec2 target, float lookahead) const {
  const Nearest rig = NearestEdge(at), goal = NearestEdge(target);
  if (rig.edge < 0 || goal.edge < 0 || rig.offEdge > kRigOffRoad || goal.offEdge > kTargetOffRoad) return std::nullopt;
  std::vector<Vec2> way{rig.point};
  if (rig.edge != goal.edge) {
    const Edge& er = edges[static_cast<size_t>(rig.edge)];
    const Edge& eg = edges[static_cast<size_t>(goal.edge)];
    const size_t count = nodes.size();
    float best = kNone;
    int bi = -1, bj = -1;
    // The way may leave the rig's edge by either end and enter the goal's by either, so all four
    // pairs are compared.
    for (int i : {er.a, er.b})
      for (int j : {eg.a, eg.b}) {
        const float d = glm::length(rig.point - nodes[static_cast<size_t>(i)]) +
                        dist[static_cast<size_t>(i) * count + static_cast<size_t>(j)] +
                        glm::length(nodes[static_cast<size_t>(j)] - goal.point);
        if (d < best) {
          best = d;
          bi = i;
          bj = j;
        }
      }
    if (bi < 0) return std::nullopt;  // the roads do not join up
    for (int n : Way(bi, bj)) way.push_back(nodes[static_cast<size_t>(n)]);
  }
  way.push_back(goal.point);
  way.push_back(target);
  // Points that coincide make no bend, nor does a junction the way goes straight through.
  std::vector<Vec2> pts{way.front()};
  for (size_t i = 1; i < way.size(); ++i)
    if (glm::length(way[i] - pts.back()) > 0.5f) pts.push_back(way[i]);
  const float straight = std::cos(glm::radians(5.0f));
  // After an erase i stays put, because the following point has moved into its place and must be
  // measured against the same predecessor.
  for (size_t i = 1; i + 1 < pts.size();) {
    if (glm::dot(glm::normalize(pts[i] - pts[i - 1]), glm::normalize(pts[i + 1] - pts[i])) > straight)
      pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  if (pts.size() < 2) return Aim{target, glm::length(target - at)};

  float metres = 0.0f;
  for (size_t i = 1; i < pts.size(); ++i) metres += glm::length(pts[i] - pts[i - 1]);
  // The next bend while it is further than the lookahead; within it, the point that far along.
  if (glm::length(pts[1] - pts[0]) >= lookahead) return Aim{pts[1], metres};
  // With a lookahead of 20 and legs of 12 and 30, 8 m remain after the first leg, so the aim lies
  // 8/30 along the second.
  float left = lookahead;
  for (size_t i = 1; i < pts.size(); ++i) {
    const float leg = glm::length(pts[i] - pts[i - 1]);
    if (leg >= left) return Aim{pts[i - 1] + (pts[i] - pts[i - 1]) * (left / leg), metres};
    left -= leg;
  }
  return Aim{pts.back(), metres};
}

}  // namespace rr
