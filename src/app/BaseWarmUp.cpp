/*
 * Waits for the frame after which the game scene is current, then plays that scene ahead in one
 * blocking call. The crowd's steering interval and the trip statistics are saved before the coarse
 * steps and put back after them, so later frames go on with the values they had. The time played
 * is worked out from the steps that really ran, since the wall clock may end the run early.
 */
#include "app/BaseWarmUp.h"

#include <algorithm>
#include <cmath>

#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/detour/DetourCrowdWorld.h"
#include "platform/nav/NavSystem.h"
#include "ui/LoadingManager.h"
#include "world/TripStatistics.h"

namespace garrison {

namespace {

using Clock = std::chrono::steady_clock;

// The base's first frame, as the client's first frame after a load is.
constexpr float kFirstFrame = 1.0f / 60.0f;

}  // namespace

BaseWarmUp::BaseWarmUp(bool enabled, WarmUpSettings settings) : pending_(enabled), settings_(settings) {}

void BaseWarmUp::AfterFrame(FrameLoop& loop) {
  if (!pending_) return;
  Scene* scene = loop.scene();
  // Frames of other scenes leave the warm-up pending, so it still happens when the game scene
  // comes later.
  if (scene == nullptr || scene->name() != LoadingManager::kGameScene) return;
  // Cleared before the run, so loading the game scene again does not repeat the warm-up.
  pending_ = false;
  Run(loop, *scene);
}

void BaseWarmUp::Run(FrameLoop& loop, Scene& scene) {
  const auto started = Clock::now();
  loop.Step(kFirstFrame);
  // Taken after the first frame: what that frame counted stays, and only the counts of the warm-up
  // steps are undone.
  const TripStatistics::Kept counted = TripStatistics::Keep();
  // Walkers steered less often: the warm-up is over in a moment.
  auto* crowd = dynamic_cast<DetourCrowdWorld*>(NavSystem::Of(scene)->world());
  const float crowdStep = crowd != nullptr ? crowd->crowdStepSeconds() : 0.0f;
  // The larger interval wins, so a crowd that already steers less often than the setting is not
  // made to steer more often.
  if (crowd != nullptr) crowd->SetCrowdStepSeconds(std::max(crowdStep, settings_.crowdStep));
  // Measured from the start of Run, so the first frame uses up part of the allowance.
  const auto deadline = started + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(settings_.wallSeconds));
  // With the defaults, 90 / 0.1 gives 900 steps. Rounding keeps a quotient just under a whole
  // number from losing a step.
  const int steps = static_cast<int>(std::lround(settings_.gameSeconds / settings_.step));
  const int run = loop.WarmUp(steps, settings_.step,
                              [&] { return settings_.wallSeconds > 0.0 && Clock::now() >= deadline; });
  if (crowd != nullptr) crowd->SetCrowdStepSeconds(crowdStep);
  TripStatistics::Restore(counted);
  seconds_ = static_cast<float>(run) * settings_.step;
  wallTime_ = Clock::now() - started;
  Log::Debug("The base warmed up for " + std::to_string(seconds_) + " game seconds in " +
             std::to_string(wallTime_.count()) + " s");
}

}  // namespace garrison
