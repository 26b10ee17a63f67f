/*
 * Holds back a change under a covering UI until the fifteenth frame after the last 3D draw.
 */
#include "platform/render/RedrawGate.h"

namespace rr {

bool RedrawGate::SceneDue(const Scene& scene) {
  ++sinceDrawn;
  pending = pending || scene.changed;
  sceneDrawn = scene.forced || (pending && (scene.covered < kMostlyCovered || sinceDrawn >= kCoveredPeriod));
  if (sceneDrawn) {
    pending = false;
    sinceDrawn = 0;
  }
  return sceneDrawn;
}

}  // namespace rr
