/*
 * Looks the camera up afresh for each pointer event the widgets leave; with no camera the event is
 * dropped. Keys bypass the widgets.
 */
#include "platform/input/InputRouter.h"

#include "platform/CameraController.h"
#include "platform/Scene.h"

namespace garrison {

void InputRouter::Pointer(Scene& scene, const PointerEvent& event) {
  if (widgets_.Dispatch(scene, event)) return;
  if (CameraController* camera = CameraController::InstanceOrNull()) camera->HandlePointer(event);
}

void InputRouter::Key(Scene& scene, std::string_view name) {
  scene.SendKeyDown(name);
}

}  // namespace garrison
