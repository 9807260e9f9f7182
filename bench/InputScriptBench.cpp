// What a long input script costs.
//
//   BM_LoadInputScript     reading and parsing a script of 100,000 lines
//                          (taps, holds and keys spread over a game hour)
//   BM_RunWithInputScript  an hour of the base headless at 0.1 s frames,
//                          without a script (/0) and playing those 100,000
//                          lines (/1); the script's share of the run is the
//                          difference of the two wall times
//
// The lines aim at the top-left corner of the reference screen and at a key
// no widget takes, so the base plays the same hour either way and only the
// cost of delivering input differs.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/InputScriptFile.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

constexpr int kLines = 100000;
constexpr double kGameSeconds = 3600.0;

fs::path ScratchFolder(const std::string& name) {
  const fs::path folder =
      fs::temp_directory_path() / ("garrison-bench-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// kLines lines evenly over the hour: a tap, a hold and a key in turn.
fs::path WriteScript(const fs::path& folder) {
  const fs::path file = folder / "script.txt";
  std::ofstream out(file);
  const char* kinds[] = {" tap 5 5\n", " hold 5 5 0.05\n", " key F1\n"};
  for (int i = 0; i < kLines; ++i)
    out << kGameSeconds * i / kLines << kinds[i % 3];
  return file;
}

void BM_LoadInputScript(benchmark::State& state) {
  const fs::path folder = ScratchFolder("load");
  const fs::path script = WriteScript(folder);
  for (auto _ : state) {
    std::ostringstream err;
    auto player = LoadInputScript(script.string(), err);
    if (!player) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(player);
  }
  state.counters["lines"] = kLines;
  fs::remove_all(folder);
}
BENCHMARK(BM_LoadInputScript)->Unit(benchmark::kMillisecond);

void BM_RunWithInputScript(benchmark::State& state) {
  const bool scripted = state.range(0) != 0;
  const fs::path folder = ScratchFolder("run");
  const fs::path script = WriteScript(folder);
  for (auto _ : state) {
    fs::remove_all(folder / "save");
    GameOptions options;
    options.headless = true;
    options.seconds = kGameSeconds;
    options.timeStep = 0.1f;
    options.seed = 1;
    options.dataDir = (folder / "save").string();
    if (scripted) options.inputScript = script.string();
    int delivered = 0;
    HeadlessHooks hooks;
    hooks.onInput = [&delivered](const InputCommand&) { ++delivered; };
    std::ostringstream out, err;
    const auto started = std::chrono::steady_clock::now();
    if (RunHeadless(options, out, err, hooks) != 0) state.SkipWithError(err.str().c_str());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    state.counters["lines"] = delivered;
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_RunWithInputScript)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace garrison
