#pragma once
// One frame of the game, in the engine's order: time, first-frame steps,
// per-frame steps, timed sequences, late steps, pending destruction, and
// the commit of whatever the frame saved. The desktop client calls Step
// with the real frame time; tests and the headless runner use RunFor.
//
// A frame whose scaled time is longer than Time::maximumRulesStep runs as
// that many equal rules steps, each one whole engine frame for the scene
// (frameCount counts them); the store commits once, at the end.

#include <functional>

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

  // Brings the scene forward unseen: up to `steps` rules steps of `step`
  // game seconds each, in which only the classes that take part in a
  // warm-up step (Scene::SetWarmingUp). Nothing is committed to the store.
  // Stops early when `stop` says so; returns the steps run.
  int WarmUp(int steps, float step, const std::function<bool()>& stop = {});

  // Rules steps a frame of `scaledSeconds` is run as, and the scaled
  // length of each.
  static int RulesStepsFor(float scaledSeconds);
  static float RulesStepFor(float scaledSeconds);

  // App notifications; pause and quit commit the store and wait until the
  // save is written, and quit also checkpoints it.
  void Pause(bool paused);
  void Focus(bool focused);
  void Quit();

  Scene* scene() const;

 private:
  void RunRulesStep(float unscaledSeconds);

  Scene* fixed_;
};

}  // namespace garrison
