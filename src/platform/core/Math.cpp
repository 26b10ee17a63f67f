#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace rr {

Quat QuatFromEuler(const Vec3& degrees) {
  // Yaw about Y, then pitch about X, then roll about Z: the order a vehicle's heading reads best in.
  const Quat yaw = glm::angleAxis(glm::radians(degrees.y), Vec3(0, 1, 0));
  const Quat pitch = glm::angleAxis(glm::radians(degrees.x), Vec3(1, 0, 0));
  const Quat roll = glm::angleAxis(glm::radians(degrees.z), Vec3(0, 0, 1));
  return glm::normalize(yaw * pitch * roll);
}

Vec3 EulerFromQuat(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  // Inverse of yaw * pitch * roll (Y, X, Z order).
  const Mat4 m = glm::mat4_cast(q);
  const float m12 = m[2][1];  // row 1, column 2 in glm's column-major storage
  const float pitch = std::asin(glm::clamp(-m12, -1.0f, 1.0f));
  float yaw, roll;
  if (std::fabs(m12) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  auto wrap = [](float deg) {
    float d = std::fmod(deg, 360.0f);
    return d < 0 ? d + 360.0f : d;
  };
  return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

float DeltaAngle(float fromDegrees, float toDegrees) {
  float d = std::fmod(toDegrees - fromDegrees + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const float len2 = glm::dot(d, d);
  const float t = len2 > 1e-6f ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + d * t));
}

}  // namespace rr
