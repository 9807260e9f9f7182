#pragma once
// What the base has done in all its life, for the statistics pop-up: time
// played, soldiers arrived, trained and graduated, money earned, the best
// income in a minute, and the last hour minute by minute (a ring of
// samples: the wallet's money, the minute's income, and what each area paid
// in it). Nothing the player does resets it but a restore or an import,
// which bring another base's figures.
//
// Keys: "Stats_TimePlayed", "Stats_SinceSample", "Stats_Arrived",
// "Stats_Trained", "Stats_Graduated", "Stats_BestIncome",
// "Stats_MinuteIncome" (stored doubles), "Stats_Earned" (a money amount's
// keys), "Stats_MoneyRing", "Stats_IncomeRing", "Stats_AreaRing",
// "Stats_MinuteAreas" (texts of round-trip doubles, comma separated, oldest
// first; the area ring holds kAreas numbers a sample). The minute under way
// is saved too, so a reload goes on exactly where the game stopped.

#include <array>
#include <deque>

#include "economy/MoneyUnit.h"

namespace garrison {

struct StatsSample {
  static constexpr int kAreas = 16;
  double money = 0.0;                       // the wallet at the end of the minute
  double income = 0.0;                      // earned in the minute
  std::array<double, kAreas> areaIncome{};  // what each area paid in the minute, by catalogue index
};

class BaseStatistics {
 public:
  static constexpr double kSampleSeconds = 60.0;   // scaled seconds between samples
  static constexpr std::size_t kRingSamples = 60;  // an hour

  double timePlayed = 0.0;   // scaled seconds
  double sinceSample = 0.0;  // scaled seconds since the last sample
  double arrived = 0.0;
  double trained = 0.0;
  double graduated = 0.0;
  MoneyUnit earned = MoneyUnit::Init("Stats_Earned", 0.0);
  double bestIncome = 0.0;  // the most earned in one sampled minute
  std::deque<StatsSample> ring;
  StatsSample minute;  // the minute under way: its income and what each area paid so far

  // Adds `seconds` of play; each time a minute is full, the minute under way
  // becomes a sample with the wallet's `money` (several in one call only
  // when the step is longer than a minute).
  void Advance(double seconds, double money);
  // Adds a sample, dropping the oldest past an hour, and keeps the best.
  void AddSample(const StatsSample& sample);
  // Each area's share [0..1] of what the areas paid over the ring; all 0
  // when they paid nothing.
  std::array<double, StatsSample::kAreas> AreaShares() const;

  // A counter that is negative or not a number is mended to 0, a ring that
  // does not read is dropped, each with its message.
  void Load();
  void Save() const;
};

}  // namespace garrison
