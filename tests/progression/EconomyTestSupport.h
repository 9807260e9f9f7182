#pragma once
// Shared by the economy tests: a game scene holding the catalogue, the
// wallet and the big upgrades over a store and a clock of the test's own,
// which can be torn down and started again on the same store, as a restart
// of the game would.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "economy/MoneyUnit.h"
#include "platform/Clock.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "progression/BigUpgradesManager.h"

namespace garrison {

// 2024-01-01 00:00:00 UTC.
constexpr DateTime kNewYear{kUnixEpochTicks + 1'704'067'200LL * kTicksPerSecond};

// The amount of `unit` equals `amount` (the display form may differ).
inline ::testing::AssertionResult HoldsAmount(const MoneyUnit& unit, double amount) {
  if (MoneyUnit::Compare(unit, MoneyUnit::Init(amount, 0)) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << unit.ToString() << " is not " << amount;
}

// value x 1000^groups, for checks of a range.
inline double AmountOf(const MoneyUnit& unit) {
  return unit.value * std::pow(1000.0, unit.numberOfThreeZeros);
}

class EconomyTest : public ::testing::Test {
 public:
  EconomyTest() {
    Log::SetConsoleEnabled(false);
    Clock::SetSource(&clock);
    PlayerPrefs::Use(&memory);
  }
  ~EconomyTest() override {
    scene.reset();
    PlayerPrefs::Use(nullptr);
    Clock::SetSource(nullptr);
    Log::SetConsoleEnabled(true);
  }

  // A new game scene, loaded as the engine loads one: every manager wakes
  // before any first frame. An earlier scene is torn down first.
  void StartGame() {
    scene.reset();
    scene = std::make_unique<Scene>("LevelScene");
    scene->BeginLoading();
    GameObject* managers = scene->CreateGameObject("Managers");
    catalogue = managers->AddComponent<GameItemsDataManager>();
    wallet = managers->AddComponent<MoneyManager>();
    bigUpgrades = managers->AddComponent<BigUpgradesManager>();
    scene->FinishLoading();
  }
  // Quits the running game (every manager saves) and starts it again.
  void RestartGame() {
    FrameLoop(scene.get()).Quit();
    StartGame();
  }

  // The pop-ups' purchase: afford, spend, one level more, new price.
  bool Buy(UpgradablePrimitive& stat) {
    if (!MoneyUnit::CanPay(wallet->money, stat.GetPrice()) || !wallet->Spent(stat.GetPrice())) return false;
    ++stat.level;
    stat.RecalculatePrice();
    return true;
  }

  ScenarioModel& Area(int index) { return catalogue->scenarios.at(static_cast<std::size_t>(index)); }
  UpgradableDouble& Gate(int index) {
    return catalogue->queueBundels.at(0).items.at(static_cast<std::size_t>(index));
  }
  SpawnerModel& Airport() { return catalogue->spawners.at(0); }

  MemoryPrefsStore memory;
  ManualClock clock{kNewYear};
  std::unique_ptr<Scene> scene;
  GameItemsDataManager* catalogue = nullptr;
  MoneyManager* wallet = nullptr;
  BigUpgradesManager* bigUpgrades = nullptr;
};

}  // namespace garrison
