// Pose of a scene object: local position, rotation and scale relative to its parent, and the
// world pose derived from them.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace rr {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return owner; }
  Transform* Parent() const;

  const Vec3& LocalPosition() const { return localPosition; }
  const Quat& LocalRotation() const { return localRotation; }
  const Vec3& LocalScale() const { return localScale; }
  void SetLocalPosition(const Vec3& p) {
    localPosition = p;
    Touch();
  }
  void SetLocalRotation(const Quat& q) {
    localRotation = glm::normalize(q);
    Touch();
  }
  void SetLocalScale(const Vec3& s) {
    localScale = s;
    Touch();
  }
  Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  // A stamp from one counter of all transforms, renewed by every change of this local pose (and
  // of its parent). WorldVersion, the newest stamp up the chain of parents, changes whenever the
  // world pose may have: a cache derived from the world pose stays valid while it reads the same.
  uint64_t Version() const { return version; }
  uint64_t WorldVersion() const;
  void MarkChanged() { Touch(); }

  Vec3 Position() const;
  Quat Rotation() const;
  // Product of the scales up the hierarchy (exact for unrotated or uniform scales).
  Vec3 LossyScale() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  void SetPositionAndRotation(const Vec3& world, const Quat& worldRotation);
  Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }

  Mat4 LocalMatrix() const;
  Mat4 WorldMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

 private:
  SceneObject& owner;
  Vec3 localPosition{0.0f};
  Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale{1.0f};
  void Touch() { version = ++changeCounter; }
  static inline uint64_t changeCounter = 0;
  uint64_t version = ++changeCounter;
};

}  // namespace rr
