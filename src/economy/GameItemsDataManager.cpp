/*
 * Turns fixed tables of names, prices and increments into upgradable models, restores their saved
 * state, and derives payouts from the areas that are open. Awake registers the instance and only
 * then runs Build, which settles the opened count before each builder makes its stats through
 * MakeStat and calls Load on the finished model. Pause and quit lead to Save, which dontSave
 * blocks. The payout methods store nothing: they read the current area levels through OpenedCount,
 * so they follow upgrades at once.
 */
#include "economy/GameItemsDataManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "economy/BigUpgradeFactors.h"
#include "economy/Customization.h"
#include "economy/GameItemsTypes.h"
#include "economy/SavedValue.h"
#include "economy/UpgradesManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

namespace garrison {
namespace {

// The position is the area index, which sets the price scale and the opening price, and the name
// begins the area's stat ids. Reordering therefore moves prices between areas, and renaming cuts
// an area off from its saved levels.
constexpr std::array<const char*, GameItemsDataManager::kScenarioCount> kScenarioNames = {
    "Oil Station",    "Fuel Pump",       "Suburban Area", "Villa Palmera", "Town Hall", "Block 1A",
    "Central Mosque", "Villa Agata",     "Block 1B",      "Block 3C",      "Block 2C",  "Block 1C",
    "Block 3D",       "Villa Rockledge", "Block 2D",      "Block 1D",
};
constexpr const char* kSpawnerName = "Airport Tower";
constexpr const char* kDirectorName = "Command Center";
constexpr const char* kBaseCampName = "Base Camp";
// The largest signed 32-bit integer, so adding one to such a cap would overflow.
constexpr int kMaxLevelUnlimited = 2147483647;

// The fixed numbers of one stat. Every stat starts at level 1 unless it
// says otherwise.
struct StatNumbers {
  // The builders fill these fields by position, and several neighbours share a type. Swapping
  // price and priceIncrement, for example, would still compile.
  std::string id;
  std::string description;
  UpgradeType type;
  double value;
  double valueIncrement;
  std::string priceId;  // MoneyUnit::Init adds "_baseValue"
  double price;
  double priceIncrement;
  int maxLevel;
  int level = 1;
  int minLevel = 1;
  std::string queueName = {};
};

template <class Stat>
Stat MakeStat(const StatNumbers& numbers) {
  Stat stat;
  stat._uniqueId = numbers.id;
  stat.description = numbers.description;
  stat.type = numbers.type;
  // One double serves both kinds of stat; the cast converts it to whatever type the stat's own
  // value has.
  stat.value = static_cast<decltype(stat.value)>(numbers.value);
  stat.valueIncrement = numbers.valueIncrement;
  stat.basePrice = MoneyUnit::Init(numbers.priceId, numbers.price);
  stat.priceIncrement = numbers.priceIncrement;
  stat.maxLevel = numbers.maxLevel;
  stat.level = numbers.level;
  stat.minLevel = numbers.minLevel;
  stat.queueName = numbers.queueName;
  // Runs last, once the base price, its increment and the level cap are in place.
  stat.LimitMaxLevelToPrices();
  return stat;
}

// Key stem of a bundle's item: "<bundle>_<index>newQueueBundle".
std::string ItemStem(const std::string& bundle, int index) {
  // Gate 3 gives "Base Camp_3newQueueBundle". The builders append "level" for the stat id and
  // "basePrice" for the price id.
  return bundle + "_" + std::to_string(index) + "newQueueBundle";
}

// 1 + m / 100 in single precision, m the big upgrade's percentage.
double UpgradeFactor(BigUpgradeType upgrade) {
  // The percentage becomes a float before the division, so fractions survive: 25 gives 1.25, and 0
  // leaves an amount unchanged.
  const float factor = 1.0f + static_cast<float>(BigUpgradeFactors::MultiplierFor(upgrade)) / 100.0f;
  return static_cast<double>(factor);
}

}  // namespace

void GameItemsDataManager::Awake() {
  if (!RegisterInstance(this)) {
    // The ignored instance never builds, so its lists stay empty and its opened count stays 1. The
    // instance checks on pause and quit keep it from writing that 1 over the real count.
    Log::Warning("A second GameItemsDataManager is ignored");
    return;
  }
  Build();
}

void GameItemsDataManager::OnApplicationPause(bool /*paused*/) {
  if (InstanceOrNull() == this) Save();
}

void GameItemsDataManager::OnApplicationQuit() {
  if (InstanceOrNull() == this) Save();
}

bool GameItemsDataManager::SavingStopped() {
  const GameItemsDataManager* catalogue = InstanceOrNull();
  // Without a catalogue in the scene the answer is false, so other managers may still write.
  return catalogue != nullptr && catalogue->dontSave;
}

void GameItemsDataManager::Build() {
  // The graduation pay divides by this count and the routing picks areas
  // below it, so a saved count outside the areas is pulled back in.
  const int stored = SavedValue::GetInt(kOpenedKey, 1);
  // A stored 0 becomes 1 and a stored 20 becomes 16; the mend below runs only when the clamp
  // changed something.
  numberOfOpenedScenarios = std::clamp(stored, 1, kScenarioCount);
  if (numberOfOpenedScenarios != stored) {
    SavedValue::MendInt(
        kOpenedKey, "saved " + std::to_string(stored) + " is outside 1.." + std::to_string(kScenarioCount),
        numberOfOpenedScenarios);
  }
  BuildScenarios();
  BuildSpawner();
  BuildDirector();
  BuildBaseCamp();
}

void GameItemsDataManager::BuildScenarios() {
  GameItemsTypes::Scenarios.assign(kScenarioNames.begin(), kScenarioNames.end());
  scenarios.clear();
  scenarios.reserve(kScenarioNames.size());
  for (int i = 0; i < kScenarioCount; ++i) {
    const std::string name = kScenarioNames[static_cast<std::size_t>(i)];
    const double scale = static_cast<double>(std::ldexp(1.0f, i));  // 2^i, exact in single precision
    // Values grow linearly with the area while prices double. Area 3 gains 4 per slot-based
    // increment and has a scale of 8, so its value stat starts at a price of 800 and its capacity
    // at 4000.
    const double slot = i + 1;
    ScenarioModel model;
    model._uniqueId = name;
    model.description = Customization::DescriptionForScenario(i);
    model.value = MakeStat<UpgradableDouble>({name + "value", "Area value", UpgradeType::TrainingValue, 50,
                                              slot, name + "value", 100 * scale, scale, kMaxLevelUnlimited});
    model.speed = MakeStat<UpgradableDouble>({name + "speed", "Area speed", UpgradeType::TrainingSpeed, 60,
                                              slot, name + "speed", 10 * scale, scale, 50});
    model.capacity =
        MakeStat<UpgradableInt>({name + "capacity", "Area capacity", UpgradeType::TrainingCapacity, 1, 1,
                                 name + "capacity", 500 * scale, scale, 10});
    model.queueSize =
        MakeStat<UpgradableInt>({name + "queueSize", "Spaces in the queue", UpgradeType::TrainingQueue, 1, 1,
                                 name + "queueSize", 100 * scale, scale, 10});
    // Loading has to follow MakeStat, which would otherwise put the starting levels back over the
    // saved ones.
    model.Load();
    scenarios.push_back(std::move(model));
  }
}

void GameItemsDataManager::BuildSpawner() {
  GameItemsTypes::Spawners = {kSpawnerName};
  const std::string name = kSpawnerName;
  SpawnerModel model;
  model._uniqueId = name;
  model.description = "Soldiers will arrive by airplane";
  model.frequency = MakeStat<UpgradableDouble>(
      {name + "frequency", "", UpgradeType::BusFrequency, 30, 1, name + "frequency_money", 10, 1, 50});
  model.level = MakeStat<UpgradableInt>(
      {name + "level", "", UpgradeType::BusCapacity, 1, 1, name + "capacity", 10, 1, kMaxLevelUnlimited});
  model.Load();
  spawners.clear();
  spawners.push_back(std::move(model));
}

void GameItemsDataManager::BuildDirector() {
  GameItemsTypes::Director = kDirectorName;
  // Starting from an empty model keeps a repeated build from appending the items twice.
  director = QueueBundleModel{};
  director._uniqueId = kDirectorName;
  director.description = "Here you can open new combat areas";
  for (int i = 0; i < kScenarioCount; ++i) {
    const std::string stem = ItemStem(kDirectorName, i);
    // The price table begins with area 1, so it needs an entry for every area but the first.
    const double openingPrice =
        i == 0 ? 1000.0 : UpgradesManager::initialScenariosPrices[static_cast<std::size_t>(i - 1)];
    StatNumbers numbers{
        stem + "level", "", UpgradeType::TrainingNone, 0, 1, stem + "basePrice", openingPrice, 1, 2};
    numbers.queueName = kScenarioNames[static_cast<std::size_t>(i)];
    director.items.push_back(MakeStat<UpgradableDouble>(numbers));
  }
  director.Load();
}

void GameItemsDataManager::BuildBaseCamp() {
  GameItemsTypes::QueueBundles = {kBaseCampName};
  QueueBundleModel camp;
  camp._uniqueId = kBaseCampName;
  camp.description = "Soldiers check in here";
  camp.subtitle = "Soldiers get their tasks in Base Camp";
  for (int q = 0; q < GameItemsTypes::NumberOfGates; ++q) {
    const std::string stem = ItemStem(kBaseCampName, q);
    // Gate 0 is open from the start; a closed gate's base price is its
    // opening price.
    const bool first = q == 0;
    const double price = first ? 10.0 : UpgradesManager::gatesBasicPrices[static_cast<std::size_t>(q - 1)];
    // Gate 1 is an exception, as the formula would give it 3. From gate 2 on it applies: 4 * 1.5 =
    // 6, then 12, doubling with each gate.
    const double priceIncrement = first ? 1.0 : q == 1 ? 2.0 : std::ldexp(1.0, q) * 1.5;
    StatNumbers numbers{stem + "level", "", UpgradeType::ReceptionSpeed, 12, 1, stem + "basePrice", price,
                        priceIncrement, 50};
    numbers.level = first ? 1 : 0;
    numbers.minLevel = numbers.level;
    camp.items.push_back(MakeStat<UpgradableDouble>(numbers));
  }
  camp.Load();
  queueBundels.clear();
  queueBundels.push_back(std::move(camp));
}

void GameItemsDataManager::Save() {
  if (dontSave) return;
  for (ScenarioModel& model : scenarios)
    model.Save();
  for (SpawnerModel& model : spawners)
    model.Save();
  PlayerPrefs::SetInt(kOpenedKey, numberOfOpenedScenarios);
  for (QueueBundleModel& model : queueBundels)
    model.Save();
}

int GameItemsDataManager::OpenedCount() const {
  // The field is public and can change after Build, so the upper bound keeps the payout loops
  // inside the list; before Build the result is 0.
  return std::clamp(numberOfOpenedScenarios, 0, static_cast<int>(scenarios.size()));
}

MoneyUnit GameItemsDataManager::GetOneHourPrice() const {
  double sum = 0.0;
  for (int i = 0; i < OpenedCount(); ++i) {
    const ScenarioModel& area = scenarios[static_cast<std::size_t>(i)];
    // Capacity counts by its level, not its value; speed and queue size play no part.
    sum += area.value.GetValue() * area.capacity.GetLevel();
  }
  // Normalised before the product: with every area at its top value level
  // the plain sum is within a factor of 7.3 of the largest double.
  return MoneyUnit::Init("onehourrr", sum) * static_cast<double>(7.3f);
}

MoneyUnit GameItemsDataManager::RandomPayout(float highestFactor, BigUpgradeType upgrade) const {
  // Each call draws again, so a caller that shows an amount before paying it must keep the result.
  const float factor = Random::Range(2.3f, highestFactor);
  return GetOneHourPrice() * static_cast<double>(factor) * UpgradeFactor(upgrade);
}

MoneyUnit GameItemsDataManager::GetInvestorPrice() const {
  return RandomPayout(6.1f, BigUpgradeType::InvestorBonus);
}

MoneyUnit GameItemsDataManager::GetDonationBoxPrice() const {
  return RandomPayout(7.1f, BigUpgradeType::BonusBox);
}

MoneyUnit GameItemsDataManager::GetGraduationPrice() const {
  MoneyUnit pay = MoneyUnit::Init("graduationnn", 0.0);
  const int opened = OpenedCount();
  // Returning here avoids dividing zero by zero below.
  if (opened == 0) return pay;
  for (int i = 0; i < opened; ++i)
    pay.value += scenarios[static_cast<std::size_t>(i)].value.GetValue();
  // The pay is the mean area value divided by 2.6: two open areas worth 50 and 80 give 130 / 5.2 =
  // 25 before the bonus.
  const float share = static_cast<float>(opened) * 2.6f;
  pay.value /= static_cast<double>(share);
  return pay * UpgradeFactor(BigUpgradeType::GraduationBonus);
}

}  // namespace garrison
