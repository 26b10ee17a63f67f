// Camera selection and the view and projection matrices.
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"

namespace rr {

Camera* Camera::Active(const World& world) {
  Camera* best = nullptr;
  for (Camera* c : world.FindComponents<Camera>())
    if (c->enabled && c->IsLive() && (!best || c->depth > best->depth)) best = c;
  return best;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  const Vec3 eye = t.Position();
  const Quat r = t.Rotation();
  // lookAt gives a view space that looks down -Z, as glm::perspective expects, even though the
  // object's own forward is +Z.
  return glm::lookAt(eye, eye + r * kForward, r * kUp);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // glm divides by the aspect, so zero or a negative value, as from a window with no area, is
  // replaced by 1.
  return glm::perspective(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClip, farClip);
}

void Camera::ScreenRay(Vec2 pixel, Vec2 windowSize, Vec3& origin, Vec3& direction) const {
  // Pixel y grows downwards and clip y upwards, hence the flip: in an 800 x 600 window, pixel
  // (400, 150) becomes (0, 0.5).
  const Vec2 ndc{2.0f * pixel.x / windowSize.x - 1.0f, 1.0f - 2.0f * pixel.y / windowSize.y};
  const Mat4 inv = glm::inverse(ProjectionMatrix(windowSize.x / windowSize.y) * ViewMatrix());
  Vec4 nearP = inv * Vec4(ndc, -1.0f, 1.0f);
  Vec4 farP = inv * Vec4(ndc, 1.0f, 1.0f);
  // Dividing by w undoes the perspective. The ray therefore starts on the near plane, not at the
  // eye.
  nearP /= nearP.w;
  farP /= farP.w;
  origin = Vec3(nearP);
  direction = glm::normalize(Vec3(farP - nearP));
}

Vec3 Camera::WorldToScreen(const Vec3& world, Vec2 windowSize) const {
  const Vec4 clip = ProjectionMatrix(windowSize.x / windowSize.y) * ViewMatrix() * Vec4(world, 1.0f);
  // A point level with the eye cannot be divided by w, so it gets a negative z and reads as not in
  // front. Points behind have a negative w, which is returned as z; their x and y come out
  // mirrored.
  if (clip.w == 0.0f) return Vec3(0.0f, 0.0f, -1.0f);
  const Vec3 ndc = Vec3(clip) / clip.w;
  return {(ndc.x + 1.0f) * 0.5f * windowSize.x, (1.0f - ndc.y) * 0.5f * windowSize.y, clip.w};
}

}  // namespace rr
