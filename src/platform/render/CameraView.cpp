/*
 * Derives everything about one camera's picture from its pose, lens and screen size. The
 * constructor clamps the inputs and computes the matrices and frustum planes once; the queries
 * only read them. Pixel mappings and the projection share the same half-angle tangent, so a ray
 * through a projected point leads back to it.
 */
#include "platform/render/CameraView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace garrison {

CameraView::CameraView(const Vector3& position, const Quaternion& rotation, float fieldOfView, float nearClip,
                       float farClip, const Vector2& screenSize)
    : position_(position),
      rotation_(glm::normalize(rotation)),
      tanHalf_(std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f)),
      nearClip_(std::max(nearClip, 0.001f)),
      screen_(std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f)) {
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), position_) * glm::mat4_cast(rotation_);
  // The inverse brings world points into camera space, and the scale then flips z; in the other
  // order the flip would act on world axes.
  view_ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
  farClip_ = std::max(farClip, nearClip_ * 2.0f);
  projection_ = glm::perspective(2.0f * std::atan(tanHalf_), screen_.x / screen_.y, nearClip_, farClip_);
  // The planes of a projection's clip box, read off the rows of its matrix.
  const glm::mat4 m = glm::transpose(projection_ * view_);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[2 * axis] = m[3] + m[axis];
    planes_[2 * axis + 1] = m[3] - m[axis];
  }
  // Unit normals make the plane equation a distance in metres, which SeesSphere compares with a
  // radius.
  for (glm::vec4& plane : planes_)
    plane /= glm::length(glm::vec3(plane));
}

glm::mat4 CameraView::ProjectionWithClip(float nearClip, float farClip) const {
  // The same limits as in the constructor: near stays above zero and far is at least twice near.
  const float nearPlane = std::max(nearClip, 0.001f);
  return glm::perspective(2.0f * std::atan(tanHalf_), screen_.x / screen_.y, nearPlane,
                          std::max(farClip, nearPlane * 2.0f));
}

bool CameraView::SeesSphere(const Vector3& centre, float radius) const {
  for (const glm::vec4& plane : planes_) {
    // Wholly outside one plane is enough to reject. A ball just past a frustum corner may still
    // pass, so true means only that it may be visible.
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  }
  return true;
}

std::optional<Vector3> CameraView::WorldToScreenPoint(const Vector3& world) const {
  const glm::vec4 eye = view_ * glm::vec4(world, 1.0f);
  const float depth = -eye.z;
  // Also rejects points between the camera and the near plane. Points past the far plane or the
  // screen's edges still get coordinates.
  if (depth < nearClip_) return std::nullopt;
  const glm::vec4 clip = projection_ * eye;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return Vector3((ndc.x * 0.5f + 0.5f) * screen_.x, (ndc.y * 0.5f + 0.5f) * screen_.y, depth);
}

Ray CameraView::ScreenPointToRay(const Vector2& screenPoint) const {
  const float aspect = screen_.x / screen_.y;
  // Maps pixels to -1..1 and then to offsets one metre ahead: the middle of the screen gives 0,
  // its right edge tanHalf_ times the aspect.
  const float x = (screenPoint.x / screen_.x * 2.0f - 1.0f) * tanHalf_ * aspect;
  const float y = (screenPoint.y / screen_.y * 2.0f - 1.0f) * tanHalf_;
  return Ray{position_, glm::normalize(rotation_ * Vector3(x, y, 1.0f))};
}

float CameraView::PixelsPerMetre(float depth) const {
  // At 1080 pixels high, a 90 degree view and 10 metres, this is 540 / 10 = 54.
  return screen_.y * 0.5f / (tanHalf_ * std::max(depth, nearClip_));
}

}  // namespace garrison
