#pragma once
// What a simulated game went through: samples of money, income and areas
// (every game minute), a row per game hour, when each area opened, and the
// stretches in which nothing on offer was affordable ("dead zones").

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "economy/MoneyUnit.h"

namespace garrison {

struct SimulationTimeline {
  struct Sample {
    double seconds = 0.0;  // game seconds
    MoneyUnit money;
    MoneyUnit income;  // an hour, the catalogue's figure for the open areas
    int gems = 0;
    int bought = 0;  // levels and areas bought so far
    int areas = 0;
  };
  struct Opening {
    int area = 0;  // index; area 0 is open from the start
    double seconds = 0.0;
  };
  struct DeadZone {
    double start = 0.0;    // game seconds
    double seconds = 0.0;  // how long
  };
  static constexpr double kReportedDeadZone = 60.0;  // shorter stretches are not listed

  std::string policy;
  double hours = 0.0;
  std::uint32_t seed = 0;
  std::vector<Sample> samples;  // every game minute, and the end
  std::vector<Sample> hourly;   // at each whole game hour, and the end
  std::vector<Opening> openings;
  std::vector<DeadZone> deadZones;  // at least kReportedDeadZone long
  DeadZone longest;
  bool moneyFell = false;  // the wallet ever held less than a frame before
  int trained = 0;
  int graduated = 0;
  std::int64_t stuckSoldiers = 0;  // walkers that made no progress for a game minute
  // The most the rules could have paid for the soldiers counted, at the
  // pay rates of the end (the rates of the whole run when nothing was
  // bought): the start money plus every credit, doubled as the wallet
  // doubles it, at the best area's value and the graduation pay.
  MoneyUnit startMoney;
  MoneyUnit paidAtMost;

  nlohmann::json ToJson() const;
};

// "1:02:03" for game seconds.
std::string ClockText(double seconds);
// log10 of an amount; very low for nothing.
double Log10(const MoneyUnit& money);

}  // namespace garrison
