/*
 * Turns play time and the minute under way into a bounded ring of samples, and carries it all
 * through the preferences. Advance closes each full minute through AddSample, AreaShares sums the
 * ring, and Save and Load flatten the ring to three parallel lists and back. The minute's income
 * and area sums are not added up here, so they must be filled in before the Advance that closes
 * the minute.
 */
#include "ui/BaseStatistics.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/Formatter.h"
#include "economy/SavedValue.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace garrison {
namespace {

constexpr const char* kTimePlayedKey = "Stats_TimePlayed";
constexpr const char* kSinceSampleKey = "Stats_SinceSample";
constexpr const char* kArrivedKey = "Stats_Arrived";
constexpr const char* kTrainedKey = "Stats_Trained";
constexpr const char* kGraduatedKey = "Stats_Graduated";
constexpr const char* kBestIncomeKey = "Stats_BestIncome";
constexpr const char* kMoneyRingKey = "Stats_MoneyRing";
constexpr const char* kIncomeRingKey = "Stats_IncomeRing";
constexpr const char* kAreaRingKey = "Stats_AreaRing";
constexpr const char* kMinuteIncomeKey = "Stats_MinuteIncome";
constexpr const char* kMinuteAreasKey = "Stats_MinuteAreas";

// A finite value above upTo becomes upTo, while a negative, NaN or infinite one becomes 0: with
// upTo at 60, a stored 75 gives 60 and a stored -3 gives 0.
double LoadCounter(const char* key, double upTo = HUGE_VAL) {
  const double stored = Formatter::PrefGetDouble(key, 0.0);
  if (std::isfinite(stored) && stored >= 0.0 && stored <= upTo) return stored;
  const double sound = std::isfinite(stored) && stored > upTo ? upTo : 0.0;
  SavedValue::MendDouble(key, "saved " + Formatter::DoubleToString(stored) + " is not a count", sound);
  return sound;
}

std::string JoinNumbers(const std::vector<double>& numbers) {
  std::string text;
  for (double number : numbers) {
    if (!text.empty()) text += ',';
    text += Formatter::DoubleToString(number);
  }
  return text;
}

// Nothing when any item is not a finite number.
std::optional<std::vector<double>> SplitNumbers(std::string_view text) {
  std::vector<double> numbers;
  // An empty text gives an empty list and not a failure, so the text of an empty ring reads back
  // as no samples. A trailing comma passes too, because the loop ends once the rest is empty.
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::optional<double> number = Formatter::TryParseDouble(text.substr(0, comma));
    if (!number || !std::isfinite(*number)) return std::nullopt;
    numbers.push_back(*number);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return numbers;
}

}  // namespace

void BaseStatistics::Advance(double seconds, double money) {
  timePlayed += seconds;
  sinceSample += seconds;
  // A step of 130 seconds from sinceSample 0 adds two samples and leaves 10. The first takes all
  // that minute holds; the second has the same money but no income, because minute is cleared in
  // between.
  while (sinceSample >= kSampleSeconds) {
    sinceSample -= kSampleSeconds;
    minute.money = money;
    AddSample(minute);
    minute = StatsSample{};
  }
}

void BaseStatistics::AddSample(const StatsSample& sample) {
  ring.push_back(sample);
  while (ring.size() > kRingSamples)
    ring.pop_front();
  // The best outlives the ring: a sample dropped after an hour still counts here.
  bestIncome = std::max(bestIncome, sample.income);
}

std::array<double, StatsSample::kAreas> BaseStatistics::AreaShares() const {
  std::array<double, StatsSample::kAreas> totals{};
  double all = 0.0;
  for (const StatsSample& sample : ring) {
    for (std::size_t i = 0; i < totals.size(); ++i) {
      totals[i] += sample.areaIncome[i];
      all += sample.areaIncome[i];
    }
  }
  // Written as a negation so that a NaN sum fails too; dividing by 0 or by an overflowed sum would
  // spoil the shares. Area totals of 30 and 10 give 0.75 and 0.25.
  if (!(all > 0.0) || !std::isfinite(all)) return {};
  for (double& total : totals)
    total /= all;
  return totals;
}

void BaseStatistics::Load() {
  timePlayed = LoadCounter(kTimePlayedKey);
  // The cap is inclusive: a saved 60 stays, and the next Advance closes that minute at once.
  sinceSample = LoadCounter(kSinceSampleKey, kSampleSeconds);
  arrived = LoadCounter(kArrivedKey);
  trained = LoadCounter(kTrainedKey);
  graduated = LoadCounter(kGraduatedKey);
  bestIncome = LoadCounter(kBestIncomeKey);
  earned.Load();
  // The negated comparison also turns away NaN, which a plain "less than 0" would let through.
  if (!(earned.value >= 0.0) || earned.numberOfThreeZeros < 0) {
    Log::Error("Stats_Earned: saved " + earned.ToString() + " is not an amount earned; using 0");
    earned = MoneyUnit::Init("Stats_Earned", 0.0);
    earned.Save();
  }

  minute = StatsSample{};
  minute.income = LoadCounter(kMinuteIncomeKey);
  const auto minuteAreas = SplitNumbers(PlayerPrefs::GetString(kMinuteAreasKey));
  // A list of the wrong length leaves the areas at 0 but keeps the minute's income. The message
  // needs the key to exist, so a store without it loads silently.
  if (minuteAreas && minuteAreas->size() == StatsSample::kAreas) {
    std::copy(minuteAreas->begin(), minuteAreas->end(), minute.areaIncome.begin());
  } else if (PlayerPrefs::HasKey(kMinuteAreasKey)) {
    Log::Error(std::string(kMinuteAreasKey) +
               " does not read as one number an area; the minute starts afresh");
  }

  ring.clear();
  const auto money = SplitNumbers(PlayerPrefs::GetString(kMoneyRingKey));
  const auto income = SplitNumbers(PlayerPrefs::GetString(kIncomeRingKey));
  const auto areas = SplitNumbers(PlayerPrefs::GetString(kAreaRingKey));
  // The lists are checked together because a sample's parts are matched by position: 3 samples
  // need 3 money figures, 3 incomes and 48 area numbers. One bad list drops all three, so figures
  // of different minutes are never paired.
  const bool sound = money && income && areas && money->size() == income->size() &&
                     areas->size() == money->size() * StatsSample::kAreas && money->size() <= kRingSamples;
  if (!sound) {
    Log::Error(
        "Stats_MoneyRing, Stats_IncomeRing and Stats_AreaRing do not read as one hour of samples; the "
        "statistics start their hour afresh");
    return;
  }
  for (std::size_t k = 0; k < money->size(); ++k) {
    StatsSample sample{(*money)[k], (*income)[k], {}};
    // Area numbers lie sample after sample: for k = 2, area 5 is at 2 * 16 + 5 = 37.
    for (std::size_t i = 0; i < sample.areaIncome.size(); ++i)
      sample.areaIncome[i] = (*areas)[k * StatsSample::kAreas + i];
    // Pushed straight in and not through AddSample, so bestIncome stays the figure loaded above.
    ring.push_back(sample);
  }
}

void BaseStatistics::Save() const {
  Formatter::PrefSetDouble(kTimePlayedKey, timePlayed);
  Formatter::PrefSetDouble(kSinceSampleKey, sinceSample);
  Formatter::PrefSetDouble(kArrivedKey, arrived);
  Formatter::PrefSetDouble(kTrainedKey, trained);
  Formatter::PrefSetDouble(kGraduatedKey, graduated);
  Formatter::PrefSetDouble(kBestIncomeKey, bestIncome);
  // Saved through a copy, so this const method leaves earned itself untouched.
  MoneyUnit copy = earned;
  copy.Save();
  std::vector<double> money, income, areas;
  for (const StatsSample& sample : ring) {
    money.push_back(sample.money);
    income.push_back(sample.income);
    areas.insert(areas.end(), sample.areaIncome.begin(), sample.areaIncome.end());
  }
  PlayerPrefs::SetString(kMoneyRingKey, JoinNumbers(money));
  PlayerPrefs::SetString(kIncomeRingKey, JoinNumbers(income));
  PlayerPrefs::SetString(kAreaRingKey, JoinNumbers(areas));
  Formatter::PrefSetDouble(kMinuteIncomeKey, minute.income);
  PlayerPrefs::SetString(
      kMinuteAreasKey, JoinNumbers(std::vector<double>(minute.areaIncome.begin(), minute.areaIncome.end())));
}

}  // namespace garrison
