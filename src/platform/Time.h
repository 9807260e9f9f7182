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

  static void Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    time = unscaledTime = 0.0;
    frameCount = 0;
    maximumDeltaTime = 1.0f / 3.0f;
  }
};

class Application {
 public:
  static inline int targetFrameRate = 60;  // frames per second; the client's loop honours it
};

}  // namespace garrison
