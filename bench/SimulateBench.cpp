// `garrison simulate` at its default step: whole game hours of the cheapest
// policy from a fresh game, the base growing as the policy buys. The
// target is 24 game hours in under 60 s; the argument is game hours.

#include <benchmark/benchmark.h>

#include <sstream>

#include "app/SimulateCommand.h"
#include "platform/Log.h"

namespace garrison {
namespace {

void BM_SimulateCheapest(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  for (auto _ : state) {
    SimulateOptions options;
    options.hours = static_cast<double>(state.range(0));
    options.policy = "cheapest";
    options.seed = 1;
    std::ostringstream out, err;
    if (RunSimulate(options, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
}
BENCHMARK(BM_SimulateCheapest)->Arg(2)->Arg(24)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace garrison
