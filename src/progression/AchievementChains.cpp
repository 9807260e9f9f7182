/*
 * Answers what the achievement ladders look like and how far the player has climbed them, without
 * keeping any state of its own. A chain is named by a type, cast to UpgradeType, and a dataIndex
 * whose meaning depends on that type: an area, a gate, or nothing for the single chains. The
 * functions switch on the type in parallel, so a new kind needs a case in each of them and a row
 * in the goal table. An unknown type gives no chains, empty texts and a null stat.
 */
#include "progression/AchievementChains.h"

#include <cstddef>

#include "economy/GameItemsDataManager.h"
#include "economy/GameItemsTypes.h"

namespace garrison {
namespace {

// The fallback name counts from one: an index of 20 with no name in the list reads "Area 21".
std::string AreaName(int index) {
  const auto& names = GameItemsTypes::Scenarios;
  if (index < 0 || static_cast<std::size_t>(index) >= names.size())
    return "Area " + std::to_string(index + 1);
  return names[static_cast<std::size_t>(index)];
}

// Returns a pointer into the vector itself, so it holds only until that vector is resized or
// destroyed. An index out of range gives nullptr, which lets Stat be asked for areas or gates the
// catalogue lacks.
template <class T>
const T* At(const std::vector<T>& items, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
  return &items[static_cast<std::size_t>(index)];
}

}  // namespace

// Rows are indexed by the number of the UpgradeType, so their order must follow the enum. Within a
// row the goals rise, and the count of rungs already collected is the index of the next goal: with
// 2 collected, the second row offers 76. Since counts are what gets saved, inserting or removing a
// goal in the middle shifts what existing players are offered.
const std::array<std::vector<int>, AchievementChains::kTypeCount> AchievementChains::goals = {{
    {10, 20, 30, 50, 70, 100, 200, 400, 500, 800, 1000, 1200, 1500, 2000, 2500, 3000},
    {26, 51, 76, 101, 176, 251, 376, 526, 1001},
    {3, 5, 7, 11, 17, 25, 35, 40, 45},
    {3, 4, 5, 6, 7, 8, 9, 10},
    {2, 3, 4, 6, 7, 8, 9, 10},
    {2, 4, 7, 9, 11, 17, 25, 45},
    {2, 3, 7, 11, 15, 21, 30, 45},
    {1, 4, 7, 9, 11, 15, 20, 30},
}};

int AchievementChains::ChainCount(int type) {
  switch (static_cast<UpgradeType>(type)) {
    case UpgradeType::TrainingValue:
    case UpgradeType::TrainingSpeed:
    case UpgradeType::TrainingCapacity:
    case UpgradeType::TrainingQueue:
      return static_cast<int>(GameItemsTypes::Scenarios.size());
    case UpgradeType::ReceptionSpeed:
      return GameItemsTypes::NumberOfGates;
    case UpgradeType::TrainingNone:
    case UpgradeType::BusFrequency:
    case UpgradeType::BusCapacity:
      return 1;
    default:
      return 0;
  }
}

std::string AchievementChains::Title(int type, int dataIndex) {
  switch (static_cast<UpgradeType>(type)) {
    case UpgradeType::TrainingNone:
      return "Graduation";
    case UpgradeType::TrainingValue:
      return AreaName(dataIndex) + " Training Value";
    case UpgradeType::TrainingSpeed:
      return AreaName(dataIndex) + " Training Speed";
    case UpgradeType::TrainingCapacity:
      return AreaName(dataIndex) + " Training Capacity";
    case UpgradeType::TrainingQueue:
      return AreaName(dataIndex) + " Queue Size";
    case UpgradeType::ReceptionSpeed:
      // Gates are numbered from zero in the data and from one on screen, so gate 0 reads
      // "Reception 1 Level".
      return "Reception " + std::to_string(dataIndex + 1) + " Level";
    case UpgradeType::BusFrequency:
      return "Bus Frequency";
    case UpgradeType::BusCapacity:
      return "Bus Seats";
    default:
      return {};
  }
}

std::string AchievementChains::Subtitle(int type, int dataIndex, int goal) {
  const std::string n = std::to_string(goal);
  switch (static_cast<UpgradeType>(type)) {
    case UpgradeType::TrainingNone:
      return "Graduate " + n + " students";
    case UpgradeType::TrainingValue:
      return "Upgrade " + AreaName(dataIndex) + " training value to level " + n;
    case UpgradeType::TrainingSpeed:
      return "Upgrade " + AreaName(dataIndex) + " training speed to level " + n;
    case UpgradeType::TrainingCapacity:
      return "Upgrade " + AreaName(dataIndex) + " training capacity to level " + n;
    case UpgradeType::TrainingQueue:
      return "Upgrade " + AreaName(dataIndex) + " queue size to level " + n;
    case UpgradeType::ReceptionSpeed:
      return "Upgrade Reception " + std::to_string(dataIndex + 1) + " to level " + n;
    case UpgradeType::BusFrequency:
      return "Upgrade bus frequency to level " + n;
    case UpgradeType::BusCapacity:
      return "Upgrade bus seats " + n;
    default:
      return {};
  }
}

// The graduation chain counts the first area's value level, as the rules
// have always done.
const UpgradablePrimitive* AchievementChains::Stat(const GameItemsDataManager& catalogue, int type,
                                                   int dataIndex) {
  // Looked up before the type is known: for a gate or a single chain this may be null or an
  // unrelated area, and only the four area cases use it.
  const ScenarioModel* area = At(catalogue.scenarios, dataIndex);
  const SpawnerModel* airport = At(catalogue.spawners, 0);
  switch (static_cast<UpgradeType>(type)) {
    case UpgradeType::TrainingNone: {
      const ScenarioModel* first = At(catalogue.scenarios, 0);
      return first != nullptr ? &first->value : nullptr;
    }
    case UpgradeType::TrainingValue:
      return area != nullptr ? &area->value : nullptr;
    case UpgradeType::TrainingSpeed:
      return area != nullptr ? &area->speed : nullptr;
    case UpgradeType::TrainingCapacity:
      return area != nullptr ? &area->capacity : nullptr;
    case UpgradeType::TrainingQueue:
      return area != nullptr ? &area->queueSize : nullptr;
    // All gates sit in the first queue bundle, and dataIndex picks the gate inside it.
    case UpgradeType::ReceptionSpeed: {
      const QueueBundleModel* reception = At(catalogue.queueBundels, 0);
      return reception != nullptr ? At(reception->items, dataIndex) : nullptr;
    }
    case UpgradeType::BusFrequency:
      return airport != nullptr ? &airport->frequency : nullptr;
    // The seats chain climbs the spawner's level stat, not a field named after capacity.
    case UpgradeType::BusCapacity:
      return airport != nullptr ? &airport->level : nullptr;
    default:
      return nullptr;
  }
}

// A missing stat reads as 0, which lies below the lowest goal in the table (1), so such a chain
// can be shown but not collected.
int AchievementChains::Progress(const GameItemsDataManager& catalogue, int type, int dataIndex) {
  const UpgradablePrimitive* stat = Stat(catalogue, type, dataIndex);
  return stat != nullptr ? stat->GetLevel() : 0;
}

}  // namespace garrison
