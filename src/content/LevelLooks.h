// How the things a level file places look unless the file says otherwise: each prop kind's preset,
// the route arrows and the coins. The defaults are the game's; content/settings/tuning.json may
// change them ("props", "routeArrow", "coin").
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/TextureNames.h"

namespace rr {

class JsonReader;

enum class PropKind { Building, Barrier, Tree, Container, Tank, Fence, Pump, Lamp, Water, Banner, ArrowChaser };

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

  // The game's own looks.
  static const LevelLooks& Defaults() {
    static const LevelLooks looks;
    return looks;
  }
};

}  // namespace rr
