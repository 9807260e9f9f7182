/*
 * Plays a session frame by frame without a window until the game time is reached, the given frames
 * run out, or a stop is requested. Each frame delivers the script's input first, then steps the
 * loop, and then updates the warm-up, the clock and the watch on soldiers. The result is 0 for a
 * finished or interrupted run, 1 when the session cannot start, and 2 for a bad bound or script.
 */
#include "app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/AppPaths.h"
#include "app/BaseWarmUp.h"
#include "app/GameSession.h"
#include "app/InputScriptFile.h"
#include "app/RunBounds.h"
#include "app/RunSummary.h"
#include "platform/Clock.h"
#include "platform/FrameLoop.h"
#include "platform/SceneManager.h"
#include "platform/StopRequest.h"
#include "platform/Time.h"
#include "platform/detour/DetourCrowdWorld.h"
#include "platform/input/InputRouter.h"
#include "platform/nav/NavSystem.h"
#include "platform/ui/Screen.h"
#include "world/CharactersPool.h"
#include "world/StuckSoldierWatch.h"

namespace garrison {

void SteerCrowdForFrames(Scene& scene, float scaledFrameSeconds, int framesPerSteer) {
  auto* crowd = dynamic_cast<DetourCrowdWorld*>(NavSystem::Of(scene)->world());
  if (crowd == nullptr) return;
  // The larger value wins, so an interval that is already longer is kept: two frames of 0.05 s ask
  // for 0.1 s and would leave 0.2 s alone.
  crowd->SetCrowdStepSeconds(
      std::max(crowd->crowdStepSeconds(), static_cast<float>(framesPerSteer) * scaledFrameSeconds));
}

int RunHeadless(const GameOptions& options, std::ostream& out, std::ostream& err,
                const HeadlessHooks& hooks) {
  // Checked here too, for callers that fill GameOptions in code and never pass the command line's
  // validators.
  for (const auto& [bound, value] : {std::pair{kSecondsBound, options.seconds},
                                     {kTimeStepBound, options.timeStep},
                                     {kSpeedBound, options.speed}}) {
    if (const std::string why = OutOfBound(bound, value); !why.empty()) {
      err << "garrison: " << bound.option << " " << why << "\n";
      return 2;
    }
  }
  std::optional<ScriptPlayer> script;
  if (!options.inputScript.empty()) {
    // Loaded before the session starts, so a bad script ends the run before the save is opened.
    script = LoadInputScript(options.inputScript, err, hooks.scriptLinks);
    if (!script) return 2;
    script->onDelivered = hooks.onInput;
  }
  if (hooks.clock != nullptr) Clock::SetSource(hooks.clock);
  // Widgets are laid out on the reference screen, as a script's points
  // are, so a script gives the same run here as in a window.
  Screen::width = 1280;
  Screen::height = 720;
  Screen::dpiScale = 1.0f;
  // Listening before the load: a stop signal while the base loads still
  // ends the run through the quit hooks.
  const StopSignals signals;
  // Declared after signals and so destroyed before it: a stop signal is still listened for while
  // the session closes.
  GameSession session(options);
  if (!session.Start(hooks.firstScene, err)) {
    Clock::SetSource(nullptr);
    return 1;
  }

  // Must follow Start, which calls Time::Reset.
  Time::timeScale = options.speed;
  if (hooks.frames == nullptr) {
    // A coarse step may take a whole frame of game time at once.
    Time::maximumDeltaTime = std::max(Time::maximumDeltaTime, options.timeStep);
    SteerCrowdForFrames(*SceneManager::Current(), FrameLoop::RulesStepFor(options.timeStep * options.speed));
  }
  FrameLoop loop;
  BaseWarmUp warmUp(hooks.warmUp && !session.startedFresh(), WarmUpSettings::Exact());
  InputRouter router;
  StuckSoldierWatch watch;
  int status = 0;
  const auto started = std::chrono::steady_clock::now();
  std::size_t frame = 0;
  // At the default step and speed 2 a frame is 1/30 game second, so 60 seconds take about 1800
  // frames.
  while ((hooks.frames != nullptr ? frame < hooks.frames->size() : Time::time < options.seconds) &&
         !StopRequest::Raised()) {
    if (script && !script->BeforeFrame(*SceneManager::Current(), router)) {
      err << "garrison: " << script->error() << "\n";
      status = 2;
      break;
    }
    const float step = hooks.frames != nullptr ? (*hooks.frames)[frame++] : options.timeStep;
    loop.Step(step);
    warmUp.AfterFrame(loop);
    // The whole frame as the loop took it: unscaledDeltaTime is only its
    // last rules step's share.
    if (hooks.clock != nullptr) hooks.clock->AdvanceSeconds(std::min(step, Time::maximumDeltaTime));
    // There may be no pool yet, as on the loading screen of a replayed windowed run.
    if (const CharactersPool* pool = CharactersPool::InstanceOrNull())
      watch.Watch(Time::time, pool->characters());
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Collected before Quit, so the figures do not include what the quit hooks change.
  RunSummary summary = RunSummary::Collect(wall);
  summary.stuckSoldiers = watch.stuckSoldiers();
  loop.Quit();
  Clock::SetSource(nullptr);

  if (status != 0) return status;
  const bool interrupted = StopRequest::Raised();
  if (interrupted) out << "interrupted: saved and stopped\n";
  if (script && script->pendingLine() > 0) {
    err << "garrison: the run ended before line " << script->pendingLine() << " of " << options.inputScript
        << " came due\n";
  }
  summary.Print(options.json, out);
  // An interrupted run still prints its summary but leaves the hook's empty, which tells the
  // caller it did not finish.
  if (hooks.summary != nullptr && !interrupted) *hooks.summary = summary;
  return 0;
}

}  // namespace garrison
