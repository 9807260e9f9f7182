#include "app/HeadlessRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>

#include "app/AppPaths.h"
#include "platform/FrameLoop.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {
namespace {

std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int) {
  interrupted = true;
}

}  // namespace

int RunHeadless(const GameOptions& options, std::ostream& out, std::ostream& err) {
  if (options.seconds < 0.0 || options.timeStep <= 0.0f || options.speed <= 0.0f) {
    err << "garrison: --seconds must be >= 0, --time-step and --speed > 0\n";
    return 2;
  }
  std::unique_ptr<PrefsStore> store = OpenPrefsStore(ResolveDataDir(options.dataDir));
  PlayerPrefs::Use(store.get());
  if (options.seed) Random::InitState(*options.seed);

  interrupted = false;
  auto previous = std::signal(SIGINT, OnInterrupt);

  Time::Reset();
  Time::maximumDeltaTime = options.timeStep;
  Time::timeScale = options.speed;
  Scene scene("LevelScene");
  scene.FinishLoading();
  FrameLoop loop(&scene);

  const auto started = std::chrono::steady_clock::now();
  while (Time::time < options.seconds && !interrupted)
    loop.Step(options.timeStep);
  loop.Quit();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::signal(SIGINT, previous);
  PlayerPrefs::Use(nullptr);
  out << "game time: " << Time::time << " s\n";
  out << "wall time: " << wall << " s\n";
  if (interrupted) out << "interrupted: saved and stopped\n";
  return 0;
}

}  // namespace garrison
