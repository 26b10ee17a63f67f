// Scrolls the texture of its object's own material with game time (belts, water, road markings).
// Scaled time: the scroll stops while the game is stopped.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class MeshRenderer;

class MaterialTilesRotator : public Component {
 public:
  // Scroll direction weights.
  float offset_X = 0.0f;
  float offset_Y = 0.0f;

  // Set by the level designer; private in spirit (nothing else reads it).
  void SetScrollSpeed(float speed) { scrollSpeed = speed; }

  void OnStart() override;
  void OnFrame() override;

 private:
  float scrollSpeed = 0.5f;
  MeshRenderer* rend = nullptr;
};

}  // namespace rr
