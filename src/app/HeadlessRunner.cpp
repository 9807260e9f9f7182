#include "app/HeadlessRunner.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/AppPaths.h"
#include "app/GameSession.h"
#include "app/InputScriptFile.h"
#include "economy/Formatter.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/FrameLoop.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/detour/DetourCrowdWorld.h"
#include "platform/input/InputRouter.h"
#include "platform/nav/NavSystem.h"
#include "platform/ui/Screen.h"
#include "world/TripStatistics.h"

namespace garrison {
namespace {

std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int) {
  interrupted = true;
}

struct Summary {
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  MoneyUnit money;
  int gems = 0;
  int areasOpen = 0;
  TripCounts trips;
  nlohmann::json levels;  // every stat's level, by area, tower and gate
};

nlohmann::json Levels(const GameItemsDataManager& catalogue) {
  nlohmann::json areas = nlohmann::json::array();
  for (const ScenarioModel& area : catalogue.scenarios) {
    areas.push_back({{"name", area._uniqueId},
                     {"value", area.value.level},
                     {"speed", area.speed.level},
                     {"capacity", area.capacity.level},
                     {"queueSize", area.queueSize.level}});
  }
  nlohmann::json spawners = nlohmann::json::array();
  for (const SpawnerModel& spawner : catalogue.spawners)
    spawners.push_back({{"frequency", spawner.frequency.level}, {"level", spawner.level.level}});
  nlohmann::json gates = nlohmann::json::array();
  for (const QueueBundleModel& bundle : catalogue.queueBundels) {
    for (const UpgradableDouble& gate : bundle.items)
      gates.push_back(gate.level);
  }
  return {{"numberOfOpenedScenarios", catalogue.numberOfOpenedScenarios},
          {"areas", areas},
          {"spawners", spawners},
          {"gates", gates}};
}

Summary Collect(double wallSeconds) {
  Summary s;
  s.gameSeconds = Time::time;
  s.wallSeconds = wallSeconds;
  if (MoneyManager* wallet = MoneyManager::InstanceOrNull()) {
    s.money = wallet->money;
    s.gems = wallet->gems;
  }
  if (GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull()) {
    s.areasOpen = catalogue->numberOfOpenedScenarios;
    s.levels = Levels(*catalogue);
  }
  s.trips = TripStatistics::Counts();
  return s;
}

void Print(const Summary& s, bool json, std::ostream& out) {
  const std::string money = Formatter::StringFormat(s.money);
  out << "game time:   " << s.gameSeconds << " s\n"
      << "money:       " << money << "\n"
      << "gems:        " << s.gems << "\n"
      << "areas open:  " << s.areasOpen << "\n"
      << "arrived:     " << s.trips.arrived << "\n"
      << "checked in:  " << s.trips.checkedIn << "\n"
      << "trained:     " << s.trips.trained << "\n"
      << "graduated:   " << s.trips.graduated << "\n"
      << "turned away: " << s.trips.turnedAway << "\n"
      << "wall time:   " << s.wallSeconds << " s\n";
  if (!json) return;
  nlohmann::json line = {
      {"gameSeconds", s.gameSeconds},
      {"money", {{"text", money}, {"mantissa", s.money.value}, {"exponent", s.money.numberOfThreeZeros}}},
      {"gems", s.gems},
      {"areasOpen", s.areasOpen},
      {"arrived", s.trips.arrived},
      {"checkedIn", s.trips.checkedIn},
      {"trained", s.trips.trained},
      {"graduated", s.trips.graduated},
      {"turnedAway", s.trips.turnedAway},
      {"wallSeconds", s.wallSeconds},
  };
  if (s.levels.is_object()) line.update(s.levels);
  out << line.dump() << "\n";
}

}  // namespace

void SteerCrowdForFrames(Scene& scene, float scaledFrameSeconds) {
  auto* crowd = dynamic_cast<DetourCrowdWorld*>(NavSystem::Of(scene)->world());
  if (crowd == nullptr) return;
  crowd->SetCrowdStepSeconds(std::max(crowd->crowdStepSeconds(), 2.0f * scaledFrameSeconds));
}

int RunHeadless(const GameOptions& options, std::ostream& out, std::ostream& err) {
  if (options.seconds < 0.0 || options.timeStep <= 0.0f || options.speed <= 0.0f) {
    err << "garrison: --seconds must be >= 0, --time-step and --speed > 0\n";
    return 2;
  }
  std::optional<ScriptPlayer> script;
  if (!options.inputScript.empty()) {
    script = LoadInputScript(options.inputScript, err);
    if (!script) return 2;
  }
  // Widgets are laid out on the reference screen, as a script's points
  // are, so a script gives the same run here as in a window.
  Screen::width = 1280;
  Screen::height = 720;
  Screen::dpiScale = 1.0f;
  // Listening before the load: a Ctrl-C while the base loads still ends
  // the run through the quit hooks.
  interrupted = false;
  auto previous = std::signal(SIGINT, OnInterrupt);
  GameSession session(options);
  if (!session.Start("LevelScene", err)) {
    std::signal(SIGINT, previous);
    return 1;
  }

  // A coarse step may take a whole frame of game time at once.
  Time::maximumDeltaTime = std::max(Time::maximumDeltaTime, options.timeStep);
  Time::timeScale = options.speed;
  SteerCrowdForFrames(*SceneManager::Current(), FrameLoop::RulesStepFor(options.timeStep * options.speed));
  FrameLoop loop;
  InputRouter router;
  int status = 0;
  const auto started = std::chrono::steady_clock::now();
  while (Time::time < options.seconds && !interrupted) {
    if (script && !script->BeforeFrame(*SceneManager::Current(), router)) {
      err << "garrison: " << script->error() << "\n";
      status = 2;
      break;
    }
    loop.Step(options.timeStep);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const Summary summary = Collect(wall);
  loop.Quit();
  std::signal(SIGINT, previous);

  if (status != 0) return status;
  if (interrupted) out << "interrupted: saved and stopped\n";
  if (script && script->pendingLine() > 0) {
    err << "garrison: the run ended before line " << script->pendingLine() << " of " << options.inputScript
        << " came due\n";
  }
  Print(summary, options.json, out);
  return 0;
}

}  // namespace garrison
