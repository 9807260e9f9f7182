/*
 * Builds a CameraView from a camera's transform, its lens fields and the Screen size at the moment
 * of the call; the main-camera form passes on the absence of a camera as nullopt.
 */
#include "platform/render/MainCameraView.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ui/Screen.h"

namespace garrison {

CameraView ViewOf(const Camera& camera) {
  const Transform* t = camera.transform();
  return CameraView(t->position(), t->rotation(), camera.fieldOfView, camera.nearClipPlane,
                    camera.farClipPlane,
                    Vector2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)));
}

std::optional<CameraView> MainCameraView() {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return std::nullopt;
  return ViewOf(*camera);
}

}  // namespace garrison
