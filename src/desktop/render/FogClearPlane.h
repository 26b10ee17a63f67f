// A level plane (the ground, a road) cut where the fog may begin. Fog is worked out per pixel,
// which is a large share of what the ground's pixels cost, yet most of them lie nearer to the eye
// than the fog's start, where it adds nothing. The plane is cut along a square around the point
// under the eye that lies wholly within that distance: the square is drawn without fog, the rest
// (up to eight pieces) with it. The pieces share their corners exactly, so no seam shows.
#pragma once

#include <vector>

#include "desktop/render/MeshBuilder.h"
#include "platform/core/Math.h"

namespace rr {

class FogClearPlane {
 public:
  // Vertices appended to `out` for the cut: the clear square's first, then the rest, as
  // triangles in world space with the unit plane's uvs and its up normal (the plane's normal
  // matrix still applies).
  struct Cut {
    int clearFirst = 0, clearCount = 0;
    int fogFirst = 0, fogCount = 0;
  };

  // Cuts the unit plane on XZ under `model` for an eye at `eye` and fog from `fogStart` metres.
  // False, with nothing appended, when the plane is tilted or no part of it lies within the clear
  // square (then it is drawn whole with fog).
  static bool Make(const Mat4& model, const Vec3& eye, float fogStart, std::vector<MeshVertex>& out, Cut& cut);
};

}  // namespace rr
