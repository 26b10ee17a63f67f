#include "content/RoadJoinGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace rr {

namespace {

using Road = LevelFile::Road;
using Plane = RoadJoinGeometry::Plane;

// A road as it is drawn: a plane from `a` to `b` (the file's ends moved out or in), `width` wide.
struct DrawnRoad {
  Vec2 a{0.0f}, b{0.0f};
  float width = 10.0f;
  bool Holds(Vec2 p) const {
    const Vec2 d = b - a;
    const float len = glm::length(d);
    if (len < 1e-4f) return false;
    const Vec2 u = d / len;
    const float along = glm::dot(p - a, u), across = std::fabs(u.x * (p - a).y - u.y * (p - a).x);
    return along >= -1e-3f && along <= len + 1e-3f && across <= width * 0.5f + 1e-3f;
  }
};

// Where a road ends on the side of another (a T-junction): the through road, the side of it the
// road comes from, and how far along the ending road its centre line meets the through road's edge.
struct SideJoin {
  size_t through = 0;
  float side = 1.0f;   // +1: the through road's left (seen from its `from`), -1: its right
  float toEdge = 0.0f;  // from the file's end, along the road towards its other end
};

std::optional<SideJoin> FindSideJoin(const std::vector<Road>& roads, size_t j, bool atFrom) {
  const Road& rj = roads[j];
  const Vec2 end = atFrom ? rj.from : rj.to;
  const Vec2 inward = glm::normalize((atFrom ? rj.to : rj.from) - end);
  for (size_t i = 0; i < roads.size(); ++i) {
    if (i == j) continue;
    const Road& ri = roads[i];
    const Vec2 d = ri.to - ri.from;
    const float len = glm::length(d);
    if (len < 1e-3f) continue;
    const Vec2 u = d / len, left(-u.y, u.x);
    const float along = glm::dot(end - ri.from, u), lateral = glm::dot(end - ri.from, left);
    // On the side or over the surface, clear of the through road's own ends (those are joints).
    if (along < ri.width * 0.5f || along > len - ri.width * 0.5f) continue;
    if (std::fabs(lateral) > ri.width * 0.5f + rj.width * 0.25f) continue;
    const float crossing = glm::dot(inward, left);
    if (std::fabs(crossing) < 0.3f) continue;  // running along it, not into it
    SideJoin join;
    join.through = i;
    join.side = crossing > 0.0f ? 1.0f : -1.0f;
    join.toEdge = (join.side * ri.width * 0.5f - lateral) / crossing;
    return join;
  }
  return std::nullopt;
}

// Plain asphalt from the road's own texture: the stretch between an edge line and the centre line.
Plane PlainAsphalt(std::string name, Vec2 centre, float yaw, Vec2 size, const std::string& texture) {
  Plane p;
  p.name = std::move(name);
  p.position = Vec3(centre.x, 0.02f, centre.y);
  p.yaw = yaw;
  p.size = size;
  p.texture = texture;
  p.textureScale = Vec2(0.25f, 0.1f);
  p.textureOffset = Vec2(0.15f, 0.0f);
  return p;
}

}  // namespace

std::vector<Plane> RoadJoinGeometry::Planes(const std::vector<Road>& roads) {
  std::vector<Plane> planes;
  // Each road is drawn a little longer than its segment, so joined segments leave no gap at the
  // bend; an end on the side of another road stops at that road's edge instead.
  std::vector<DrawnRoad> drawn;
  struct EndOnSide {
    size_t road;
    bool atFrom;
    SideJoin join;
  };
  std::vector<EndOnSide> sideJoins;
  for (size_t i = 0; i < roads.size(); ++i) {
    const Road& r = roads[i];
    const Vec2 u = glm::length(r.to - r.from) > 1e-4f ? glm::normalize(r.to - r.from) : Vec2(0.0f, 1.0f);
    DrawnRoad dr{r.from - u * (r.width * 0.25f), r.to + u * (r.width * 0.25f), r.width};
    if (auto join = FindSideJoin(roads, i, true)) {
      dr.a = r.from + u * join->toEdge;
      sideJoins.push_back({i, true, *join});
    }
    if (auto join = FindSideJoin(roads, i, false)) {
      dr.b = r.to - u * join->toEdge;
      sideJoins.push_back({i, false, *join});
    }
    drawn.push_back(dr);
    const Vec2 mid = (dr.a + dr.b) * 0.5f;
    const Vec2 d = dr.b - dr.a;
    Plane p;
    p.name = "Road " + std::to_string(i);
    p.position = Vec3(mid.x, 0.01f, mid.y);
    p.yaw = glm::degrees(std::atan2(u.x, u.y));
    p.size = Vec2(r.width, glm::length(d));
    p.texture = r.texture;
    p.textureScale = Vec2(1.0f, glm::length(d) / r.width);
    planes.push_back(std::move(p));
  }
  // Where two roads join end to end, their overlapping ends would draw each one's edge lines
  // across the other: a patch of plain asphalt over the joint, square to the way through it,
  // leaves them out there.
  std::vector<Vec2> joints;
  for (size_t i = 0; i < roads.size(); ++i)
    for (size_t j = i + 1; j < roads.size(); ++j)
      for (bool iFrom : {true, false})
        for (bool jFrom : {true, false}) {
          const Road& ri = roads[i];
          const Road& rj = roads[j];
          const Vec2 a = iFrom ? ri.from : ri.to, b = jFrom ? rj.from : rj.to;
          const float width = std::max(ri.width, rj.width);
          if (glm::length(a - b) > width * 0.25f) continue;
          const Vec2 at = (a + b) * 0.5f;
          if (std::any_of(joints.begin(), joints.end(), [&](Vec2 k) { return glm::length(k - at) < 0.5f; })) continue;
          joints.push_back(at);
          // From road i through the joint into road j.
          const Vec2 into = glm::normalize((jFrom ? rj.to : rj.from) - b);
          const Vec2 outOf = glm::normalize(a - (iFrom ? ri.to : ri.from));
          const Vec2 through = glm::length(into + outOf) > 0.1f ? glm::normalize(into + outOf) : into;
          // Its inner half (towards the turn) stays whole, over the edge lines that cross there;
          // the outer half is cut back until the corners stay on the two roads, so that outside
          // the bend it does not reach onto the grass.
          Vec2 outer(through.y, -through.x);
          if (glm::dot(into - outOf, outer) > 0.0f) outer = -outer;
          auto onRoads = [&](float outerHalf, float halfAlong) {
            for (float across : {outerHalf, -width * 0.5f})
              for (float sz : {-1.0f, 1.0f}) {
                const Vec2 corner = at + outer * across + through * (sz * halfAlong);
                if (!drawn[i].Holds(corner) && !drawn[j].Holds(corner)) return false;
              }
            return true;
          };
          float outerHalf = width * 0.5f, halfAlong = width * 0.5f;
          while (!onRoads(outerHalf, halfAlong) && outerHalf > 0.0f) outerHalf -= width * 0.01f;
          while (!onRoads(outerHalf, halfAlong) && halfAlong > width * 0.1f) halfAlong -= width * 0.01f;
          const Vec2 centre = at + outer * ((outerHalf - width * 0.5f) * 0.5f);
          planes.push_back(PlainAsphalt("Joint " + std::to_string(joints.size() - 1), centre,
                                        glm::degrees(std::atan2(through.x, through.y)),
                                        Vec2(outerHalf + width * 0.5f, halfAlong * 2.0f), ri.texture));
        }
  // Where a road ends on the side of another, the through road's edge line is left out over the
  // mouth: a strip of plain asphalt along its edge, as long as the mouth is wide. (A slanting road
  // leaves a small wedge of grass beside its square end.)
  for (size_t k = 0; k < sideJoins.size(); ++k) {
    const auto& [j, atFrom, join] = sideJoins[k];
    const Road& ri = roads[join.through];
    const Road& rj = roads[j];
    const Vec2 u = glm::normalize(ri.to - ri.from), left(-u.y, u.x);
    const Vec2 meet = atFrom ? drawn[j].a : drawn[j].b;
    const Vec2 inward = glm::normalize(atFrom ? rj.to - rj.from : rj.from - rj.to);
    const float sine = std::fabs(glm::dot(inward, left)), cosine = std::fabs(glm::dot(inward, u));
    // Deep enough to cover the corner of a slanting road's square end that reaches past the edge,
    // never onto the centre line.
    const float strip = std::min(std::max(ri.width * 0.15f, rj.width * 0.5f * cosine / sine + 0.3f), ri.width * 0.4f);
    const Vec2 centre = meet - left * (join.side * strip * 0.5f);
    planes.push_back(PlainAsphalt("Mouth " + std::to_string(k), centre, glm::degrees(std::atan2(u.x, u.y)),
                                  Vec2(strip, rj.width / sine), ri.texture));
  }
  return planes;
}

}  // namespace rr
