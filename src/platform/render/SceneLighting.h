// The light and sky of a scene: one sun, an ambient term, a sky gradient and distance fog. The
// renderer uses the first live SceneLighting it finds, or these defaults when there is none.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/render/TextureNames.h"

namespace rr {

// The light and the sky alone: what a level's look may change.
struct SkyLight {
  // Direction the sunlight travels (from the sun towards the ground).
  Vec3 sunDirection{-0.35f, -0.85f, 0.4f};
  Color sunColor = Color::Rgb(0xfff4e0);
  float sunIntensity = 1.0f;
  // Light reaching surfaces facing up and down (a cheap sky/ground bounce).
  Color ambientSky = Color::Rgb(0xb8d8ff);
  Color ambientGround = Color::Rgb(0x8a9a7a);
  float ambientIntensity = 0.55f;
  Color skyTop = Color::Rgb(0x3d8fea);
  Color skyHorizon = Color::Rgb(0xc6e6ff);
  Color fogColor = Color::Rgb(0xc6e6ff);
  float fogStart = 120.0f;
  float fogEnd = 420.0f;
  // 0 no contact shadows .. 1 black.
  float shadowStrength = 0.6f;
};

class SceneLighting : public Component, public SkyLight {
 public:
  // A wide ground plane under the scene, so nothing floats over the sky's horizon.
  bool drawGround = true;
  float groundHeight = -0.02f;
  Color groundColor = Color::Rgb(0xffffff);
  std::string groundTexture{TextureNames::Grass};
  // Metres the ground texture spans before it repeats.
  float groundTextureMetres = 6.0f;

  static const SceneLighting& Current(const World& world);
};

}  // namespace rr
