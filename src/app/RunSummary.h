#pragma once
// What a run ends with: game time, the wallet, the areas, the soldiers
// counted on their way, and every level bought. The headless runner prints
// it; a recording keeps it so that its replay can be checked against it.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <ostream>

#include "economy/MoneyUnit.h"
#include "world/TripStatistics.h"

namespace garrison {

struct RunSummary {
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  MoneyUnit money;
  int gems = 0;
  int areasOpen = 0;
  TripCounts trips;
  // Soldiers that walked for more than a minute without getting closer
  // (StuckSoldierWatch); the printed summary warns about any.
  std::int64_t stuckSoldiers = 0;
  nlohmann::json levels;  // every stat's level, by area, tower and gate

  // From the scene being played.
  static RunSummary Collect(double wallSeconds);

  // Everything but the wall time, which no two runs share.
  nlohmann::json ToJson() const;
  // The lines for people, then with `json` the JSON line (wall time included).
  void Print(bool json, std::ostream& out) const;
};

}  // namespace garrison
