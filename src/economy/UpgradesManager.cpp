/*
 * Turns a stat's kind and level into the price of its next level. GetValueFor() computes
 * TrainingNone by formula and reads the kinds that have a table from the span TableFor() picks.
 * HighestLevel() takes its limit from the length of the same span, so the two cannot disagree on
 * where a table ends. A caller that stays below HighestLevel() avoids the out-of-bounds errors.
 * The tables hold plain coin amounts, passed on with an exponent of 0.
 */
#include "economy/UpgradesManager.h"

#include <cmath>
#include <limits>

#include "platform/Log.h"

namespace garrison {

// Ten or five entries a line, so a level is easy to find by counting rows.
// clang-format off
const std::array<double, 16> UpgradesManager::initialScenariosPrices = {
              2'000,          10'000,          50'000,         250'000,         500'000,
            720'000,       1'500'000,     240'000'000,   5'000'000'000,   7'000'000'000,
      9'000'000'000,  12'000'000'000,  50'000'000'000, 120'000'000'000, 250'000'000'000,
    730'000'000'000,
};

// Level 1 pays 100, and the last price, 3'416, buys level 115. The size is declared in the header
// too: with fewer numbers than it says, the remaining entries would be 0 and their levels free.
// UpgradableDouble prices TrainingValue from its curve instead, so an edit here does not change
// what that stat costs.
const std::array<double, 114> UpgradesManager::trainingCoinsPrices = {
      100,   105,   107,   110,   113,   115,   118,   121,   124,   127,
      130,   133,   137,   140,   143,   147,   151,   155,   159,   163,
      167,   171,   176,   180,   185,   190,   195,   200,   205,   211,
      217,   223,   229,   235,   241,   248,   255,   262,   270,   277,
      285,   293,   302,   311,   320,   329,   339,   349,   359,   370,
      381,   392,   404,   417,   429,   442,   456,   470,   485,   500,
      516,   532,   549,   567,   585,   604,   624,   644,   665,   687,
      710,   734,   759,   784,   811,   838,   867,   897,   928,   960,
      994, 1'029, 1'065, 1'103, 1'142, 1'183, 1'226, 1'270, 1'316, 1'364,
    1'414, 1'467, 1'524, 1'578, 1'637, 1'699, 1'763, 1'830, 1'900, 1'973,
    2'050, 2'129, 2'212, 2'299, 2'390, 2'485, 2'584, 2'687, 2'796, 2'909,
    3'027, 3'151, 3'280, 3'416,
};

// Three kinds share this table, so a change reprices training speed, gate speed and bus frequency
// together. Level 1 pays 10, and level 51 pays 9'600'000'000 to reach level 52, the top.
const std::array<double, 51> UpgradesManager::speedValues = {
               10,            60,            70,            90,           110,
              130,           170,           210,           260,           330,
              420,           540,           700,           910,         1'200,
            1'590,         2'130,         2'870,         3'910,         5'370,
            7'440,        10'400,        14'700,        21'000,        30'400,
           44'400,        65'500,        98'000,       148'000,       227'000,
          352'000,       550'000,       870'000,     1'400'000,     2'240'000,
        3'650'000,     6'000'000,    10'000'000,    16'700'000,    28'000'000,
       48'000'000,    82'000'000,   143'000'000,   250'000'000,   440'000'000,
      790'000'000, 1'400'000'000, 2'600'000'000, 5'600'000'000, 7'600'000'000,
    9'600'000'000,
};

// The 24 prices take a stat from level 1 to 25; level 4 pays 8'640.
const std::array<double, 24> UpgradesManager::capacityValues = {
                  500,             1'500,             3'000,             8'640,            15'500,
               29'000,            56'900,           116'000,           251'000,           571'000,
            1'370'000,         3'450'000,         9'100'000,        25'000'000,        72'000'000,
          217'000'000,       677'000'000,     2'200'000'000,     7'300'000'000,    25'600'000'000,
       92'000'000'000,   343'000'000'000, 1'310'000'000'000, 5'210'000'000'000,
};

const std::array<double, 23> UpgradesManager::queueTrainingValues = {
                100,             250,             432,             777,           1'454,
              2'845,           5'832,          12'500,          28'500,          68'000,
            170'000,         450'000,       1'200'000,       3'400'000,      10'000'000,
         30'000'000,      96'000'000,     317'000'000,   1'000'000'000,   3'700'000'000,
     13'400'000'000,  49'900'000'000, 190'000'000'000,
};

// Gate 1 opens for 5'000 and gate 10 for 5'000'000'000.
const std::array<double, 10> UpgradesManager::gatesBasicPrices = {
            5'000,        50'000,       500'000,     2'000'000,     5'000'000,
       14'000'000,    50'000'000,   150'000'000, 1'500'000'000, 5'000'000'000,
};

// An edit to the queue prices reaches the seats too, as these are a copy; both stats top out at
// level 24.
const std::array<double, 23> UpgradesManager::busSeatsPrices = UpgradesManager::queueTrainingValues;
// clang-format on

namespace {

// The error each table kind logs for a level past its end.
const char* OutOfBoundsMessage(UpgradeType type) {
  switch (type) {
    case UpgradeType::TrainingValue:
      return "Training Coins costs out of bounds";
    case UpgradeType::TrainingSpeed:
      return "Speed costs out of bounds";
    case UpgradeType::TrainingCapacity:
      return "Capacity costs out of bounds";
    case UpgradeType::TrainingQueue:
      return "Queue Training costs out of bounds";
    // These two read the speed table but report under their own wording, so the log tells them
    // from TrainingSpeed.
    case UpgradeType::ReceptionSpeed:
    case UpgradeType::BusFrequency:
      return "GatePrice costs out of bounds";
    case UpgradeType::BusCapacity:
      return "Bus Level Price costs out of bounds";
    default:
      // GetValueFor() returns earlier for a kind without a table, so it does not pass this null to
      // the log.
      return nullptr;
  }
}

}  // namespace

// A span lets tables of different lengths share one return type without copying, and the static
// arrays it points into outlive it.
std::span<const double> UpgradesManager::TableFor(UpgradeType type) {
  switch (type) {
    case UpgradeType::TrainingValue:
      return trainingCoinsPrices;
    case UpgradeType::TrainingSpeed:
    case UpgradeType::ReceptionSpeed:
    case UpgradeType::BusFrequency:
      return speedValues;
    case UpgradeType::TrainingCapacity:
      return capacityValues;
    case UpgradeType::TrainingQueue:
      return queueTrainingValues;
    case UpgradeType::BusCapacity:
      return busSeatsPrices;
    default:
      return {};
  }
}

int UpgradesManager::HighestLevel(UpgradeType type) {
  const std::span<const double> table = TableFor(type);
  // Without this test an empty table would give 1 below and hold the stat at its first level.
  if (table.empty()) return std::numeric_limits<int>::max();
  // Each entry buys one level above level 1, hence the + 1.
  return static_cast<int>(table.size()) + 1;
}

MoneyUnit UpgradesManager::GetValueFor(UpgradeType type, int level) {
  if (type == UpgradeType::TrainingNone) {
    // The product is formed in single precision and widened afterwards: about 650 at level 1 and
    // 845 at level 2. The level is not bounded for this kind.
    const float price = std::pow(1.3f, static_cast<float>(level)) * 500.0f;
    return MoneyUnit::Init(static_cast<double>(price), 0);
  }
  const std::span<const double> table = TableFor(type);
  // TrainingNone has already returned, so this catches the other kinds without a table, such as
  // Count.
  if (table.empty()) {
    Log::Error("NONE PRICE");
    return MoneyUnit::Init("123capacity", 0.0);
  }
  // Levels start at 1; a lower one is as far outside the table as a higher.
  if (level >= 1 && static_cast<std::size_t>(level - 1) < table.size()) {
    // The test for level >= 1 keeps level - 1 from turning negative and wrapping to a huge index.
    // A queue at level 3 reads entry 2, which is 432.
    return MoneyUnit::Init(table[static_cast<std::size_t>(level - 1)], 0);
  }
  Log::Error(OutOfBoundsMessage(type));
  // A queue level returns after one log line; the other tables' levels add a second.
  if (type == UpgradeType::TrainingQueue) return MoneyUnit::Init("123capacity", 10.0);
  Log::Error("NONE PRICE");
  return MoneyUnit::Init("123capacity", 0.0);
}

}  // namespace garrison
