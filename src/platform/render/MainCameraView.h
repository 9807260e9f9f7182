#pragma once
// How the player sees the scene: through the main camera, with its lens.

#include <optional>

#include "platform/render/CameraView.h"

namespace garrison {

class Camera;

// The camera's placement and lens on the present screen.
CameraView ViewOf(const Camera& camera);
// Through Camera::main(); none when the scene has no main camera.
std::optional<CameraView> MainCameraView();

}  // namespace garrison
