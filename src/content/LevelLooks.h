// How the things a level file places look unless the file says otherwise: each prop kind's preset,
// the route arrows, the coins, and the light of each sky a level may ask for. The defaults are the
// game's; content/settings/tuning.json may change them ("props", "routeArrow", "coin", "skies").
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/TextureNames.h"

namespace rr {

class JsonReader;

enum class PropKind { Building, Barrier, Tree, Container, Tank, Fence, Pump, Lamp, Water, Banner, ArrowChaser };

enum class SkyKind { Day, Dusk, Overcast, Night };

struct LevelLooks {
  // The prop kinds as level files name them, in PropKind order.
  static constexpr std::array<std::string_view, 11> kPropNames = {
      "building", "barrier", "tree", "container", "tank", "fence", "pump", "lamp", "water", "banner", "arrowChaser"};

  struct PropPreset {
    Vec3 size{1.0f};
    Color color;
    std::string texture;
    bool solid = true;
  };
  std::array<PropPreset, kPropNames.size()> props = {{
      {{12, 10, 12}, Color::Rgb(0xb8b0a4), std::string(TextureNames::Concrete), true},
      {{4, 1.1f, 0.5f}, Color::Rgb(0xe8e0d8), std::string(TextureNames::Stripes), true},
      {{4, 7, 4}, Color::Rgb(0x3f7a3a), "", true},
      {{2.5f, 2.6f, 6}, Color::Rgb(0x2a6fb0), "", true},
      {{6, 7, 6}, Color::Rgb(0xd0d4d8), "", true},
      {{10, 1.6f, 0.2f}, Color::Rgb(0x8a6a48), "", true},
      {{1.2f, 2.2f, 0.9f}, Color::Rgb(0xd23a2a), "", true},
      {{0.3f, 7, 0.3f}, Color::Rgb(0x50545a), "", true},
      {{40, 0.1f, 40}, Color::Rgb(0x3a7ac0, 0.85f), std::string(TextureNames::Water), false},
      {{8, 3, 0.3f}, Color::Rgb(0xf2c230), "", false},
      {{3, 0.2f, 3}, Color::Rgb(0xffd21a), "", false},
  }};
  const PropPreset& Preset(PropKind kind) const { return props[static_cast<size_t>(kind)]; }

  // The marker hovering over each route point.
  struct Arrow {
    Vec3 size{2.6f, 0.5f, 3.6f};
    Color color = Color::Rgb(0xffd21a);
    Color emissive = Color::Rgb(0x806000);
    float height = 7.0f;     // metres over the point
    float spinSpeed = 2.0f;  // ObjectRotator speed
  } routeArrow;

  struct Coin {
    Vec3 size{1.2f, 0.2f, 1.2f};
    Color color = Color::Rgb(0xf5c518);
    Color emissive = Color::Rgb(0x403000);
    float shininess = 0.9f;
    float pickupSize = 1.6f;  // the trigger cube's edge
    float spinSpeed = 3.0f;
  } coin;

  // The light and sky of a level ("sky" in its file); day is the scene's own light.
  static constexpr std::array<std::string_view, 4> kSkyNames = {"day", "dusk", "overcast", "night"};
  using Sky = SkyLight;
  std::array<Sky, kSkyNames.size()> skies = {{
      {},
      {{-0.8f, -0.32f, 0.5f}, Color::Rgb(0xffb27a), 0.95f, Color::Rgb(0xc8b0d0), Color::Rgb(0x8a7a6a), 0.55f,
       Color::Rgb(0x34508f), Color::Rgb(0xf3a66e), Color::Rgb(0xe6a888), 110.0f, 400.0f, 0.5f},
      {{-0.2f, -0.95f, 0.25f}, Color::Rgb(0xe4e8ec), 0.55f, Color::Rgb(0xcdd2da), Color::Rgb(0x8c9484), 0.8f,
       Color::Rgb(0x8d98a4), Color::Rgb(0xc9ced3), Color::Rgb(0xc3c8cd), 70.0f, 330.0f, 0.45f},
      {{0.3f, -0.8f, -0.5f}, Color::Rgb(0x8fa4ef), 0.3f, Color::Rgb(0x5a6ca8), Color::Rgb(0x2a3430), 0.5f,
       Color::Rgb(0x070c26), Color::Rgb(0x26325e), Color::Rgb(0x1c2546), 70.0f, 300.0f, 0.55f},
  }};
  const Sky& SkyLook(SkyKind kind) const { return skies[static_cast<size_t>(kind)]; }

  // How the ground of each texture holds a rig back (the ground's and the roads' textures, by
  // name): the GroundSurface the level gives it. A texture not listed is firm road; the game's
  // numbers for grass, dirt and sand are tuning.json's alone.
  struct Surface {
    float grip = 1.0f;               // times the tyres' own grip
    float rollingResistance = 0.0f;  // share of the weight at a crawl
    float speedResistance = 0.0f;    // share of the weight added for each 10 km/h
  };
  std::map<std::string, Surface, std::less<>> surfaces;
  Surface SurfaceOf(std::string_view texture) const {
    auto it = surfaces.find(texture);
    return it == surfaces.end() ? Surface{} : it->second;
  }

  // The game's own looks.
  static const LevelLooks& Defaults() {
    static const LevelLooks looks;
    return looks;
  }
};

}  // namespace rr
