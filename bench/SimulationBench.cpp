// How fast the authored base simulates, and what its single frames cost.
//
//   BM_SimulateFullBase   game seconds per wall second on LevelScene with 1,
//                         4 and 16 areas open at full capacity, at the default
//                         step of 1/60 s and at rules steps of 0.05 to 1 s
//                         (each frame one rules step, with the crowd steering
//                         the headless runner gives such frames)
//   BM_SaturatedBaseFrame one frame of 1/60 s of the sixteen full areas with
//                         airplanes of 21 seats (about 2,250 soldiers, most
//                         of them walking between full queues)
//   BM_AutosaveFrame      the frames of the sixteen full areas saving to the
//                         SQLite store on disk: the normal frames, and those
//                         in which the base saves every manager (forced every
//                         60th frame)
//
// A frame here is one FrameLoop::Step: every rules step of the scene, the
// crowd, the timed sequences and the commit of the store; no drawing. Frame
// benchmarks report the mean, the 99th percentile and the worst frame.
//
// Full capacity: every open area at its top capacity and queue levels,
// every check-in gate open at its fastest, and an airplane every 5.5 s
// (the fastest interval) with one seat. That is about the flow 16 full
// areas train through: a soldier there trains twelve times before it
// graduates. More seats only add soldiers walking between full queues.
//
// The rate cases fill the base for half an hour of game time first, then
// measure an hour. Besides the rate they report the wall seconds eight
// game hours would take and the money earned per game hour: a rules step
// is safe while that stays within 2% of the default step's. The frame
// cases fill the base at the coarse step, then steer the crowd as a 60 fps
// game does.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "FrameTimes.h"
#include "app/GameComponents.h"
#include "app/HeadlessRunner.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/FrameLoop.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/detour/DetourCrowdWorld.h"
#include "platform/nav/NavSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentSceneFactory.h"
#include "platform/scene/PlatformComponents.h"
#include "platform/sqlite/SqlitePrefsStore.h"
#include "progression/BigUpgradesManager.h"
#include "world/Coordinator.h"
#include "world/TripStatistics.h"

namespace garrison {
namespace {

constexpr double kFillSeconds = 1800.0;      // game seconds before measuring
constexpr double kMeasuredSeconds = 3600.0;  // game seconds measured
constexpr double kEightHours = 8.0 * 3600.0;
constexpr float kSteps[] = {1.0f / 60.0f, 0.1f};  // seconds per frame
// Seconds per frame of the rate cases, each frame one rules step.
constexpr float kRulesSteps[] = {1.0f / 60.0f, 0.05f, 0.1f, 0.25f, 0.5f, 1.0f};

const char* const kAreas[] = {"Oil Station", "Fuel Pump",       "Suburban Area",  "Villa Palmera",
                              "Town Hall",   "Block 1A",        "Central Mosque", "Villa Agata",
                              "Block 1B",    "Block 3C",        "Block 2C",       "Block 1C",
                              "Block 3D",    "Villa Rockledge", "Block 2D",       "Block 1D"};

void SaveFullBase(int openAreas, int extraSeats = 0) {
  PlayerPrefs::SetInt(GameItemsDataManager::kOpenedKey, openAreas);
  for (const char* area : kAreas) {
    PlayerPrefs::SetInt(std::string(area) + "capacitylvl", 10);
    PlayerPrefs::SetInt(std::string(area) + "queueSizelvl", 10);
  }
  for (int gate = 0; gate < 8; ++gate)
    PlayerPrefs::SetInt("Base Camp_" + std::to_string(gate) + "newQueueBundlelevellvl", 50);
  PlayerPrefs::SetInt("Airport Towerfrequencylvl", 50);
  if (extraSeats > 0) {
    std::vector<std::int32_t> levels(static_cast<std::size_t>(BigUpgradeType::Count), 0);
    levels[static_cast<std::size_t>(BigUpgradeType::BusSeats)] = extraSeats;
    PlayerPrefs::SetIntArray(BigUpgradesManager::kLevelsKey, levels);
  }
}

double Amount(const MoneyUnit& money) {
  return money.value * std::pow(1000.0, money.numberOfThreeZeros);
}

// LevelScene on a save of its own, loaded the way the headless runner loads it.
class Base {
 public:
  // With no store, a memory store of its own keeps the save.
  Base(int openAreas, float step, int extraSeats = 0, PrefsStore* store = nullptr) {
    PlayerPrefs::Use(store != nullptr ? store : &store_);
    SaveFullBase(openAreas, extraSeats);
    Random::InitState(1);
    Time::Reset();
    Time::maximumDeltaTime = step;
    Time::maximumRulesStep = std::max(Time::maximumRulesStep, step);
    RegisterPlatformComponents(*registry_);
    RegisterGameComponents(*registry_);
    SceneManager::SetFactory(MakeContentSceneFactory(registry_));
    SceneManager::LoadScene("LevelScene");
    loaded_ = SceneManager::ApplyPendingLoad();
    if (loaded_) SteerCrowdForFrames(*SceneManager::Current(), step);
  }
  ~Base() {
    SceneManager::Unload();
    SceneManager::SetFactory(nullptr);
    PlayerPrefs::Use(nullptr);
  }
  Base(const Base&) = delete;
  Base& operator=(const Base&) = delete;

  bool loaded() const { return loaded_; }

  // From here on the crowd steers as often as at 60 fps.
  void SteerAsAtSixtyFps() {
    Time::maximumDeltaTime = kSteps[0];
    if (auto* crowd = dynamic_cast<DetourCrowdWorld*>(NavSystem::Of(*SceneManager::Current())->world())) {
      crowd->SetCrowdStepSeconds(DetourCrowdSettings{}.crowdStepSeconds);
    }
  }

 private:
  MemoryPrefsStore store_;
  std::shared_ptr<ComponentRegistry> registry_ = std::make_shared<ComponentRegistry>();
  bool loaded_ = false;
};

void RunUntil(FrameLoop& loop, double gameSeconds, float step) {
  while (Time::time < gameSeconds)
    loop.Step(step);
}

// The headless runner's game has no window, and works out nothing only drawn.
class BatchMode {
 public:
  BatchMode() { Application::isBatchMode = true; }
  ~BatchMode() { Application::isBatchMode = false; }
  BatchMode(const BatchMode&) = delete;
  BatchMode& operator=(const BatchMode&) = delete;
};

void BM_SimulateFullBase(benchmark::State& state) {
  const int areas = static_cast<int>(state.range(0));
  const float step = kRulesSteps[state.range(1)];
  const BatchMode batch;
  Base base(areas, step);
  if (!base.loaded()) {
    state.SkipWithError("LevelScene did not load");
    return;
  }
  FrameLoop loop;
  RunUntil(loop, kFillSeconds, step);

  const MoneyManager& wallet = *MoneyManager::Instance();
  const double moneyBefore = Amount(wallet.money);
  const auto trainedBefore = TripStatistics::Counts().trained;
  double wall = 0.0;
  double game = 0.0;
  for (auto _ : state) {
    const double from = Time::time;
    const auto started = std::chrono::steady_clock::now();
    RunUntil(loop, from + kMeasuredSeconds, step);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    game += Time::time - from;
  }
  const double rate = game / wall;
  const double hours = game / 3600.0;
  state.counters["game_s_per_wall_s"] = rate;
  state.counters["wall_s_for_8h"] = kEightHours / rate;
  state.counters["money_per_game_h"] = (Amount(wallet.money) - moneyBefore) / hours;
  state.counters["trained_per_game_h"] =
      static_cast<double>(TripStatistics::Counts().trained - trainedBefore) / hours;
  loop.Quit();
}
BENCHMARK(BM_SimulateFullBase)
    ->ArgNames({"areas", "step"})
    ->ArgsProduct({{1, 4, 16}, {0, 1, 2, 3, 4, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// --- single frames -----------------------------------------------------------

constexpr double kFrameFillSeconds = 600.0;  // game seconds at the coarse step first

double Walking() {
  return NavSystem::Of(*SceneManager::Current())->world()->MovingCount();
}

double OnBase() {
  const TripCounts counts = TripStatistics::Counts();
  return static_cast<double>(counts.arrived - counts.graduated - counts.turnedAway);
}

void BM_SaturatedBaseFrame(benchmark::State& state) {
  Base base(16, kSteps[1], 20);
  if (!base.loaded()) {
    state.SkipWithError("LevelScene did not load");
    return;
  }
  FrameLoop loop;
  RunUntil(loop, kFrameFillSeconds, kSteps[1]);
  base.SteerAsAtSixtyFps();
  FrameTimes frames;
  for (auto _ : state)
    frames.Time(state, [&] { loop.Step(kSteps[0]); });
  frames.Report(state);
  state.counters["soldiers"] = OnBase();
  state.counters["walking"] = Walking();
  loop.Quit();
}
BENCHMARK(BM_SaturatedBaseFrame)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_AutosaveFrame(benchmark::State& state) {
  constexpr int kFramesPerSave = 60;
  std::random_device entropy;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("garrison-autosave-bench-" + std::to_string(getpid()) + "-" + std::to_string(entropy()));
  {
    std::unique_ptr<PrefsStore> store = OpenPrefsStore(dir);
    Base base(16, kSteps[1], 0, store.get());
    if (!base.loaded()) {
      state.SkipWithError("LevelScene did not load");
      return;
    }
    FrameLoop loop;
    RunUntil(loop, kFrameFillSeconds, kSteps[1]);
    base.SteerAsAtSixtyFps();
    FrameTimes normal;
    FrameTimes saving;
    long frame = 0;
    for (auto _ : state) {
      const bool save = ++frame % kFramesPerSave == 0;
      if (save) Coordinator::Instance()->timer = 0.0f;
      (save ? saving : normal).Time(state, [&] { loop.Step(kSteps[0]); });
    }
    normal.Report(state, "normal_");
    saving.Report(state, "save_");
    state.counters["save_extra_us"] = (saving.MeanSeconds() - normal.MeanSeconds()) * 1e6;
    state.counters["soldiers"] = OnBase();
    loop.Quit();
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_AutosaveFrame)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace garrison
