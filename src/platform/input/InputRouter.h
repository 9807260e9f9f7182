#pragma once
// The one way input reaches a scene, whether it comes from the mouse, a
// finger, a script or a recording: a pointer event goes to the widgets
// first and, when they do not take it, to the touch camera, which pans or
// picks; a key goes to every active component.

#include <string_view>

#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiInput.h"

namespace garrison {

class Scene;

class InputRouter {
 public:
  // Screen pixels (origin bottom-left, y up).
  void Pointer(Scene& scene, const PointerEvent& event);
  // An SDL key name ("Escape").
  void Key(Scene& scene, std::string_view name);

 private:
  UiInput widgets_;
};

}  // namespace garrison
