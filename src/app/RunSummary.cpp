/*
 * Takes a snapshot of a run from global state (the game clock, the wallet, the catalogue and the
 * trip counters) and renders it as text or JSON. Collect must run while those still hold the run's
 * values; ToJson and Print read only the copy. Collect does not fill stuckSoldiers, which stays 0
 * until the caller sets it.
 */
#include "app/RunSummary.h"

#include <string>

#include "economy/Formatter.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/Time.h"
#include "world/StuckSoldierWatch.h"

namespace garrison {
namespace {

// The keys built here end up at the top level of the summary's JSON. Gates of all bundles go into
// one flat list in catalogue order: bundles of 2 and 3 gates give 5 numbers with no mark between
// them.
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

}  // namespace

RunSummary RunSummary::Collect(double wallSeconds) {
  RunSummary s;
  s.gameSeconds = Time::time;
  s.wallSeconds = wallSeconds;
  // Without a wallet, money and gems keep their defaults instead of failing the summary.
  if (MoneyManager* wallet = MoneyManager::InstanceOrNull()) {
    s.money = wallet->money;
    s.gems = wallet->gems;
  }
  if (GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull()) {
    s.areasOpen = catalogue->numberOfOpenedScenarios;
    // With no catalogue this is skipped and levels stays a JSON null, which ToJson tests for.
    s.levels = Levels(*catalogue);
  }
  s.trips = TripStatistics::Counts();
  return s;
}

nlohmann::json RunSummary::ToJson() const {
  nlohmann::json line = {
      {"gameSeconds", gameSeconds},
      {"money",
       {{"text", Formatter::StringFormat(money)},
        {"mantissa", money.value},
        {"exponent", money.numberOfThreeZeros}}},
      {"gems", gems},
      {"areasOpen", areasOpen},
      {"arrived", trips.arrived},
      {"checkedIn", trips.checkedIn},
      {"trained", trips.trained},
      {"graduated", trips.graduated},
      {"turnedAway", trips.turnedAway},
      {"stuckSoldiers", stuckSoldiers},
  };
  // update() throws when given anything but an object, so a null levels has to be skipped.
  if (levels.is_object()) line.update(levels);
  return line;
}

void RunSummary::Print(bool json, std::ostream& out) const {
  out << "game time:   " << gameSeconds << " s\n"
      << "money:       " << Formatter::StringFormat(money) << "\n"
      << "gems:        " << gems << "\n"
      << "areas open:  " << areasOpen << "\n"
      << "arrived:     " << trips.arrived << "\n"
      << "checked in:  " << trips.checkedIn << "\n"
      << "trained:     " << trips.trained << "\n"
      << "graduated:   " << trips.graduated << "\n"
      << "turned away: " << trips.turnedAway << "\n"
      << "wall time:   " << wallSeconds << " s\n";
  if (stuckSoldiers > 0) {
    out << "warning: " << stuckSoldiers << " soldier" << (stuckSoldiers == 1 ? "" : "s")
        << " walked for more than " << StuckSoldierWatch::kStuckSeconds
        << " game seconds without getting closer to where they were going\n";
  }
  if (!json) return;
  nlohmann::json line = ToJson();
  line["wallSeconds"] = wallSeconds;
  // dump() without an indent writes no line breaks, so the last line of the output can be parsed
  // by itself.
  out << line.dump() << "\n";
}

}  // namespace garrison
