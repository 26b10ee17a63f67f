// A box collider: solid (collides, fires OnCollided) or a trigger (passes through, fires
// OnTriggerEntered). It joins the rigid body of its object or of its nearest ancestor; without
// one it is static (ground, walls, zones).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rr {

class BoxCollider : public Component {
 public:
  // Fields are read at every physics step: set them at any time.
  Vec3 size{1.0f};    // full size in the object's local space, scaled with the object
  Vec3 center{0.0f};  // in the object's local space
  bool isTrigger = false;
  // A disabled collider leaves the physics world: no contacts, no ray hits.
  bool enabled = true;
  float friction = 0.8f;

  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace rr
