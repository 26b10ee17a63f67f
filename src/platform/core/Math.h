// Vector and rotation types of the engine layer: glm, Y up, forward along +Z.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rr {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
// Right of a forward (+Z) facing object seen with Y up in a right-handed frame.
inline constexpr Vec3 kRight{-1.0f, 0.0f, 0.0f};

// Euler angles are in degrees: x pitch, y yaw (positive turns from +Z towards +X), z roll.
Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& q);

// Signed yaw difference in degrees, in [-180, 180).
float DeltaAngle(float fromDegrees, float toDegrees);

// How far p lies from the segment a..b (from a itself when a and b coincide).
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b);

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  bool operator==(const Color&) const = default;
  static Color Rgb(unsigned hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
  }
};

}  // namespace rr
