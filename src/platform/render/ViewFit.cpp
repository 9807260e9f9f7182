#include "platform/render/ViewFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace garrison {
namespace {

// Where the ray through a screen point meets the ground, at most `range`
// metres from the camera along it (a ray at or above the horizon ends there).
glm::vec3 GroundPoint(const CameraView& view, const Vector2& screen, float range) {
  const Ray ray = view.ScreenPointToRay(screen);
  float distance = range;
  if (ray.direction.y < -1e-4f) distance = std::min(range, -ray.origin.y / ray.direction.y);
  return ray.origin + ray.direction * std::max(distance, 0.0f);
}

std::array<Vector2, 5> ScreenProbes(const CameraView& view) {
  const Vector2 size = view.screenSize();
  return {Vector2(0, 0), Vector2(size.x, 0), Vector2(size.x, size.y), Vector2(0, size.y), size * 0.5f};
}

}  // namespace

ClipPlanes ViewFit::FitClipPlanes(const CameraView& view) {
  // The closest ground in the picture is under its bottom edge. The near
  // plane stays well short of it: what stands between (a tower, a
  // helicopter) clips only when the camera is all but inside it.
  const float height = view.position().y;
  float closest = kFogEnd;
  for (const Vector2& probe : ScreenProbes(view)) {
    const Ray ray = view.ScreenPointToRay(probe);
    if (ray.direction.y < -1e-4f) closest = std::min(closest, -height / ray.direction.y);
  }
  ClipPlanes planes;
  planes.nearClip = std::clamp(closest * 0.4f, view.nearClip(), 40.0f);
  planes.farClip = std::max(kFogEnd + 100.0f + height, planes.nearClip * 2.0f);
  return planes;
}

glm::mat4 ViewFit::FitSunShadow(const CameraView& view, const glm::vec3& toSun, float range, int texels) {
  const glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 sunView = glm::lookAt(glm::vec3(0.0f), -toSun, up);
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const Vector2& probe : ScreenProbes(view)) {
    const glm::vec3 ground = GroundPoint(view, probe, range);
    for (float y : {0.0f, kTallest}) {
      const glm::vec3 p = glm::vec3(sunView * glm::vec4(ground.x, y, ground.z, 1.0f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  // A square of whole texels, moved in whole texels: the same ground falls
  // on the same texels from frame to frame.
  const float side = std::max(hi.x - lo.x, hi.y - lo.y) + 2.0f;
  const float texel = side / static_cast<float>(std::max(texels, 1));
  const glm::vec2 centre = glm::floor((glm::vec2(lo + hi) * 0.5f) / texel) * texel;
  const float half = side * 0.5f;
  // The eye space looks down -z: the nearest caster has the largest z.
  const glm::mat4 box = glm::ortho(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                                   -hi.z - 60.0f, -lo.z + 60.0f);
  return box * sunView;
}

}  // namespace garrison
