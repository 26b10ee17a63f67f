// What the 3D view of a world shows, written down as numbers so that two frames can be compared:
// the active camera, the light, every visible mesh (its matrix, kind and material) and the live
// particles. A frame whose record equals the last one drawn would draw the same pixels. Zones
// pulse with the clock, and particles age, so a visible zone or a live particle always counts as
// a change.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace rr {

class World;
struct QualityLevel;

class SceneFingerprint {
 public:
  // Records the world's view for a viewport of `viewport` pixels at `quality`; true when it
  // differs from the record of the last call (and on the first call).
  bool Update(const World& world, Vec2 viewport, const QualityLevel& quality);

 private:
  void Put(float v) { words.push_back(v); }
  void Put(const Mat4& m);
  void Put(Color c);
  void Put(Vec3 v);

  std::vector<float> words, last;
  bool animated = true;  // the last record held something that moves by itself
  bool first = true;
};

}  // namespace rr
