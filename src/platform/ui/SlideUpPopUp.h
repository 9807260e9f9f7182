#pragma once
// The slide-up presentation every modal pop-up shares. A pop-up waits half a
// screen above the top edge, eases down to the centre when opened and back
// up when closed, where it is hidden.
//
// Owners keep their own fields (the time since the last open or close, the
// request flag, `isFinished`, the curve and the speed) and hand them to
// these steps, so one owner can run several pop-ups with one `isFinished`.
// An owner's per-frame step adds the frame's delta time to its time field,
// then calls Step.
//
// Positions are screen pixels (origin bottom-left, y up): a pop-up root
// lives on a screen-space canvas, where world positions are screen pixels.
//
// Open puts the pop-up on its scene's PopUpStack (when the scene has one),
// with the owner's close operation, so Escape closes the topmost pop-up;
// Close takes it off again.

#include <functional>

#include "platform/AnimationCurve.h"
#include "platform/Math.h"

namespace garrison {

class GameObject;

class SlideUpPopUp {
 public:
  struct Options {
    bool blocksWorldTaps = false;   // world taps are ignored from the first shown frame until closing
    std::function<void()> refresh;  // run on the first shown frame; may be empty
  };

  // The centre of the canvas `root` is on (of the screen when it is on
  // none), and (W/2, 1.5 H, 0) for the current screen.
  static Vector3 ShownPosition(const GameObject* root);
  static Vector3 HiddenPosition();
  static void PlaceHidden(GameObject* root);

  // Puts the root at the hidden position, restarts the time and sets the
  // request. `close` is the owner's close operation, which Escape calls
  // while this pop-up is the topmost.
  static void Open(GameObject* root, float& timePosition, bool& request, std::function<void()> close);
  // Restarts the time and clears the request; the steps slide it away.
  static void Close(float& timePosition, bool& request);

  // One frame of one pop-up; `timePosition` already holds this frame's time.
  // The slide covers clamp01(curve(time) x animationSpeed / 10) of the
  // remaining way each frame.
  static void Step(GameObject* root, float timePosition, bool request, bool& isFinished,
                   const AnimationCurve& showUpCurve, float animationSpeed, const Options& options);
};

}  // namespace garrison
