// One graphics quality level of the game: how much the renderer may spend on a frame. The game's
// levels are content (content/settings/quality.json); the application holds them and which one is
// in use, and the renderer reads it every frame.
#pragma once

#include <string>

namespace rr {

struct QualityLevel {
  std::string name = "Default";
  // The 3D view is drawn at this fraction of the window's size and scaled up (the UI stays sharp).
  float renderScale = 1.0f;
  // Scaled up with filtering (soft); off, each of its pixels becomes a block of the window's
  // (sharp edges, and on a software renderer the blocks are made on the CPU for far less).
  bool smoothUpscale = true;
  // Multisampling of the 3D view on a GPU (a software renderer always draws without).
  int msaaSamples = 0;
  // Soft contact shadows under bodies and props.
  bool shadows = true;
  // The share of live particles drawn (the effects simulate all of them whatever the level).
  float particles = 1.0f;
  // Blend between mipmap levels (smooth ground far off); off: the nearest level only.
  bool trilinear = true;
  // Models drawn from their low-detail files (content/models/*_low.glb).
  bool lowDetailModels = false;
  // The share of the roadside's small props drawn (posts, bushes, tufts, fences; trees are there at
  // any share above 0). At 0 nothing of the roadside is built, trees neither.
  float roadside = 1.0f;
  // Metres from the eye past which small meshes (under about 2.5 m across: signs, posts, cones,
  // tufts, a truck's trim) are not drawn, and past which no shadow is cast.
  float propDistance = 250.0f;
  float shadowDistance = 120.0f;
  // How much of the sky the cloud layer covers; 0 draws no layer.
  float clouds = 0.0f;
  // At dusk and at night the truck's headlights light the ground ahead.
  bool headlights = true;
  // The ground's drawn detail, built with a level: gravel verges, pads and ruts at the zones, the
  // hills round the ground and the far hills on the sky.
  bool groundDetail = true;
};

}  // namespace rr
