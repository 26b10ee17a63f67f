/*
 * Derives world poses from local ones by walking up the chain of parents, with no cached result,
 * so a read costs more the deeper the object lies. The world setters convert their argument into
 * the parent's space and store it through the local setters, which also renew the version stamp.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"

namespace rr {

Transform* Transform::Parent() const {
  SceneObject* p = owner.Parent();
  return p ? &p->transform : nullptr;
}

// Translation * rotation * scale: a point is scaled first, then rotated, then moved.
Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

Mat4 Transform::WorldMatrix() const {
  const Transform* p = Parent();
  return p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::Position() const {
  const Transform* p = Parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

Quat Transform::Rotation() const {
  const Transform* p = Parent();
  return p ? glm::normalize(p->Rotation() * localRotation) : localRotation;
}

Vec3 Transform::LossyScale() const {
  const Transform* p = Parent();
  return p ? p->LossyScale() * localScale : localScale;
}

// Stamps of 7 here and 12 on the parent give 12; changing either one draws a higher number from
// the shared counter.
uint64_t Transform::WorldVersion() const {
  uint64_t newest = 0;
  for (const Transform* t = this; t; t = t->Parent()) newest = std::max(newest, t->version);
  return newest;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = Parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = Parent();
  SetLocalRotation(p ? glm::inverse(p->Rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& worldRotation) {
  SetPosition(world);
  SetRotation(worldRotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(WorldMatrix() * Vec4(local, 1.0f)); }

// Needs an invertible world matrix, so no scale along the chain may be zero.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1.0f));
}

}  // namespace rr
