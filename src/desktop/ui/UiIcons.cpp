// Icon shapes on a 100 x 100 grid (y down), scaled into the target square.
#include "desktop/ui/UiIcons.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace rr {
namespace {

// The names Known accepts. Draw compares against its own chain of literals, so an icon added or
// renamed here has to change there as well.
constexpr std::string_view kNames[] = {
    "ui/circle", "ui/ring",    "ui/star",      "ui/lock",     "ui/coin",       "ui/arrow-left", "ui/arrow-right",
    "ui/arrow-up", "ui/arrow-down", "ui/pause", "ui/play",     "ui/home",       "ui/restart",    "ui/sound-on",
    "ui/sound-off", "ui/music", "ui/vibration", "ui/settings", "ui/check",      "ui/close",      "ui/video",
    "ui/fuel",   "ui/steering", "ui/pedal",    "ui/horn",     "ui/gift",       "ui/truck",      "ui/hand",
    "ui/indicator-left", "ui/indicator-right", "ui/hazard"};

// A darker shade of the same colour, for details inside a filled shape.
ImU32 Shade(ImU32 c, float f) {
  ImVec4 v = ImGui::ColorConvertU32ToFloat4(c);
  // Alpha is not scaled by f, but GetColorU32 multiplies in the global alpha of the current ImGui
  // style, so a context must be current.
  return ImGui::GetColorU32(ImVec4(v.x * f, v.y * f, v.z * f, v.w));
}

// Maps the 100 step grid to draw list units: points go through operator(), while L scales radii
// and line widths, which have no origin. With x = 10, y = 20 and s = 0.5, g(50, 50) gives (35, 45)
// and L(12) gives 6.
struct Grid {
  float x, y, s;  // top left of the square and units per grid step
  ImVec2 operator()(float gx, float gy) const { return {x + gx * s, y + gy * s}; }
  float L(float v) const { return v * s; }
};

}  // namespace

bool UiIcons::Known(std::string_view name) {
  return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Later calls paint over earlier ones, so a dark detail has to come after the body it marks. The
// return value tells whether a branch took the name.
bool UiIcons::Draw(ImDrawList* dl, std::string_view name, float x0, float y0, float x1, float y1, unsigned col) {
  // Centres the largest square that fits. From (0, 0) to (200, 100) side is 100, so the grid
  // starts at (50, 0) with one unit per step.
  const float side = std::min(x1 - x0, y1 - y0);
  const Grid g{(x0 + x1 - side) * 0.5f, (y0 + y1 - side) * 0.5f, side / 100.0f};
  const float pi = 3.14159265f;
  const ImU32 dark = Shade(col, 0.62f);

  if (name == "ui/circle") {
    dl->AddCircleFilled(g(50, 50), g.L(50), col, 48);
  } else if (name == "ui/ring") {
    dl->AddCircle(g(50, 50), g.L(44), col, 48, g.L(12));
  } else if (name == "ui/star") {
    std::array<ImVec2, 10> p;
    for (int i = 0; i < 10; ++i) {
      // Starts straight up, as y grows downwards, and goes on in steps of 36 degrees: even points
      // are tips, odd ones notches. The centre at 54 puts the first tip at (50, 4) and the lowest
      // near y = 94.
      const float a = -pi / 2 + static_cast<float>(i) * pi / 5;
      const float r = (i % 2 == 0) ? 50.0f : 21.0f;
      p[static_cast<size_t>(i)] = g(50 + r * std::cos(a), 54 + r * std::sin(a));
    }
    // Concave: an inner pentagon and five points.
    std::array<ImVec2, 5> inner;
    for (int i = 0; i < 5; ++i) inner[static_cast<size_t>(i)] = p[static_cast<size_t>(i * 2 + 1)];
    dl->AddConvexPolyFilled(inner.data(), 5, col);
    // A tip is joined to the notches on either side of it; modulo 10 wraps round, so tip 0 takes
    // points 1 and 9.
    for (int i = 0; i < 5; ++i)
      dl->AddTriangleFilled(p[static_cast<size_t>(i * 2)], p[static_cast<size_t>((i * 2 + 1) % 10)],
                            p[static_cast<size_t>((i * 2 + 9) % 10)], col);
  } else if (name == "ui/lock") {
    // With y down, angles from pi to 2 pi pass over the top, from (28, 40) through (50, 18) to
    // (72, 40). The two lines carry the ends on to 50, inside the body that starts at 46.
    dl->PathArcTo(g(50, 40), g.L(22), pi, 2 * pi, 24);
    dl->PathStroke(col, 0, g.L(11));
    dl->AddLine(g(28, 40), g(28, 50), col, g.L(11));
    dl->AddLine(g(72, 40), g(72, 50), col, g.L(11));
    dl->AddRectFilled(g(16, 46), g(84, 96), col, g.L(10));
    dl->AddCircleFilled(g(50, 66), g.L(8), dark);
    dl->AddRectFilled(g(46, 66), g(54, 82), dark, g.L(3));
  } else if (name == "ui/coin") {
    dl->AddCircleFilled(g(50, 50), g.L(48), col, 48);
    dl->AddCircle(g(50, 50), g.L(36), dark, 48, g.L(6));
    dl->AddRectFilled(g(44, 30), g(56, 70), dark, g.L(5));
  } else if (name == "ui/arrow-left" || name == "ui/arrow-right" || name == "ui/arrow-up" || name == "ui/arrow-down") {
    // Drawn pointing right, then turned.
    const float turn = name == "ui/arrow-right" ? 0 : name == "ui/arrow-down" ? pi / 2 : name == "ui/arrow-left" ? pi : -pi / 2;
    auto P = [&](float gx, float gy) {
      // A positive angle turns clockwise on screen because y points down: for the down arrow the
      // tip (92, 50) has dx = 42, dy = 0 and lands on (50, 92).
      const float dx = gx - 50, dy = gy - 50;
      return g(50 + dx * std::cos(turn) - dy * std::sin(turn), 50 + dx * std::sin(turn) + dy * std::cos(turn));
    };
    const ImVec2 shaft[4] = {P(10, 40), P(55, 40), P(55, 60), P(10, 60)};
    dl->AddConvexPolyFilled(shaft, 4, col);
    dl->AddTriangleFilled(P(50, 14), P(92, 50), P(50, 86), col);
  } else if (name == "ui/pause") {
    dl->AddRectFilled(g(22, 14), g(42, 86), col, g.L(5));
    dl->AddRectFilled(g(58, 14), g(78, 86), col, g.L(5));
  } else if (name == "ui/play") {
    dl->AddTriangleFilled(g(26, 12), g(86, 50), g(26, 88), col);
  } else if (name == "ui/home") {
    dl->AddTriangleFilled(g(50, 8), g(94, 48), g(6, 48), col);
    dl->AddRectFilled(g(18, 46), g(82, 92), col, g.L(4));
    dl->AddRectFilled(g(41, 62), g(59, 92), dark, g.L(3));
  } else if (name == "ui/restart") {
    // The arc covers 324 degrees, from -63 to 261, and leaves a gap of 36 near the top for the
    // arrow head.
    dl->PathArcTo(g(50, 54), g.L(32), -pi * 0.35f, pi * 1.45f, 40);
    dl->PathStroke(col, 0, g.L(12));
    const float a = -pi * 0.35f;
    const ImVec2 tip = g(50 + 32 * std::cos(a), 54 + 32 * std::sin(a));
    // `tip` is the arc's start, already in draw list units, so the head's corners are set around
    // it by scaled lengths, not mapped through g again.
    dl->AddTriangleFilled(ImVec2(tip.x - g.L(18), tip.y - g.L(14)), ImVec2(tip.x + g.L(16), tip.y - g.L(22)),
                          ImVec2(tip.x + g.L(8), tip.y + g.L(14)), col);
  } else if (name == "ui/sound-on" || name == "ui/sound-off") {
    dl->AddRectFilled(g(8, 36), g(30, 64), col, g.L(3));
    dl->AddQuadFilled(g(26, 36), g(52, 14), g(52, 86), g(26, 64), col);
    if (name == "ui/sound-on") {
      dl->PathArcTo(g(52, 50), g.L(20), -pi / 4, pi / 4, 16);
      // Stroking also empties the path; otherwise the second arc would be joined on to the first.
      dl->PathStroke(col, 0, g.L(8));
      dl->PathArcTo(g(52, 50), g.L(38), -pi / 4, pi / 4, 20);
      dl->PathStroke(col, 0, g.L(8));
    } else {
      dl->AddLine(g(64, 34), g(92, 66), col, g.L(10));
      dl->AddLine(g(92, 34), g(64, 66), col, g.L(10));
    }
  } else if (name == "ui/music") {
    dl->AddCircleFilled(g(30, 76), g.L(15), col, 24);
    dl->AddCircleFilled(g(74, 66), g.L(15), col, 24);
    dl->AddLine(g(42, 76), g(42, 18), col, g.L(8));
    dl->AddLine(g(86, 66), g(86, 8), col, g.L(8));
    // The beam runs from 38 to 90, the outer edges of the two 8 wide stems, and its slant follows
    // their tops, 10 steps higher on the right.
    dl->AddQuadFilled(g(38, 14), g(90, 4), g(90, 20), g(38, 30), col);
  } else if (name == "ui/vibration") {
    dl->AddRectFilled(g(32, 10), g(68, 90), col, g.L(8));
    dl->AddRectFilled(g(37, 20), g(63, 76), dark, g.L(3));
    for (float dir : {-1.0f, 1.0f}) {
      const float x = 50 + dir * 30;
      const ImVec2 zig[4] = {g(x, 28), g(x + dir * 8, 40), g(x, 52), g(x + dir * 8, 64)};
      dl->AddPolyline(zig, 4, col, 0, g.L(6));
    }
  } else if (name == "ui/settings") {
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * pi / 4;
      const float c = std::cos(a), s = std::sin(a);
      // Turns a tooth's own axes, out from the centre and across, into grid points. Teeth start at
      // 30, inside the ring's band of 17 to 33, so they join it and the middle stays open.
      auto P = [&](float along, float across) { return g(50 + along * c - across * s, 50 + along * s + across * c); };
      dl->AddQuadFilled(P(30, -9), P(48, -7), P(48, 7), P(30, 9), col);
    }
    dl->AddCircle(g(50, 50), g.L(25), col, 36, g.L(16));
  } else if (name == "ui/check") {
    const ImVec2 p[3] = {g(12, 52), g(38, 78), g(88, 22)};
    dl->AddPolyline(p, 3, col, 0, g.L(16));
  } else if (name == "ui/close") {
    dl->AddLine(g(18, 18), g(82, 82), col, g.L(16));
    dl->AddLine(g(82, 18), g(18, 82), col, g.L(16));
  } else if (name == "ui/video") {
    dl->AddRectFilled(g(6, 24), g(68, 76), col, g.L(10));
    dl->AddQuadFilled(g(64, 42), g(94, 24), g(94, 76), g(64, 58), col);
    dl->AddTriangleFilled(g(28, 38), g(48, 50), g(28, 62), dark);
  } else if (name == "ui/fuel") {
    dl->AddRectFilled(g(14, 12), g(60, 92), col, g.L(6));
    dl->AddRectFilled(g(22, 20), g(52, 44), dark, g.L(3));
    const ImVec2 hose[4] = {g(60, 32), g(80, 40), g(80, 74), g(68, 82)};
    dl->AddPolyline(hose, 4, col, 0, g.L(7));
  } else if (name == "ui/steering") {
    dl->AddCircle(g(50, 50), g.L(40), col, 48, g.L(12));
    dl->AddCircleFilled(g(50, 50), g.L(12), col, 24);
    dl->AddLine(g(14, 50), g(86, 50), col, g.L(9));
    dl->AddLine(g(50, 50), g(50, 88), col, g.L(9));
  } else if (name == "ui/pedal") {
    dl->AddRectFilled(g(22, 6), g(78, 94), col, g.L(12));
    for (int i = 0; i < 5; ++i) {
      const float y = 22 + static_cast<float>(i) * 14;
      dl->AddLine(g(32, y), g(68, y), dark, g.L(5));
    }
  } else if (name == "ui/horn") {
    // An air horn: a mouthpiece, a long tube and a flared bell, two of them as on a cab roof.
    for (float y : {34.0f, 70.0f}) {
      const float k = y < 50.0f ? 0.8f : 1.0f;
      dl->AddCircleFilled(g(10, y), g.L(6), col, 16);
      dl->AddRectFilled(g(12, y - 4 * k), g(50, y + 4 * k), col);
      dl->AddQuadFilled(g(48, y - 5 * k), g(86, y - 20 * k), g(86, y + 20 * k), g(48, y + 5 * k), col);
      dl->AddRectFilled(g(84, y - 22 * k), g(94, y + 22 * k), col, g.L(3));
    }
  } else if (name == "ui/indicator-left" || name == "ui/indicator-right") {
    // The turn signal's tell-tale: a bold arrow head on a short shaft.
    const bool left = name == "ui/indicator-left";
    auto X = [&](float x) { return left ? x : 100.0f - x; };
    dl->AddTriangleFilled(g(X(6), 50), g(X(50), 14), g(X(50), 86), col);
    // Mirroring swaps the sides: on the right X(48) is 52 and X(92) is 8, so min and max put the
    // left edge first, as AddRectFilled expects.
    dl->AddRectFilled(g(std::min(X(48), X(92)), 36), g(std::max(X(48), X(92)), 64), col);
  } else if (name == "ui/hazard") {
    // The hazard switch: a triangle within a triangle.
    dl->AddTriangle(g(50, 8), g(94, 88), g(6, 88), col, g.L(10));
    dl->AddTriangle(g(50, 40), g(70, 76), g(30, 76), col, g.L(7));
  } else if (name == "ui/gift") {
    dl->AddRectFilled(g(12, 44), g(88, 94), col, g.L(5));
    dl->AddRectFilled(g(6, 30), g(94, 46), col, g.L(4));
    dl->AddRectFilled(g(44, 30), g(56, 94), dark);
    dl->AddCircle(g(38, 22), g.L(10), col, 20, g.L(6));
    dl->AddCircle(g(62, 22), g.L(10), col, 20, g.L(6));
  } else if (name == "ui/truck") {
    dl->AddRectFilled(g(4, 22), g(62, 72), col, g.L(5));
    dl->AddQuadFilled(g(64, 36), g(84, 36), g(96, 54), g(64, 72), col);
    // Fills the corner under the cab quad, whose lower edge slants from (96, 54) to (64, 72).
    dl->AddRectFilled(g(64, 54), g(96, 72), col, g.L(3));
    dl->AddRectFilled(g(70, 40), g(82, 52), dark, g.L(2));
    dl->AddCircleFilled(g(22, 78), g.L(11), col, 20);
    dl->AddCircleFilled(g(78, 78), g.L(11), col, 20);
    dl->AddCircleFilled(g(22, 78), g.L(5), dark, 16);
    dl->AddCircleFilled(g(78, 78), g.L(5), dark, 16);
  } else if (name == "ui/hand") {
    dl->AddCircle(g(40, 26), g.L(20), col, 32, g.L(5));
    // The finger starts inside the ring round its tip and reaches 18 steps into the fist, which
    // begins at 52.
    dl->AddRectFilled(g(32, 20), g(48, 70), col, g.L(8));
    dl->AddRectFilled(g(30, 52), g(84, 96), col, g.L(14));
  } else {
    return false;
  }
  return true;
}

}  // namespace rr
