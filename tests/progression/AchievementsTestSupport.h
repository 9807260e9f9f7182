#pragma once
// Shared by the achievement tests: the economy's game scene with the
// achievements manager, started (every Start run) so the slots are offered.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "progression/AchievementsManager.h"
#include "progression/EconomyTestSupport.h"

namespace garrison {

class AchievementsTest : public EconomyTest {
 public:
  void StartWithAchievements() {
    scene.reset();
    scene = std::make_unique<Scene>("LevelScene");
    scene->BeginLoading();
    GameObject* managers = scene->CreateGameObject("Managers");
    catalogue = managers->AddComponent<GameItemsDataManager>();
    wallet = managers->AddComponent<MoneyManager>();
    bigUpgrades = managers->AddComponent<BigUpgradesManager>();
    achievements = managers->AddComponent<AchievementsManager>();
    scene->FinishLoading();
    scene->RunStarts();
  }
  void RestartWithAchievements() {
    FrameLoop(scene.get()).Quit();
    StartWithAchievements();
  }

  // Chains of each kind in the base; known before any catalogue is built.
  static int Chains(int type) {
    constexpr int kChains[] = {1, 16, 16, 16, 16, 8, 1, 1};
    return kChains[type];
  }
  static void StoreLevels(int type, const std::vector<std::int32_t>& collected) {
    PlayerPrefs::SetIntArray(AchievementsManager::kLevelsKey + std::to_string(type), collected);
  }
  // Every chain of `type` complete.
  static void StoreExhausted(int type) {
    const auto rungs =
        static_cast<std::int32_t>(AchievementChains::goals[static_cast<std::size_t>(type)].size());
    StoreLevels(type, std::vector<std::int32_t>(static_cast<std::size_t>(Chains(type)), rungs));
  }

  Achievement& Slot(int k) { return achievements->achievements.at(static_cast<std::size_t>(k)); }
  std::vector<int>& Levels(int type) { return achievements->levels.at(static_cast<std::size_t>(type)); }
  // The slots' types, in slot order.
  std::vector<int> ShownTypes() {
    std::vector<int> types;
    for (const Achievement& a : achievements->achievements)
      types.push_back(a.type);
    return types;
  }

  AchievementsManager* achievements = nullptr;
};

}  // namespace garrison
