#include "platform/FrameLoop.h"

#include <algorithm>
#include <cmath>

#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/StopRequest.h"
#include "platform/Time.h"

namespace garrison {
namespace {

// Bounds the work of one frame whatever the time scale asks for: a second
// at the top speed of 1000 in steps of 0.1 s.
constexpr int kMaximumRulesSteps = 10000;

}  // namespace

Scene* FrameLoop::scene() const {
  return fixed_ != nullptr ? fixed_ : SceneManager::Current();
}

int FrameLoop::RulesStepsFor(float scaledSeconds) {
  const float cap = Time::maximumRulesStep;
  if (cap <= 0.0f || !(scaledSeconds > cap)) return 1;
  // A hair under a whole number of caps is that number: 0.3 s in steps of
  // 0.1 s is three steps, not four.
  const double steps = std::ceil(static_cast<double>(scaledSeconds) / static_cast<double>(cap) - 1e-4);
  return static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(kMaximumRulesSteps)));
}

float FrameLoop::RulesStepFor(float scaledSeconds) {
  return scaledSeconds / static_cast<float>(RulesStepsFor(scaledSeconds));
}

void FrameLoop::Step(float unscaledSeconds) {
  const float real = std::clamp(unscaledSeconds, 0.0f, Time::maximumDeltaTime);
  const int steps = RulesStepsFor(real * Time::timeScale);
  const float piece = real / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    RunRulesStep(piece);
    // A scene switch asked for during this frame happens before the next rules step.
    if (fixed_ == nullptr && SceneManager::HasPendingLoad()) break;
    // Thousands of steps at a high speed: a stop must not wait for them all.
    if (StopRequest::Raised()) break;
  }
  PlayerPrefs::Store().Commit();
  if (fixed_ == nullptr) SceneManager::ApplyPendingLoad();
}

void FrameLoop::RunRulesStep(float unscaledSeconds) {
  Time::unscaledDeltaTime = unscaledSeconds;
  Time::deltaTime = unscaledSeconds * Time::timeScale;
  Time::unscaledTime += unscaledSeconds;
  Time::time += Time::deltaTime;
  ++Time::frameCount;

  if (Scene* s = scene()) {
    s->RunStarts();
    s->RunUpdates();
    s->RunSequences();
    s->RunLateUpdates();
    s->EndOfFrame();
  }
}

int FrameLoop::WarmUp(int steps, float step, const std::function<bool()>& stop) {
  Scene* s = scene();
  if (s == nullptr || steps <= 0 || !(step > 0.0f)) return 0;
  s->SetWarmingUp(true);
  int run = 0;
  while (run < steps && !(stop && stop()) && !StopRequest::Raised()) {
    // Game seconds whatever the speed: the warm-up's length is the rules'.
    RunRulesStep(Time::timeScale > 0.0f ? step / Time::timeScale : step);
    ++run;
  }
  s->SetWarmingUp(false);
  return run;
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
  PlayerPrefs::Store().Flush();
}

void FrameLoop::Focus(bool focused) {
  if (Scene* s = scene()) s->SendApplicationFocus(focused);
}

void FrameLoop::Quit() {
  if (Scene* s = scene()) s->SendApplicationQuit();
  PlayerPrefs::Store().Close();
}

}  // namespace garrison
