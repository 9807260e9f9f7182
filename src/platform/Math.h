#pragma once
// Vectors and rotations as the rules use them: +Y is up, +Z is forward,
// Euler angles are degrees applied Z, then X, then Y, and read back in 0..360.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace garrison {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};

Quaternion Euler(const Vector3& degrees);
// Degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& rotation);
// Rotation whose forward axis is `forward` and whose up axis leans to `up`.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
// LookRotation(heading) for a unit heading in the ground plane (y = 0), by
// half-angle formulas: the turn about +Y without building a matrix.
Quaternion FlatLookRotation(const Vector3& heading);
Quaternion Identity();

float Distance(const Vector3& a, const Vector3& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
float Lerp(float a, float b, float t);                      // t clamped to [0, 1]
float Clamp01(float value);
// Degrees brought into [0, 360).
float Repeat360(float degrees);

}  // namespace math
}  // namespace garrison
