#pragma once
// A returning player's base is shown lived in. Right after the base's
// scene loads, behind the loading screen, its first frame runs as usual
// (the offline earnings are paid there); then the soldiers, the queues, the
// airplanes and the other vehicles play on unseen for about a minute
// before the first frame is drawn. That time was paid by the offline
// earnings, so the warm-up pays, counts and saves nothing: only the classes
// that move the base step (Component::FrameSteps::warmUp), a soldier's
// training pays nothing while it lasts, and the trip statistics are put
// back as they were. A fresh game starts as it always did.

#include <chrono>

namespace garrison {

class FrameLoop;
class Scene;

struct WarmUpSettings {
  float gameSeconds = 90.0f;
  float step = 0.1f;         // game seconds per rules step
  float crowdStep = 0.2f;    // game seconds between two steers of a walker
  double wallSeconds = 1.5;  // bound on the real time it takes; 0 for none

  // The whole length however long it takes: a recording's warm-up, which
  // its replay must play again exactly.
  static WarmUpSettings Exact() {
    WarmUpSettings settings;
    settings.wallSeconds = 0.0;
    return settings;
  }
};

class BaseWarmUp {
 public:
  // `enabled` false (a fresh game, a headless run): AfterFrame does nothing.
  explicit BaseWarmUp(bool enabled, WarmUpSettings settings = {});

  // Called after every frame, before it is drawn: when that frame brought
  // the base's scene in, runs the base's first frame and the warm-up, once.
  void AfterFrame(FrameLoop& loop);

  // Game seconds the warm-up played (0 before it, or without one).
  float seconds() const { return seconds_; }
  // Real time it took.
  std::chrono::duration<double> wallTime() const { return wallTime_; }

 private:
  void Run(FrameLoop& loop, Scene& scene);

  bool pending_;
  WarmUpSettings settings_;
  float seconds_ = 0.0f;
  std::chrono::duration<double> wallTime_{0.0};
};

}  // namespace garrison
