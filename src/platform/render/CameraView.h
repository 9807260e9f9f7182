#pragma once
// The projection of one camera onto the screen: view and projection
// matrices for the renderer, and the mappings between world points and
// screen pixels (origin bottom-left, y up) for labels and taps.
//
// The engine's axes are left-handed (+x right, +y up, +z forward, as the
// camera looks); OpenGL's eye space looks down -z, so the view flips z.

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "platform/Math.h"

namespace garrison {

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class CameraView {
 public:
  CameraView(const Vector3& position, const Quaternion& rotation, float fieldOfView, float nearClip,
             float farClip, const Vector2& screenSize);

  const glm::mat4& view() const { return view_; }
  const glm::mat4& projection() const { return projection_; }
  glm::mat4 viewProjection() const { return projection_ * view_; }
  const Vector3& position() const { return position_; }
  Vector3 forward() const { return rotation_ * math::kForward; }

  // Screen pixels and the distance in front of the camera (metres along its
  // forward axis); none for points behind it.
  std::optional<Vector3> WorldToScreenPoint(const Vector3& world) const;
  // The ray from the camera through a screen pixel.
  Ray ScreenPointToRay(const Vector2& screenPoint) const;
  // Screen pixels per metre for something `depth` metres in front.
  float PixelsPerMetre(float depth) const;
  // Metres in front of the camera (along its forward axis).
  float Depth(const Vector3& world) const { return glm::dot(world - position_, forward()); }
  // Whether any of the ball (centre, radius in metres) can be in the picture.
  bool SeesSphere(const Vector3& centre, float radius) const;
  // The same lens with other clip planes (metres), for a renderer that fits
  // them to what is in view.
  glm::mat4 ProjectionWithClip(float nearClip, float farClip) const;
  float nearClip() const { return nearClip_; }
  float farClip() const { return farClip_; }
  const Vector2& screenSize() const { return screen_; }

 private:
  Vector3 position_;
  Quaternion rotation_;
  float tanHalf_;
  float nearClip_;
  float farClip_;
  Vector2 screen_;
  glm::mat4 view_;
  glm::mat4 projection_;
  std::array<glm::vec4, 6> planes_{};  // the frustum's sides, inward normals (xyz) and offsets (w)
};

}  // namespace garrison
