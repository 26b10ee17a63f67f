// Lines, filled convex polygons and circles drawn inside a UI object's rectangle (maps, pointers,
// gauges): points are in reference units from the rectangle's centre, x right, y down. Its owner
// rewrites the list whenever the picture changes; the backend draws it as it stands, clipped to
// the rectangle when `clip` is set.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rr {

struct UiShape {
  enum class Kind { Line, Polygon, Circle } kind = Kind::Line;
  std::vector<Vec2> points;  // Line: two or more (a polyline); Polygon: three or more, convex
  float width = 4.0f;        // Line: thickness; Circle: radius
  Color color{};
  bool outline = false;      // Polygon and Circle: only the edge, `lineWidth` thick
  float lineWidth = 3.0f;
};

class ShapeList : public Component {
 public:
  std::vector<UiShape> shapes;
  bool clip = true;

  void Clear() { shapes.clear(); }
  void Line(Vec2 a, Vec2 b, float width, Color c) { shapes.push_back({UiShape::Kind::Line, {a, b}, width, c}); }
  void Polygon(std::vector<Vec2> points, Color c) { shapes.push_back({UiShape::Kind::Polygon, std::move(points), 0.0f, c}); }
  void Circle(Vec2 centre, float radius, Color c) { shapes.push_back({UiShape::Kind::Circle, {centre}, radius, c}); }
  // A rectangle of `size` centred on `centre`, turned by `radians` (clockwise on screen).
  void Box(Vec2 centre, Vec2 size, float radians, Color c);
};

}  // namespace rr
