#pragma once
// The fixed price tables of the upgradable stats, and the price of a level
// read from them.
//
// The level tables are indexed by level - 1: entry L - 1 is what a stat at
// level L pays for level L + 1. The two opening-price tables are indexed by
// the area's or the gate's index - 1 (area 0 and gate 0 are open from the
// start).

#include <array>
#include <span>

#include "economy/MoneyUnit.h"
#include "economy/UpgradeType.h"

namespace garrison {

class UpgradesManager {
 public:
  static const std::array<double, 16> initialScenariosPrices;
  static const std::array<double, 114> trainingCoinsPrices;
  static const std::array<double, 51> speedValues;
  static const std::array<double, 24> capacityValues;
  static const std::array<double, 23> queueTrainingValues;
  static const std::array<double, 10> gatesBasicPrices;
  static const std::array<double, 23> busSeatsPrices;

  // The price of `level` for a stat of `type`. Past the end of its table a
  // level logs the table's error and costs 0 (a queue level costs 10);
  // TrainingNone is the curve 1.3^level x 500 in single precision.
  static MoneyUnit GetValueFor(UpgradeType type, int level);

  // The level table of `type`; empty for TrainingNone and unknown kinds.
  static std::span<const double> TableFor(UpgradeType type);
  // The highest level a stat of `type` can buy its way to: the level the
  // table's last price buys. Nothing is for sale there, as its own price
  // would be looked up past the table. Kinds without a table have no such
  // limit (the largest int).
  static int HighestLevel(UpgradeType type);
};

}  // namespace garrison
