#include "platform/Math.h"

#include <algorithm>
#include <cmath>

namespace garrison::math {

Quaternion Identity() {
  return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

Quaternion Euler(const Vector3& degrees) {
  const Vector3 r = glm::radians(degrees);
  const Quaternion qx = glm::angleAxis(r.x, kRight);
  const Quaternion qy = glm::angleAxis(r.y, kUp);
  const Quaternion qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

float Repeat360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

Vector3 EulerAngles(const Quaternion& rotation) {
  // R = Ry * Rx * Rz; glm matrices are column-major, so m[c][r].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y;
  float z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll folds into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Repeat360(glm::degrees(x)), Repeat360(glm::degrees(y)), Repeat360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return Identity();
  const Vector3 z = forward / length;
  Vector3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // Forward parallel to up: any right axis will do; pick a stable one.
    x = glm::cross(std::abs(z.y) < 0.9f ? kUp : kRight, z);
  }
  x = glm::normalize(x);
  const Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion FlatLookRotation(const Vector3& heading) {
  // The yaw t has sin t = x and cos t = z. Of the two half-angle forms, the
  // one whose root is far from zero keeps the other part accurate.
  if (heading.z >= 0.0f) {
    const float c = std::sqrt(0.5f * (1.0f + heading.z));
    return Quaternion(c, 0.0f, heading.x / (2.0f * c), 0.0f);
  }
  const float s = std::copysign(std::sqrt(0.5f * (1.0f - heading.z)), heading.x);
  return Quaternion(heading.x / (2.0f * s), 0.0f, s, 0.0f);
}

float Distance(const Vector3& a, const Vector3& b) {
  return glm::length(a - b);
}

float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * Clamp01(t);
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

}  // namespace garrison::math
