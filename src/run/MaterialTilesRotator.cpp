#include "run/MaterialTilesRotator.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace rr {

void MaterialTilesRotator::OnStart() { rend = Object().GetComponent<MeshRenderer>(); }

void MaterialTilesRotator::OnFrame() {
  if (!rend) return;
  // The offset follows absolute game time, not accumulated deltas, so it never drifts.
  const float t = static_cast<float>(GetWorld().time.time);
  rend->material.textureOffset = Vec2(t * scrollSpeed * offset_X, t * scrollSpeed * offset_Y);
}

}  // namespace rr
