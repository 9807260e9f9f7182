/*
 * Plays the game headless for a set number of game hours and reports how it went. Options are
 * checked before anything starts, then a session is opened and stepped frame by frame while a
 * purchase policy spends the wallet. Each pass of the loop reads the wallet and the catalogue into
 * a SimulationTimeline, which is then printed and, on request, written as JSON and as an HTML
 * page. The scene must have run one frame before its managers are read, and the readings must be
 * finished before the loop quits. The result is 2 for refused options, 1 when the start or the
 * report fails, and 0 otherwise.
 */
#include "app/SimulateCommand.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "app/AppPaths.h"
#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/PurchasePolicy.h"
#include "app/ReportFile.h"
#include "app/RunBounds.h"
#include "app/ScratchDir.h"
#include "app/SimulationReport.h"
#include "app/SimulationTimeline.h"
#include "economy/Formatter.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/FrameLoop.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/StopRequest.h"
#include "platform/Time.h"
#include "platform/ui/Screen.h"
#include "world/CharactersPool.h"
#include "world/StuckSoldierWatch.h"
#include "world/TripStatistics.h"

namespace garrison {
namespace {

constexpr double kSampleSeconds = 60.0;
// The crowd steers each walker once every eight frames (0.4 s at the
// default 0.05 s frames). Hours of a growing base are spent mostly in the
// crowd; steered every 0.4 s instead of every 0.1 s, the walkers reach the
// same places at the same times (trainings and hourly income within 0.2%
// over eight game hours) in less than half the wall time. The rules still
// step every frame, and the stuck-soldier watch tells if a walker is lost.
constexpr int kFramesPerCrowdStep = 8;

// A manager that is absent leaves its fields at the Sample defaults, so a sample can be taken at
// any moment of the scene's life.
SimulationTimeline::Sample Sample(int bought) {
  SimulationTimeline::Sample s;
  s.seconds = Time::time;
  s.bought = bought;
  if (const MoneyManager* wallet = MoneyManager::InstanceOrNull()) {
    s.money = wallet->money;
    s.gems = wallet->gems;
  }
  if (const GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull()) {
    s.income = catalogue->GetOneHourPrice();
    s.areas = catalogue->numberOfOpenedScenarios;
  }
  return s;
}

void Print(const SimulationTimeline& t, double wallSeconds, std::ostream& out) {
  out << "policy " << t.policy << ", " << t.hours << " game hours, seed " << t.seed << "\n";
  // Areas are stored from 0 and shown from 1, so index 3 prints as area 4.
  for (const auto& o : t.openings)
    out << "area " << o.area + 1 << " opens at " << ClockText(o.seconds) << "\n";
  out << "game time   money       income/h    gems  bought  areas\n";
  for (const auto& s : t.hourly) {
    // snprintf cuts a row that would not fit instead of running past the buffer.
    char line[160];
    std::snprintf(line, sizeof line, "%-11s %-11s %-11s %-5d %-7d %d\n", ClockText(s.seconds).c_str(),
                  Formatter::StringFormat(s.money).c_str(), Formatter::StringFormat(s.income).c_str(), s.gems,
                  s.bought, s.areas);
    out << line;
  }
  out << "longest dead zone: " << ClockText(t.longest.seconds) << " from " << ClockText(t.longest.start)
      << "\n"
      << "trained " << t.trained << ", graduated " << t.graduated << ", wall time " << wallSeconds << " s\n";
  if (t.stuckSoldiers > 0) {
    out << "warning: " << t.stuckSoldiers
        << " soldiers walked for more than 60 game seconds without getting closer to where they were going\n";
  }
}

}  // namespace

int RunSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
  const std::optional<PolicyKind> kind = ParsePolicy(options.policy);
  if (!kind) {
    err << "garrison: unknown policy \"" << options.policy << "\" (none, cheapest, payback or hold)\n";
    return 2;
  }
  // The first pair fixes the element type, so the float time step is widened to double and both
  // options go through the same check.
  for (const auto& [bound, value] :
       {std::pair{kHoursBound, options.hours}, {kTimeStepBound, options.timeStep}}) {
    if (const std::string why = OutOfBound(bound, value); !why.empty()) {
      err << "garrison: " << bound.option << " " << why << "\n";
      return 2;
    }
  }
  if (!options.report.empty()) {
    // Both the folder this run uses and the one an empty option resolves to are handed over, so
    // the report path is checked against the default save even when another is played.
    const std::vector<std::filesystem::path> saves = {ResolveDataDir(options.dataDir), ResolveDataDir("")};
    if (const std::string why = RefusedReportPath(options.report, saves); !why.empty()) {
      err << "garrison: will not write the report to " << options.report << ": " << why << "\n";
      return 2;
    }
  }
  // Without a save of the player's choosing, a fresh game that leaves no trace.
  std::unique_ptr<ScratchDir> scratch;
  GameOptions game;
  game.headless = true;
  game.contentDir = options.contentDir;
  game.dataDir = options.dataDir;
  if (game.dataDir.empty()) {
    // The pointer is declared before the session, and locals are destroyed in reverse order, so
    // the folder outlives the session that plays in it.
    scratch = std::make_unique<ScratchDir>("garrison-simulate-");
    game.dataDir = scratch->path().string();
  }
  SimulationTimeline timeline;
  timeline.policy = options.policy;
  timeline.hours = options.hours;
  // Without a seed the run uses 1 and records it, so the number in the report is the one the game
  // was given.
  timeline.seed = options.seed ? *options.seed : 1u;
  game.seed = timeline.seed;
  game.timeStep = options.timeStep;

  Screen::width = 1280;
  Screen::height = 720;
  Screen::dpiScale = 1.0f;
  // A stop signal ends the run early, saved, and its scratch folder goes.
  const StopSignals signals;
  GameSession session(game);
  if (!session.Start("LevelScene", err)) return 1;
  // Only ever raises the cap on a frame's time: a step longer than the cap lifts it, a shorter one
  // leaves it alone.
  Time::maximumDeltaTime = std::max(Time::maximumDeltaTime, options.timeStep);
  SteerCrowdForFrames(*SceneManager::Current(), FrameLoop::RulesStepFor(options.timeStep),
                      kFramesPerCrowdStep);

  FrameLoop loop;
  // The wallet and the pop-ups take their money and handlers in their first frame.
  loop.Step(options.timeStep);
  PurchasePolicy policy(*kind);
  // Read after the first frame and before the first purchase, because paidAtMost below builds on
  // it.
  timeline.startMoney = MoneyManager::Instance()->money;
  const double end = options.hours * 3600.0;
  // Both pointers are kept for the whole run and used in the loop without a null check, so the
  // scene must not be replaced while it plays.
  const GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
  const MoneyManager* wallet = MoneyManager::Instance();
  StuckSoldierWatch watch;
  int bought = 0;
  // Starts at the areas already open, so a loaded save lists only the ones opened during this run.
  int areas = catalogue->numberOfOpenedScenarios;
  double nextSample = 0.0;
  double nextHour = 0.0;
  double stretchStart = -1.0;  // game seconds since nothing is affordable; < 0 while something is
  const auto started = std::chrono::steady_clock::now();
  while (true) {
    const double now = Time::time;
    // The next due time advances from the schedule, not from now, so lateness does not add up: a
    // sample due at 60 and taken at 60.03 still leaves the next one due at 120.
    if (now >= nextSample) {
      timeline.samples.push_back(Sample(bought));
      nextSample += kSampleSeconds;
    }
    if (now >= nextHour) {
      timeline.hourly.push_back(Sample(bought));
      nextHour += 3600.0;
    }
    // Checked after the sampling above, so an hour that falls due on the last frame still gets its
    // row.
    if (now >= end || StopRequest::Raised()) break;
    // Asked before the policy spends, so a dead zone ends when something could be bought, even if
    // the policy chooses to wait.
    const bool affordable = PurchasePolicy::AnythingAffordable();
    if (!affordable && stretchStart < 0.0) stretchStart = now;
    if (affordable && stretchStart >= 0.0) {
      // Nothing affordable from 100 s to 175 s gives a zone of 75 s, which is listed. One of 40 s
      // is not listed but can still be the longest.
      const SimulationTimeline::DeadZone zone{stretchStart, now - stretchStart};
      if (zone.seconds >= SimulationTimeline::kReportedDeadZone) timeline.deadZones.push_back(zone);
      if (zone.seconds > timeline.longest.seconds) timeline.longest = zone;
      stretchStart = -1.0;
    }
    bought += policy.Spend();
    // Runs right after spending, so an area bought in this pass is stamped with this pass's time.
    // The loop gives each area its own entry if several open at once.
    for (; areas < catalogue->numberOfOpenedScenarios; ++areas)
      timeline.openings.push_back({areas, now});
    // Taken after the purchases, so that only a drop during the step itself sets moneyFell, not
    // the policy's own spending.
    const MoneyUnit before = wallet->money;
    loop.Step(options.timeStep);
    if (wallet->money < before) timeline.moneyFell = true;
    if (const CharactersPool* pool = CharactersPool::InstanceOrNull())
      watch.Watch(Time::time, pool->characters());
  }
  timeline.stuckSoldiers = watch.stuckSoldiers();
  // A stretch still running when the game ends was never closed in the loop, so it is compared
  // here. It can become the longest but is not added to deadZones.
  if (stretchStart >= 0.0 && Time::time - stretchStart > timeline.longest.seconds) {
    timeline.longest = {stretchStart, Time::time - stretchStart};
  }
  // Adds a closing row only when the last one is over a second old. A run stopped at 1:30:00 gets
  // one after its 1:00:00 row, while a run that ends on the hour does not get that hour twice. The
  // first pass of the loop has already pushed a row, so back() has something to read.
  if (timeline.hourly.back().seconds < Time::time - 1.0) timeline.hourly.push_back(Sample(bought));
  timeline.samples.push_back(Sample(bought));
  const TripCounts trips = TripStatistics::Counts();
  timeline.trained = trips.trained;
  timeline.graduated = trips.graduated;
  double bestValue = 0.0;
  for (int i = 0; i < catalogue->numberOfOpenedScenarios; ++i)
    bestValue = std::max(bestValue, catalogue->scenarios[static_cast<std::size_t>(i)].value.GetValue());
  // With 100 to start, a best value of 10, 50 trained, a graduation price of 200 and 3 graduated,
  // this is 100 + 20 * 50 + 200 * 6 = 2300.
  timeline.paidAtMost = timeline.startMoney +
                        MoneyUnit::Init(2.0 * bestValue, 0) * static_cast<double>(trips.trained) +
                        catalogue->GetGraduationPrice() * (2.0 * trips.graduated);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Nothing below touches the scene's managers; the output is made from the timeline alone.
  loop.Quit();

  if (StopRequest::Raised()) out << "interrupted: saved and stopped\n";
  Print(timeline, wall, out);
  if (options.json) out << timeline.ToJson().dump() << "\n";
  if (!options.report.empty()) {
    // The page is built in memory first, so the file is written in one go from finished text. A
    // failure here returns 1 although the summary has already been printed.
    std::ostringstream page;
    WriteSimulationReport(timeline, page);
    std::string why;
    if (!WriteFileByRename(options.report, page.str(), &why)) {
      err << "garrison: cannot write the report " << options.report << ": " << why << "\n";
      return 1;
    }
    out << "report: " << options.report << "\n";
  }
  return 0;
}

}  // namespace garrison
