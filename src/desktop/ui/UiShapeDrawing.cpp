/*
 * Turns each shape of a list into ImGui primitives in list order, so later shapes cover earlier
 * ones, after mapping its points from reference units around the rect's centre to window pixels.
 */
#include "desktop/ui/UiShapeDrawing.h"

#include <imgui.h>

#include <vector>

#include "platform/ui/ShapeList.h"

namespace rr {

namespace {
// Unlike GetColorU32, this conversion leaves the ImGui style's alpha out.
ImU32 Col(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
}  // namespace

void DrawUiShapes(ImDrawList* dl, const ShapeList& list, const UiRect& r, float unitPx) {
  if (list.shapes.empty()) return;
  const Vec2 c = (r.min + r.max) * 0.5f;
  // With a centre of (100, 50) and 2 pixels per unit, point (10, -5) lands at (120, 40); y grows
  // downwards.
  auto at = [&](Vec2 p) { return ImVec2(c.x + p.x * unitPx, c.y + p.y * unitPx); };
  if (list.clip) dl->PushClipRect(ImVec2(r.min.x, r.min.y), ImVec2(r.max.x, r.max.y), true);
  std::vector<ImVec2> pts;
  for (const UiShape& s : list.shapes) {
    const ImU32 col = Col(s.color);
    pts.clear();
    for (const Vec2& p : s.points) pts.push_back(at(p));
    switch (s.kind) {
      case UiShape::Kind::Line:
        if (pts.size() >= 2) dl->AddPolyline(pts.data(), static_cast<int>(pts.size()), col, ImDrawFlags_None, s.width * unitPx);
        break;
      case UiShape::Kind::Polygon:
        // Shapes with too few points are skipped.
        if (pts.size() < 3) break;
        if (s.outline)
          dl->AddPolyline(pts.data(), static_cast<int>(pts.size()), col, ImDrawFlags_Closed, s.lineWidth * unitPx);
        else
          dl->AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), col);
        break;
      case UiShape::Kind::Circle:
        if (pts.empty()) break;
        if (s.outline)
          dl->AddCircle(pts[0], s.width * unitPx, col, 0, s.lineWidth * unitPx);
        else
          dl->AddCircleFilled(pts[0], s.width * unitPx, col);
        break;
    }
  }
  if (list.clip) dl->PopClipRect();
}

}  // namespace rr
