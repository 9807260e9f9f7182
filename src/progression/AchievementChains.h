#pragma once
// The achievement ladders: for each stat kind (UpgradeType 0..7) the target
// levels of its rungs, how many chains the base has of it (one per area,
// per gate, or a single one), the texts of a rung, and the chain's progress
// read from the catalogue's stats.

#include <array>
#include <string>
#include <vector>

#include "economy/UpgradeType.h"

namespace garrison {

class GameItemsDataManager;
class UpgradablePrimitive;

class AchievementChains {
 public:
  static constexpr int kTypeCount = static_cast<int>(UpgradeType::Count);

  // Target levels by type, rung 0 first.
  static const std::array<std::vector<int>, kTypeCount> goals;

  // Chains the base has of `type`: 1 for the graduation and the two airport
  // kinds, one per area for the four area kinds, one per check-in gate.
  static int ChainCount(int type);

  static std::string Title(int type, int dataIndex);
  // `goal`: the rung's target level.
  static std::string Subtitle(int type, int dataIndex, int goal);

  // The stat a chain climbs; nullptr when the catalogue has no such stat.
  static const UpgradablePrimitive* Stat(const GameItemsDataManager& catalogue, int type, int dataIndex);
  // The level of the chain's stat, 0 when the catalogue has no such stat.
  static int Progress(const GameItemsDataManager& catalogue, int type, int dataIndex);
};

}  // namespace garrison
