// The economy's start-up and save: building the catalogue from a store that
// holds a played game, and one save of every manager.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/sqlite/SqlitePrefsStore.h"
#include "progression/BigUpgradesManager.h"

namespace garrison {
namespace {

struct Game {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>("LevelScene");
  GameItemsDataManager* catalogue = nullptr;
  MoneyManager* wallet = nullptr;
  BigUpgradesManager* bigUpgrades = nullptr;

  Game() {
    scene->BeginLoading();
    GameObject* managers = scene->CreateGameObject("Managers");
    catalogue = managers->AddComponent<GameItemsDataManager>();
    wallet = managers->AddComponent<MoneyManager>();
    bigUpgrades = managers->AddComponent<BigUpgradesManager>();
    scene->FinishLoading();
  }
  void SaveAll() {
    catalogue->Save();
    wallet->Save();
    bigUpgrades->Save();
  }
};

// A late game: every area open at high levels, every gate open.
void FillStore() {
  Game game;
  game.catalogue->numberOfOpenedScenarios = GameItemsDataManager::kScenarioCount;
  for (ScenarioModel& area : game.catalogue->scenarios) {
    area.value.level = 400;
    area.speed.level = 50;
    area.capacity.level = 10;
    area.queueSize.level = 10;
  }
  for (UpgradableDouble& gate : game.catalogue->queueBundels.at(0).items)
    gate.level = 50;
  game.bigUpgrades->levels.fill(10);
  game.SaveAll();
}

void BM_BuildAndLoadCatalogueFromFullStore(benchmark::State& state) {
  MemoryPrefsStore store;
  PlayerPrefs::Use(&store);
  FillStore();
  for (auto _ : state) {
    Scene scene("LevelScene");
    scene.BeginLoading();
    auto* catalogue = scene.CreateGameObject("Catalogue")->AddComponent<GameItemsDataManager>();
    scene.FinishLoading();
    benchmark::DoNotOptimize(catalogue->scenarios.data());
  }
  PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_BuildAndLoadCatalogueFromFullStore)->Unit(benchmark::kMicrosecond);

void BM_SaveAllManagers(benchmark::State& state) {
  MemoryPrefsStore store;
  PlayerPrefs::Use(&store);
  FillStore();
  Game game;
  for (auto _ : state)
    game.SaveAll();
  PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_SaveAllManagers)->Unit(benchmark::kMicrosecond);

// The same save into the game's store on disk, with the commit that ends the
// frame: only the keys that changed (the save time) reach the file.
void BM_SaveAllManagersAndCommitToDisk(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("garrison-economy-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  {
    std::unique_ptr<PrefsStore> store = OpenPrefsStore(folder);
    PlayerPrefs::Use(store.get());
    FillStore();
    store->Commit();
    Game game;
    for (auto _ : state) {
      game.SaveAll();
      store->Commit();
    }
    game.scene.reset();
    PlayerPrefs::Use(nullptr);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveAllManagersAndCommitToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace garrison
