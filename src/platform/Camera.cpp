/*
 * Keeps the living cameras in one shared list, which main() searches anew on each call, so a
 * changed tag or enabled state counts at once.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <vector>

namespace garrison {

std::vector<Camera*>& Camera::Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

Camera::Camera(const Camera& other)
    : ComponentT<Camera>(other),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane) {
  // The default constructor does not run for a copy, so the copy has to enter the list here.
  Cameras().push_back(this);
}

Camera::~Camera() {
  std::erase(Cameras(), this);
}

Camera* Camera::main() {
  for (Camera* camera : Cameras()) {
    if (camera->gameObject() != nullptr && camera->isActiveAndEnabled() &&
        camera->gameObject()->CompareTag(kMainCameraTag)) {
      return camera;
    }
  }
  return nullptr;
}

Vector3 Camera::forward() const {
  return transform()->forward();
}

}  // namespace garrison
