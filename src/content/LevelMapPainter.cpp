#include "content/LevelMapPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/ZoneMarkShape.h"

namespace rr {

namespace {

// Digits of 3 x 5 cells, a row a string, for the route numbers.
constexpr std::array<const char*, 10> kDigits = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};

struct Rgb {
  float r, g, b;
};
Rgb Of(Color c) { return {c.r, c.g, c.b}; }
Rgb Hex(unsigned h) { return Of(Color::Rgb(h)); }

class Canvas {
 public:
  // The area from minCorner to maxCorner in width x height pixels of pixelsPerMetre.
  Canvas(Vec2 minCorner, Vec2 maxCorner, float pixelsPerMetre, int width, int height)
      : lo(minCorner), hi(maxCorner), s(pixelsPerMetre) {
    image.width = std::max(1, width);
    image.height = std::max(1, height);
    image.rgba.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 255);
  }

  // Ground point -> pixel (seen from above: north up, +x on the left).
  Vec2 ToPixel(Vec2 ground) const { return Vec2((hi.x - ground.x) * s, (hi.y - ground.y) * s); }
  Vec2 ToGround(float px, float py) const { return Vec2(hi.x - px / s, hi.y - py / s); }
  float Scale() const { return s; }

  void Blend(int x, int y, Rgb c, float alpha = 1.0f) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    uint8_t* p = image.At(x, y);
    const float col[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
      p[i] = static_cast<uint8_t>(std::lround(p[i] * (1.0f - alpha) + std::clamp(col[i], 0.0f, 1.0f) * 255.0f * alpha));
  }
  void Fill(Rgb c) {
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) Blend(x, y, c);
  }
  // Every pixel whose centre lies in the rectangle gets `shade(local)`, local in -1..1 along its
  // width (as seen from above, left to right) and length (back to front); no colour leaves it.
  template <class Shade>
  void Rect(const LevelLayout::Footprint& f, Shade&& shade, float minPixels = 0.0f) {
    LevelLayout::Footprint drawn = f;
    drawn.size = glm::max(f.size, Vec2(minPixels / s));
    const auto corners = FootprintCorners(drawn);
    Vec2 pmin(1e9f), pmax(-1e9f);
    for (const Vec2& c : corners) pmin = glm::min(pmin, ToPixel(c)), pmax = glm::max(pmax, ToPixel(c));
    const float y = glm::radians(drawn.yaw);
    const Vec2 right(std::cos(y), -std::sin(y)), forward(std::sin(y), std::cos(y));
    for (int py = std::max(0, static_cast<int>(pmin.y)); py <= std::min(image.height - 1, static_cast<int>(pmax.y)); ++py)
      for (int px = std::max(0, static_cast<int>(pmin.x)); px <= std::min(image.width - 1, static_cast<int>(pmax.x)); ++px) {
        const Vec2 d = ToGround(px + 0.5f, py + 0.5f) - drawn.center;
        const Vec2 local(-glm::dot(d, right) / (drawn.size.x * 0.5f), glm::dot(d, forward) / (drawn.size.y * 0.5f));
        if (std::fabs(local.x) > 1.0f || std::fabs(local.y) > 1.0f) continue;
        shade(px, py, local, drawn.size * s);
      }
  }
  void Disc(Vec2 centre, float radius, Rgb c, float alpha = 1.0f) {
    for (int y = static_cast<int>(centre.y - radius) - 1; y <= static_cast<int>(centre.y + radius) + 1; ++y)
      for (int x = static_cast<int>(centre.x - radius) - 1; x <= static_cast<int>(centre.x + radius) + 1; ++x)
        if (glm::length(Vec2(x + 0.5f, y + 0.5f) - centre) <= radius) Blend(x, y, c, alpha);
  }
  void Line(Vec2 a, Vec2 b, float width, Rgb c, float dash = 0.0f) {
    const float length = glm::length(b - a);
    const int steps = std::max(1, static_cast<int>(length * 2.0f));
    for (int i = 0; i <= steps; ++i) {
      const float along = length * static_cast<float>(i) / static_cast<float>(steps);
      if (dash > 0.0f && std::fmod(along, dash * 2.0f) > dash) continue;
      Disc(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)), width * 0.5f, c);
    }
  }
  void Number(Vec2 centre, int n, int cell, Rgb c) {
    const std::string text = std::to_string(n);
    const int w = static_cast<int>(text.size()) * 4 * cell - cell;
    int x0 = static_cast<int>(centre.x) - w / 2;
    const int y0 = static_cast<int>(centre.y) - 5 * cell / 2;
    for (char ch : text) {
      const char* g = kDigits[static_cast<size_t>(ch - '0')];
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g[row * 3 + col] == '1')
            for (int dy = 0; dy < cell; ++dy)
              for (int dx = 0; dx < cell; ++dx) Blend(x0 + col * cell + dx, y0 + row * cell + dy, c);
      x0 += 4 * cell;
    }
  }

  PixelImage image;

 private:
  Vec2 lo, hi;
  float s;
};

Rgb PropColour(const std::string& kind) {
  if (kind == "tree") return Hex(0x2f5e2b);
  if (kind == "water") return Hex(0x3a7ac0);
  if (kind == "tank") return Hex(0xc9ced3);
  if (kind == "arrowChaser" || kind == "banner") return Hex(0xf2c230);
  return Hex(0x8d8478);  // buildings, fences, walls, pumps
}

// The used area: everything placed (the props only when `props`: a small picture shows the
// roads and zones large rather than the scenery around them), plus a margin, inside the ground.
void UsedArea(const LevelLayout& L, Vec2& lo, Vec2& hi, bool props) {
  lo = Vec2(1e9f), hi = Vec2(-1e9f);
  auto take = [&](Vec2 p, float r) { lo = glm::min(lo, p - Vec2(r)), hi = glm::max(hi, p + Vec2(r)); };
  take(L.spawn, 10.0f);
  for (const auto& r : L.roads) take(r.from, r.width), take(r.to, r.width);
  for (const auto& z : L.zones) take(z.area.center, std::max(z.area.size.x, z.area.size.y));
  if (props)
    for (const auto& p : L.props) take(p.area.center, std::max(p.area.size.x, p.area.size.y) * 0.5f);
  for (const auto& h : L.hurdles) take(h.area.center, 3.0f);
  for (const Vec3& c : L.coins) take(Vec2(c.x, c.z), 3.0f);
  lo -= Vec2(15.0f), hi += Vec2(15.0f);
  lo = glm::max(lo, -L.groundSize * 0.5f), hi = glm::min(hi, L.groundSize * 0.5f);
  // A ground smaller than what stands on it still leaves an area to draw.
  hi = glm::max(hi, lo + Vec2(1.0f));
}

// Marks and lines keep their size down to a 600-pixel picture and shrink with smaller ones.
void Draw(const LevelLayout& L, Canvas& canvas, int longSide) {
  const float k = std::min(1.0f, static_cast<float>(longSide) / 600.0f);
  canvas.Fill(Hex(0x5d8a45));
  for (const auto& r : L.roads) {
    // As the game lays them: a little longer than the segment so bends join; never thinner than
    // a few pixels, and with a centre line only where there is room for one.
    const float width = std::max(r.width, 9.0f / canvas.Scale());
    const bool lined = width * canvas.Scale() >= 12.0f;
    const Vec2 d = r.to - r.from;
    const LevelLayout::Footprint f{(r.from + r.to) * 0.5f, glm::degrees(std::atan2(d.x, d.y)),
                                   Vec2(width, glm::length(d) + width * 0.5f)};
    canvas.Rect(f, [&](int x, int y, Vec2 local, Vec2) {
      const bool centreLine =
          lined && std::fabs(local.x) < 0.04f && std::fmod(std::fabs(local.y) * 20.0f, 2.0f) < 1.0f;
      canvas.Blend(x, y, centreLine ? Hex(0xe8e8e8) : Hex(0x3b3d40));
    });
  }
  for (const auto& p : L.props)
    canvas.Rect(p.area, [&](int x, int y, Vec2 local, Vec2 pixels) {
      const bool edge = (1.0f - std::fabs(local.x)) * pixels.x < 2.0f * k || (1.0f - std::fabs(local.y)) * pixels.y < 2.0f * k;
      const Rgb c = PropColour(p.kind);
      canvas.Blend(x, y, edge ? Rgb{c.r * 0.6f, c.g * 0.6f, c.b * 0.6f} : c, p.kind == "water" ? 0.8f : 1.0f);
    }, 4.0f * k);
  for (const auto& z : L.zones) {
    if (z.tag == "LoaderTrigger" && !z.ownLoader) continue;  // hidden in play
    const Rgb c = Of(ZoneMarkColor(z.mark));
    const float markSide = std::min(z.area.size.x, z.area.size.y);
    canvas.Rect(z.area, [&](int x, int y, Vec2 local, Vec2 pixels) {
      const bool edge = (1.0f - std::fabs(local.x)) * pixels.x < 2.5f * k || (1.0f - std::fabs(local.y)) * pixels.y < 2.5f * k;
      // The kind's mark in a square of the zone's short side, its top towards the zone's front.
      const Vec2 mark(local.x * z.area.size.x / markSide, local.y * z.area.size.y / markSide);
      const bool glyph = ZoneMarkShape::Covers(z.mark, mark.x * 1.15f, mark.y * 1.15f);
      if (edge) canvas.Blend(x, y, c);
      else if (glyph) canvas.Blend(x, y, Hex(0xffffff));
      else canvas.Blend(x, y, c, z.park ? 0.75f : 0.45f);  // a parking bay solid, a drive-in zone lighter
    }, std::max(14.0f, 16.0f * k));
  }
  const int stripe = std::max(1, static_cast<int>(std::lround(3.0f * k)));
  for (const auto& h : L.hurdles)
    canvas.Rect(h.area, [&](int x, int y, Vec2, Vec2) {
      canvas.Blend(x, y, ((x + y) / stripe) % 2 ? Hex(0xf08a24) : Hex(0x1a1a1a));
    }, 7.0f * k);
  for (const Vec3& coin : L.coins) {
    const Vec2 p = canvas.ToPixel(Vec2(coin.x, coin.z));
    canvas.Disc(p, std::max(1.5f, 4.0f * k), Hex(0x8a6a00));
    canvas.Disc(p, std::max(1.0f, 3.0f * k), Hex(0xffd21a));
  }

  // The route: from the spawn through each point in order, each point numbered (on a big picture;
  // a small one shows the roads, zones and the start alone).
  std::vector<Vec2> route{canvas.ToPixel(L.spawn)};
  for (int z : L.route)
    if (z >= 0 && static_cast<size_t>(z) < L.zones.size()) route.push_back(canvas.ToPixel(L.zones[static_cast<size_t>(z)].area.center));
  const bool big = longSide >= LevelMapPainter::kNumberedSize;
  for (size_t i = 0; big && i + 1 < route.size(); ++i) canvas.Line(route[i], route[i + 1], std::max(1.5f, 2.5f * k), Hex(0x7fdbff), 6.0f * k);
  {
    // The spawn: an arrow the way the truck faces.
    const float y = glm::radians(L.spawnYaw);
    const Vec2 forward(-std::sin(y), -std::cos(y));  // in pixels: +x shows left, +z up
    const Vec2 side(-forward.y, forward.x);
    const Vec2 tip = route[0] + forward * (14.0f * k), back = route[0] - forward * (8.0f * k);
    for (float t = 0.0f; t <= 1.0f; t += 0.02f) {
      const Vec2 at = back + (tip - back) * t;
      canvas.Line(at - side * (9.0f * k * (1.0f - t)), at + side * (9.0f * k * (1.0f - t)), 1.5f, Hex(0xffffff));
    }
    canvas.Disc(route[0], std::max(1.0f, 2.5f * k), Hex(0x1a1a1a));
  }
  // Each number stands beside its point, on a short leader, so the zone's mark stays in view.
  for (size_t i = 1; big && i < route.size(); ++i) {
    const Vec2 badge = route[i] + Vec2(20.0f, -20.0f);
    canvas.Line(route[i], badge, 2.0f, Hex(0x1a1a1a));
    canvas.Disc(badge, 11.0f, Hex(0x1a1a1a));
    canvas.Disc(badge, 9.5f, Hex(0xffffff));
    canvas.Number(badge, static_cast<int>(i), 2, Hex(0x1a1a1a));
  }
}

}  // namespace

PixelImage LevelMapPainter::Paint(const LevelLayout& L, int longSide) {
  Vec2 lo, hi;
  UsedArea(L, lo, hi, true);
  longSide = std::max(1, longSide);
  const float scale = static_cast<float>(longSide) / std::max(hi.x - lo.x, hi.y - lo.y);
  Canvas canvas(lo, hi, scale, static_cast<int>(std::ceil((hi.x - lo.x) * scale)),
                static_cast<int>(std::ceil((hi.y - lo.y) * scale)));
  Draw(L, canvas, longSide);
  return std::move(canvas.image);
}

PixelImage LevelMapPainter::PaintFitted(const LevelLayout& L, int width, int height) {
  width = std::max(1, width), height = std::max(1, height);
  Vec2 lo, hi;
  UsedArea(L, lo, hi, false);
  // Widen the short way round the centre until the area has the picture's shape.
  const float scale = std::min(static_cast<float>(width) / (hi.x - lo.x), static_cast<float>(height) / (hi.y - lo.y));
  const Vec2 centre = (lo + hi) * 0.5f, half = Vec2(static_cast<float>(width), static_cast<float>(height)) * (0.5f / scale);
  Canvas canvas(centre - half, centre + half, scale, width, height);
  Draw(L, canvas, std::max(width, height));
  return std::move(canvas.image);
}

}  // namespace rr
