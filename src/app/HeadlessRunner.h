#pragma once
// Runs the game without a window at a fixed step, for players who want to
// fast-forward, for tests and for benchmarks.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/RunSummary.h"
#include "platform/BoundedFile.h"

namespace garrison {

class ManualClock;
class Scene;
struct InputCommand;

// What a recording or a replay adds to a plain run.
struct HeadlessHooks {
  ManualClock* clock = nullptr;  // made the wall clock, moved on by each frame's real seconds
  std::function<void(const InputCommand&)> onInput;  // every script line as it is played
  std::optional<RunSummary>* summary = nullptr;      // receives the summary of a finished run
  // A windowed run played again: its scene sequence from the loading
  // screen, and its frames' real seconds one by one instead of --seconds
  // at --time-step.
  const std::vector<float>* frames = nullptr;
  std::string firstScene = "LevelScene";
  Links scriptLinks = Links::Follow;  // a recording's script must not lead out of its folder
  // A windowed run played again warms its base up as the window did
  // (BaseWarmUp, its whole length); other headless runs start from the load.
  bool warmUp = false;
};

int RunHeadless(const GameOptions& options, std::ostream& out, std::ostream& err,
                const HeadlessHooks& hooks = {});

// Frames longer than 1/framesPerSteer of the crowd's steering interval (a
// coarse --time-step, or a high --speed) steer the scene's crowd every
// framesPerSteer frames instead of every frame; its walkers coast in
// between. On a full base every other frame saves about a third of the run,
// and the money stays within 2% of a run at the default step.
void SteerCrowdForFrames(Scene& scene, float scaledFrameSeconds, int framesPerSteer = 2);

}  // namespace garrison
