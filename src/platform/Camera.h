#pragma once
// A view into the scene. The game reads the main camera's placement: the
// floating displays over soldiers and buildings turn to look along its
// forward direction.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace garrison {

class Camera : public ComponentT<Camera> {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60.0f;   // degrees, vertical
  float nearClipPlane = 0.3f;  // metres
  float farClipPlane = 1000.0f;

  template <class V>
  void Fields(V& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
  }

  Camera() { Cameras().push_back(this); }
  Camera(const Camera& other);
  ~Camera() override;

  // The first enabled camera on an active object tagged "MainCamera", in
  // the order the cameras were made; null when there is none.
  static Camera* main();

  Vector3 forward() const;

 private:
  static std::vector<Camera*>& Cameras();
};

}  // namespace garrison
