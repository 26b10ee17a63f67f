// Pixel recipes of the built-in textures and zone marks.
#include "desktop/image/ProceduralTextures.h"
#include "platform/render/TextureNames.h"
#include "platform/render/ZoneMarkShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rr {
namespace {

PixelImage Blank(int w, int h) {
  PixelImage img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w * h * 4), 0);
  return img;
}

void Put(PixelImage& img, int x, int y, float r, float g, float b, float a = 1.0f) {
  uint8_t* p = img.At(x, y);
  p[0] = static_cast<uint8_t>(std::clamp(r, 0.0f, 1.0f) * 255.0f + 0.5f);
  p[1] = static_cast<uint8_t>(std::clamp(g, 0.0f, 1.0f) * 255.0f + 0.5f);
  p[2] = static_cast<uint8_t>(std::clamp(b, 0.0f, 1.0f) * 255.0f + 0.5f);
  p[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Hash noise in 0..1, tiling with the given period.
float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Tiling value noise on a lattice of period x period hashed values, smoothly interpolated.
class ValueNoise {
 public:
  explicit ValueNoise(int period) : period(period), lattice(static_cast<size_t>(period) * static_cast<size_t>(period)) {
    for (int y = 0; y < period; ++y)
      for (int x = 0; x < period; ++x) lattice[static_cast<size_t>(y * period + x)] = Hash(x, y);
  }
  // x, y >= 0, in lattice cells.
  float At(float x, float y) const {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = H(x0, y0) + (H(x0 + 1, y0) - H(x0, y0)) * sx;
    const float b = H(x0, y0 + 1) + (H(x0 + 1, y0 + 1) - H(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
  }

 private:
  // Lattice coordinates run from 0 to period (texture pixels are never negative): wrap the last.
  float H(int ix, int iy) const {
    const int x = ix >= period ? ix - period : ix, y = iy >= period ? iy - period : iy;
    return lattice[static_cast<size_t>(y * period + x)];
  }
  int period;
  std::vector<float> lattice;
};

// A few octaves of tiling noise over a size x size texture.
class Fbm {
 public:
  Fbm(int size, int baseCells) : size(size) {
    for (int o = 0; o < kOctaves; ++o) {
      cellsOf[o] = baseCells << o;
      octaves.emplace_back(cellsOf[o]);
    }
  }
  float At(int px, int py) const {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < kOctaves; ++o) {
      const int cells = cellsOf[o];
      sum += amp * octaves[static_cast<size_t>(o)].At(static_cast<float>(px) * cells / size, static_cast<float>(py) * cells / size);
      norm += amp;
      amp *= 0.5f;
    }
    return sum / norm;
  }

 private:
  static constexpr int kOctaves = 4;
  int size;
  std::vector<ValueNoise> octaves;
  int cellsOf[kOctaves] = {};
};

PixelImage Surface(int size, Vec3 base, float noiseAmount, int cells, float grain) {
  PixelImage img = Blank(size, size);
  const Fbm fbm(size, cells);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float n = (fbm.At(x, y) - 0.5f) * noiseAmount + (Hash(x, y) - 0.5f) * grain;
      Put(img, x, y, base.x + n, base.y + n, base.z + n);
    }
  return img;
}

// Grass in patches: large soft blotches of lusher and drier green, a fine blade grain, and a
// scatter of pale specks (clover, dry stalks), so a field does not read as one flat colour.
PixelImage Grass(int size) {
  PixelImage img = Blank(size, size);
  const Fbm patches(size, 2), blades(size, 16);
  const Vec3 lush{0.36f, 0.66f, 0.25f}, dry{0.55f, 0.72f, 0.30f};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float p = std::clamp((patches.At(x, y) - 0.5f) * 2.6f + 0.5f, 0.0f, 1.0f);
      const float b = (blades.At(x, y) - 0.5f) * 0.12f + (Hash(x, y) - 0.5f) * 0.07f;
      Vec3 c = lush + (dry - lush) * p + Vec3(b, b * 1.2f, b * 0.6f);
      if (Hash(x * 7 + 3, y * 5 + 1) > 0.985f) c = c * 0.6f + Vec3(0.36f, 0.36f, 0.28f);
      Put(img, x, y, c.x, c.y, c.z);
    }
  return img;
}

// One road width across u: a crumbling shoulder of broken tarmac and grit at each side, white
// edge lines worn in places, the wheel paths a little darker and smoother, a dashed centre line
// (one dash per repeat along v). The stretch between an edge line and the centre line holds no
// mark (RoadJoinGeometry patches junctions from it).
PixelImage Road(int size) {
  PixelImage img = Surface(size, {0.33f, 0.35f, 0.38f}, 0.07f, 8, 0.06f);
  const Fbm wear(size, 8), crumble(size, 16);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
      const float side = std::min(u, 1.0f - u);  // 0 at the road's edge, 0.5 in the middle
      uint8_t* px = img.At(x, y);
      Vec3 c{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
      // Wheel paths: polished darker bands a quarter of the way in from each edge.
      const float path = std::abs(side - 0.25f);
      if (path < 0.06f) c *= 0.93f + path;
      // The worn edge: a ragged line where the tarmac gives way to the grit of the shoulder.
      const float ragged = 0.03f + (crumble.At(x, y) - 0.5f) * 0.05f;
      if (side < ragged) {
        const float g = Hash(x, y);
        c = Vec3(0.46f, 0.44f, 0.40f) + Vec3((g - 0.5f) * 0.16f);
      }
      const bool edge = side > 0.04f && side < 0.07f;
      const bool worn = wear.At(x, y) > 0.62f;
      if (edge && !worn) c = Vec3(0.94f, 0.94f, 0.92f) + Vec3((Hash(x, y) - 0.5f) * 0.05f);
      else if (edge) c = c * 0.5f + Vec3(0.45f);
      const bool centre = std::abs(u - 0.5f) < 0.018f && v > 0.2f && v < 0.7f;
      if (centre) c = worn ? Vec3(0.75f, 0.66f, 0.34f) : Vec3(1.0f, 0.82f, 0.2f);
      Put(img, x, y, c.x, c.y, c.z);
    }
  return img;
}

// Stones of a few sizes and shades on a sandy grey bed.
PixelImage Gravel(int size) {
  PixelImage img = Surface(size, {0.60f, 0.57f, 0.51f}, 0.10f, 8, 0.02f);
  const Fbm stones(size, 32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float s = stones.At(x, y);
      const float shade = (Hash(x / 3, y / 3) - 0.5f) * 0.18f + (Hash(x, y) - 0.5f) * 0.08f;
      const uint8_t* px = img.At(x, y);
      float k = s > 0.58f ? 1.1f : (s < 0.4f ? 0.82f : 1.0f);
      Put(img, x, y, px[0] / 255.0f * k + shade, px[1] / 255.0f * k + shade, px[2] / 255.0f * k + shade * 0.9f);
    }
  return img;
}

// Packed dirt with two darker ruts along v (at u 0.25 and 0.75) and a grass-flecked crown
// between them: the way trucks wear into a yard. The edges fade out (alpha) into what lies under.
PixelImage Tracks(int size) {
  PixelImage img = Surface(size, {0.55f, 0.45f, 0.33f}, 0.12f, 6, 0.06f);
  const Fbm edge(size, 8);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / size;
      uint8_t* px = img.At(x, y);
      Vec3 c{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
      const float rut = std::min(std::abs(u - 0.25f), std::abs(u - 0.75f));
      if (rut < 0.07f) c *= 0.72f + rut * 2.0f;
      if (std::abs(u - 0.5f) < 0.12f && Hash(x, y) > 0.6f) c = c * 0.5f + Vec3(0.2f, 0.33f, 0.13f);
      const float side = std::min(u, 1.0f - u);
      const float a = std::clamp((side - 0.02f - (edge.At(x, y) - 0.5f) * 0.08f) * 12.0f, 0.0f, 1.0f);
      Put(img, x, y, c.x, c.y, c.z, a);
    }
  return img;
}

}  // namespace

bool ProceduralTextures::ZoneMarkCovers(ZoneMark mark, float x, float y) { return ZoneMarkShape::Covers(mark, x, y); }

PixelImage ProceduralTextures::ZoneMarkImage(ZoneMark mark, int size) {
  PixelImage img = Blank(size, size);
  auto covers = [&](float px, float py) {
    return ZoneMarkCovers(mark, px / static_cast<float>(size) * 2.0f - 1.0f, 1.0f - py / static_cast<float>(size) * 2.0f);
  };
  // Coverage at the pixel corners first: a pixel whose corners and centre agree is wholly in or
  // out (every stroke of a mark is many pixels wide), and only the pixels along an edge take
  // 4 x 4 samples for a smooth outline.
  const int n = size + 1;
  std::vector<uint8_t> corner(static_cast<size_t>(n) * static_cast<size_t>(n));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      corner[static_cast<size_t>(y * n + x)] = covers(static_cast<float>(x), static_cast<float>(y)) ? 1 : 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int c = corner[static_cast<size_t>(y * n + x)] + corner[static_cast<size_t>(y * n + x + 1)] +
                    corner[static_cast<size_t>((y + 1) * n + x)] + corner[static_cast<size_t>((y + 1) * n + x + 1)];
      const bool centre = covers(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      float a = 0.0f;
      if ((c == 0 && !centre) || (c == 4 && centre)) {
        a = centre ? 1.0f : 0.0f;
      } else {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            hits += covers(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                           static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f)
                        ? 1
                        : 0;
        a = static_cast<float>(hits) / 16.0f;
      }
      Put(img, x, y, 1, 1, 1, a);
    }
  return img;
}

PixelImage ProceduralTextures::Make(std::string_view name) {
  const int n = 256;
  if (name == TextureNames::Asphalt) return Surface(n, {0.33f, 0.35f, 0.38f}, 0.08f, 8, 0.06f);
  if (name == TextureNames::Concrete) return Surface(n, {0.72f, 0.71f, 0.68f}, 0.08f, 4, 0.04f);
  if (name == TextureNames::Grass) return Grass(n);
  if (name == TextureNames::Dirt) return Surface(n, {0.64f, 0.5f, 0.34f}, 0.14f, 6, 0.06f);
  if (name == TextureNames::Sand) return Surface(n, {0.9f, 0.8f, 0.58f}, 0.07f, 6, 0.05f);
  if (name == TextureNames::Water) return Surface(n, {0.2f, 0.55f, 0.85f}, 0.1f, 4, 0.0f);
  if (name == TextureNames::Road) return Road(n);
  if (name == TextureNames::Gravel) return Gravel(n);
  if (name == TextureNames::Tracks) return Tracks(n);
  if (name == TextureNames::Clouds) {
    // Cover in alpha: the sky keeps what lies over a threshold set by the quality level.
    PixelImage img = Blank(n, n);
    const Fbm fbm(n, 4);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) Put(img, x, y, 1, 1, 1, fbm.At(x, y));
    return img;
  }
  if (name == TextureNames::Checker) {
    PixelImage img = Blank(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const bool on = ((x / 32) + (y / 32)) & 1;
        Put(img, x, y, on ? 0.15f : 0.97f, on ? 0.15f : 0.97f, on ? 0.15f : 0.97f);
      }
    return img;
  }
  if (name == TextureNames::Stripes) {
    PixelImage img = Blank(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const bool on = ((x + y) / 32) & 1;
        Put(img, x, y, on ? 0.12f : 1.0f, on ? 0.12f : 0.8f, on ? 0.12f : 0.1f);
      }
    return img;
  }
  if (name == TextureNames::Hazard) {
    // Full colour on its own: the material's colour is left white so nothing tints it.
    PixelImage img = Blank(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const bool red = ((x + y) / 32) & 1;
        Put(img, x, y, red ? 0.85f : 0.98f, red ? 0.1f : 0.98f, red ? 0.13f : 0.98f);
      }
    return img;
  }
  if (name == TextureNames::Shadow || name == TextureNames::Particle) {
    // A round blob, dark for shadows (alpha only), white for particles.
    const int s = 128;
    PixelImage img = Blank(s, s);
    const bool shadow = name == TextureNames::Shadow;
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        const float dx = (x + 0.5f) / s * 2 - 1, dy = (y + 0.5f) / s * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Shadows: a solid core and a soft rim; particles: a round dot with a soft edge.
        float a = shadow ? std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f) : std::clamp((1.0f - d) * 2.5f, 0.0f, 1.0f);
        a = a * a * (3 - 2 * a);
        Put(img, x, y, shadow ? 0 : 1, shadow ? 0 : 1, shadow ? 0 : 1, a);
      }
    return img;
  }
  return {};
}

}  // namespace rr
