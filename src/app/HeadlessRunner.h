#pragma once
// Runs the game without a window at a fixed step, for players who want to
// fast-forward, for tests and for benchmarks.

#include <ostream>

#include "app/GameOptions.h"

namespace garrison {

class Scene;

int RunHeadless(const GameOptions& options, std::ostream& out, std::ostream& err);

// Frames longer than half the crowd's steering interval (a coarse
// --time-step, or a high --speed) steer the scene's crowd every other frame
// instead of every frame; its walkers coast in between. On a full base
// this saves about a third of the run, and the money stays within 2% of a
// run at the default step.
void SteerCrowdForFrames(Scene& scene, float scaledFrameSeconds);

}  // namespace garrison
