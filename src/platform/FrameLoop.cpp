#include "platform/FrameLoop.h"

#include <algorithm>

#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace garrison {

Scene* FrameLoop::scene() const {
  return fixed_ != nullptr ? fixed_ : SceneManager::Current();
}

void FrameLoop::Step(float unscaledSeconds) {
  const float real = std::clamp(unscaledSeconds, 0.0f, Time::maximumDeltaTime);
  Time::unscaledDeltaTime = real;
  Time::deltaTime = real * Time::timeScale;
  Time::unscaledTime += real;
  Time::time += Time::deltaTime;
  ++Time::frameCount;

  if (Scene* s = scene()) {
    s->RunStarts();
    s->RunUpdates();
    s->RunSequences();
    s->RunLateUpdates();
    s->EndOfFrame();
  }
  PlayerPrefs::Store().Commit();
  if (fixed_ == nullptr) SceneManager::ApplyPendingLoad();
}

void FrameLoop::RunFor(double unscaledSeconds, float step) {
  const auto frames = static_cast<long long>(unscaledSeconds / static_cast<double>(step) + 0.5);
  for (long long i = 0; i < frames; ++i)
    Step(step);
}

void FrameLoop::RunFrames(int frames, float step) {
  for (int i = 0; i < frames; ++i)
    Step(step);
}

void FrameLoop::Pause(bool paused) {
  if (Scene* s = scene()) s->SendApplicationPause(paused);
  PlayerPrefs::Store().Commit();
}

void FrameLoop::Focus(bool focused) {
  if (Scene* s = scene()) s->SendApplicationFocus(focused);
}

void FrameLoop::Quit() {
  if (Scene* s = scene()) s->SendApplicationQuit();
  PlayerPrefs::Store().Close();
}

}  // namespace garrison
