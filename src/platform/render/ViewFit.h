#pragma once
// Planes and boxes fitted to what a camera shows, so that the depth buffer
// and the shadow map spend their precision on the base in view instead of
// on empty space: the near plane pushed out to just short of the closest
// ground in the picture, the far plane at the horizon's fog, and the sun's
// shadow box round the ground the picture covers.

#include <glm/glm.hpp>

#include "platform/render/CameraView.h"

namespace garrison {

struct ClipPlanes {
  float nearClip = 0.3f;  // metres
  float farClip = 1000.0f;
};

class ViewFit {
 public:
  // Nothing in the base stands taller than this (metres): the tower, the
  // helicopters' flight.
  static constexpr float kTallest = 30.0f;
  // The ground fades into the sky's haze between these distances (metres).
  static constexpr float kFogStart = 420.0f;
  static constexpr float kFogEnd = 1600.0f;

  static ClipPlanes FitClipPlanes(const CameraView& view);
  // The sun's view and orthographic projection in one matrix, covering the
  // ground in the picture up to `range` metres from the camera, with
  // texel-sized steps so that shadows hold still while the camera pans.
  // `toSun`: unit vector; `texels`: the shadow map's side.
  static glm::mat4 FitSunShadow(const CameraView& view, const glm::vec3& toSun, float range, int texels);
};

}  // namespace garrison
