#pragma once
// One frame of the game, in the engine's order: time, first-frame steps,
// per-frame steps, timed sequences, late steps, pending destruction, and
// the commit of whatever the frame saved. The desktop client calls Step
// with the real frame time; tests and the headless runner use RunFor.

#include "platform/Scene.h"

namespace garrison {

class FrameLoop {
 public:
  // Steps this scene. Without one, steps SceneManager's current scene and
  // carries out scene switches between frames.
  explicit FrameLoop(Scene* scene = nullptr) : fixed_(scene) {}

  // One frame of `unscaledSeconds` real time.
  void Step(float unscaledSeconds);
  // Steps whole frames of `step` seconds until `unscaledSeconds` have passed.
  void RunFor(double unscaledSeconds, float step = 1.0f / 60.0f);
  void RunFrames(int frames, float step = 1.0f / 60.0f);

  // App notifications; pause and quit commit the store at once, and quit
  // also checkpoints it.
  void Pause(bool paused);
  void Focus(bool focused);
  void Quit();

  Scene* scene() const;

 private:
  Scene* fixed_;
};

}  // namespace garrison
