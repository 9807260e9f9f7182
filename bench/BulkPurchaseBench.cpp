// A Max press on the shipped base that buys 5,000 value levels of the first
// area at once: the plan, the payment of each level, the new price and the
// one redraw of the pop-up that follows. The wallet holds exactly what the
// 5,000 levels cost (and a hair more, for the rounding of large sums).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "economy/ValueCurve.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "ui/PopUpManager.h"

namespace garrison {
namespace {

constexpr int kLevels = 5000;

MoneyUnit PriceOfFirstLevels(int areaSlot, int levels) {
  ValueCurve curve(areaSlot);
  MoneyUnit total = MoneyUnit::Init(0.0, 0);
  for (int i = 0; i < levels; ++i, curve.Step())
    total = total + MoneyUnit::Init(curve.Price(), 0);
  return total;
}

void BM_MaxBuyOfFiveThousandValueLevels(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Screen::width = 1280;
  Screen::height = 720;
  std::string dir = (std::filesystem::temp_directory_path() / "garrison-bulk-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    GameOptions options;
    options.dataDir = dir;
    GameSession session(options);
    std::ostringstream err;
    if (!session.Start("LevelScene", err)) {
      state.SkipWithError(err.str().c_str());
      return;
    }
    FrameLoop loop;
    loop.RunFrames(2);
    PopUpManager* popUps = PopUpManager::Instance();
    ScenarioModel& area = GameItemsDataManager::Instance()->scenarios.at(0);
    MoneyManager* wallet = MoneyManager::Instance();
    popUps->ShowUpScenario(0);
    loop.RunFrames(1);
    popUps->SetBuyMode(BuyMode::Max);
    Button* press = SceneManager::Current()
                        ->FindIncludingInactive("ValueCell")
                        ->transform()
                        ->FindDescendant("ActionButton")
                        ->gameObject()
                        ->GetComponent<Button>();
    const MoneyUnit cost = PriceOfFirstLevels(area.value.ValueCurveSlot(), kLevels) * 1.000001;
    for (auto _ : state) {
      area.value.level = 1;
      area.value.RecalculatePrice();
      wallet->money = cost;
      const auto start = std::chrono::steady_clock::now();
      press->onClick.Raise();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      state.SetIterationTime(took.count());
      if (area.value.level != kLevels + 1) {
        state.SkipWithError(("bought " + std::to_string(area.value.level - 1) + " levels").c_str());
        break;
      }
    }
  }
  std::filesystem::remove_all(dir);
  Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_MaxBuyOfFiveThousandValueLevels)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace garrison
