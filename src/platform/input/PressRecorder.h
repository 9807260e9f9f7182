#pragma once
// Turns live input into lines of an input script, for recordings: a press
// and its release become a tap (one frame) or a hold, named by the object
// they went to (the button, or the building the camera picked) so a replay
// finds it wherever the camera is; a press with nothing to name is kept as
// its point. A press that wandered off as a drag only moves the camera or
// a slider and is left out. Keys are kept as they come.
//
// Times follow ScriptPlayer's clock: game seconds from the first frame of
// the named scene; input before that frame has run is not kept.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/input/InputScript.h"
#include "platform/ui/PointerEvent.h"

namespace garrison {

class Scene;

class PressRecorder {
 public:
  PressRecorder(std::string sceneName, std::function<void(const InputCommand&)> onCommand)
      : sceneName_(std::move(sceneName)), onCommand_(std::move(onCommand)) {}

  // Call before every frame with the scene about to be stepped, after the
  // frame's events.
  void BeforeFrame(const Scene& scene);
  // Call with each event before it is routed, so the press is judged on the
  // screen it was made on.
  void Pointer(Scene& scene, const PointerEvent& event);
  void Key(std::string_view name);

 private:
  struct Press {
    double time = 0.0;
    Vector2 start{0.0f};  // screen pixels
    std::optional<std::string> name;
    bool dragged = false;
  };

  std::optional<double> Now() const;
  std::optional<std::string> NameAt(Scene& scene, const Vector2& point) const;

  std::string sceneName_;
  std::function<void(const InputCommand&)> onCommand_;
  std::optional<double> origin_;
  bool live_ = false;  // a frame of the scene has run
  std::map<int, Press> presses_;
};

}  // namespace garrison
