// A view into the world from its object's pose, looking along the object's forward (+Z). The
// renderer draws from the active camera: the live, enabled one with the highest depth.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class Camera : public Component {
 public:
  // Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // Of several live cameras the one with the highest depth wins; on a tie the one made first.
  int depth = 0;
  // A disabled camera is ignored even while its object is active.
  bool enabled = true;

  // The camera the renderer uses this frame, or nullptr (then the renderer keeps its last view).
  static Camera* Active(const World& world);

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // A ray from the camera through a point of the window (pixels, origin top left).
  void ScreenRay(Vec2 pixel, Vec2 windowSize, Vec3& origin, Vec3& direction) const;
  // Window pixel of a world point; z of the result > 0 when the point is in front of the camera.
  Vec3 WorldToScreen(const Vec3& world, Vec2 windowSize) const;
};

}  // namespace rr
