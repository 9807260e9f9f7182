// Loading the game scene from content/: reading and checking the files,
// building the objects and waking them, and with the navigation mesh built
// from the scene's ground and obstacles (without the mesh cache).

#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameComponents.h"
#include "platform/Log.h"
#include "platform/detour/DetourNavigation.h"
#include "platform/nav/NavGeometryBuilder.h"
#include "platform/scene/PlatformComponents.h"
#include "platform/scene/SceneLoader.h"

namespace garrison {
namespace {

// The registry is filled on the first call and shared by all three benchmarks afterwards. Each
// benchmark calls this while making its loader, ahead of its timed loop, so registering the
// components is not part of the measured time.
const ComponentRegistry& Registry() {
  static const ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    RegisterGameComponents(r);
    return r;
  }();
  return registry;
}

void BM_CheckLevelScene(benchmark::State& state) {
  const SceneLoader loader(Registry());
  for (auto _ : state) {
    auto error = loader.CheckScene("LevelScene");
    if (error) state.SkipWithError(error->Text().c_str());
    benchmark::DoNotOptimize(error);
  }
}
BENCHMARK(BM_CheckLevelScene)->Unit(benchmark::kMillisecond);

void BM_LoadLevelScene(benchmark::State& state) {
  const SceneLoader loader(Registry());
  for (auto _ : state) {
    // The result lives for one iteration, so releasing it is measured along with the load.
    SceneLoadResult result = loader.Load("LevelScene");
    if (result.error) state.SkipWithError(result.error->Text().c_str());
    // Each iteration overwrites the counter, so the last load's count is the one reported.
    state.counters["objects"] = result.scene ? static_cast<double>(result.scene->ObjectCount()) : 0.0;
  }
}
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMillisecond);

void BM_LoadLevelSceneWithNavMesh(benchmark::State& state) {
  // Console output would add its own cost to the times. It is switched back on after the loop,
  // which the error path also reaches because it breaks instead of returning.
  Log::SetConsoleEnabled(false);
  const SceneLoader loader(Registry());
  for (auto _ : state) {
    SceneLoadResult result = loader.Load("LevelScene");
    if (result.error) {
      state.SkipWithError(result.error->Text().c_str());
      // SkipWithError only marks the run as failed and does not leave the loop. Without the break,
      // the scene would be dereferenced below although the load failed.
      break;
    }
    DetourNavigation::Report report;
    std::unique_ptr<DetourCrowdWorld> world = DetourNavigation::Build(
        NavGeometryBuilder::Collect(*result.scene), DetourNavigationOptions{}, "LevelScene", &report);
    if (world == nullptr) state.SkipWithError("no navigation mesh");
    state.counters["polys"] = report.polygonCount;
  }
  Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_LoadLevelSceneWithNavMesh)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace garrison
