#pragma once
// Frame time as the rules read it. The frame loop writes these once per
// frame; everything else only reads them (timeScale excepted).

namespace garrison {

class Time {
 public:
  static inline float deltaTime = 0.0f;          // seconds, scaled by timeScale
  static inline float unscaledDeltaTime = 0.0f;  // seconds, real
  static inline float timeScale = 1.0f;
  static inline double time = 0.0;          // scaled seconds since the loop started
  static inline double unscaledTime = 0.0;  // real seconds since the loop started
  static inline int frameCount = 0;
  // Longest real step one frame may take, before the time scale applies (a
  // stalled window must not teleport soldiers); coarse headless steps raise it.
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  // Longest scaled step the rules take at once. A longer frame (a coarse
  // headless step, a high time scale) is run as several equal rules steps,
  // so that walkers, timers and queues see the same game, only faster.
  // 0 takes every frame in one step.
  static inline float maximumRulesStep = 0.1f;

  static void Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    time = unscaledTime = 0.0;
    frameCount = 0;
    maximumDeltaTime = 1.0f / 3.0f;
    maximumRulesStep = 0.1f;
  }
};

class Application {
 public:
  static inline int targetFrameRate = 60;  // frames per second; the client's loop honours it
  // No window: what is only ever drawn (a display turning to the camera) is
  // not worked out. Set before the scene loads.
  static inline bool isBatchMode = false;
};

}  // namespace garrison
