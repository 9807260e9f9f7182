#pragma once
// The catalogue: the model of everything the base sells (16 training areas,
// the airport tower, the base camp's 8 check-in gates, the command centre's
// area openings), built from fixed numbers and the saved levels when the
// component wakes, so it is complete before any Start reads it. It also
// works out the amounts other systems pay: hourly income, the investor's and
// the bonus package's payouts, the pay of a graduating soldier.
//
// Keys: "numberOfOpenedScenarios", and each stat's keys under its id (the
// area name + "value" / "speed" / "capacity" / "queueSize", "Airport Tower"
// + "frequency" / "level", "Base Camp_<gate>newQueueBundlelevel").

#include <vector>

#include "economy/BigUpgradeType.h"
#include "economy/MoneyUnit.h"
#include "economy/QueueBundleModel.h"
#include "economy/ScenarioModel.h"
#include "economy/SpawnerModel.h"
#include "economy/VisitorsPoolModel.h"
#include "platform/Component.h"
#include "platform/SceneSingleton.h"

namespace garrison {

class GameItemsDataManager : public ComponentT<GameItemsDataManager>,
                             public SceneSingleton<GameItemsDataManager> {
 public:
  static constexpr const char* kClassName = "GameItemsDataManager";
  static constexpr const char* kOpenedKey = "numberOfOpenedScenarios";
  static constexpr int kScenarioCount = 16;

  std::vector<ScenarioModel> scenarios;  // by area index
  int numberOfOpenedScenarios = 1;       // areas 0 .. n - 1 are open; 1 .. kScenarioCount
  std::vector<VisitorsPoolModel> visitorsPools;
  std::vector<SpawnerModel> spawners;          // the airport tower
  std::vector<QueueBundleModel> queueBundels;  // the base camp
  QueueBundleModel director;                   // the command centre; loaded, never saved
  // Set by the game reset after it clears the store: from then on no
  // manager writes, so the next start is a fresh game.
  bool dontSave = false;
  bool fiveTimesTraining = false;  // soldiers train five times as fast; not saved

  template <class V>
  void Fields(V& v) {
    v("dontSave", dontSave);
    v("fiveTimesTraining", fiveTimesTraining);
  }

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Does nothing while dontSave is set.
  void Save();
  // True while the scene's catalogue has dontSave set; every manager asks
  // this before it writes.
  static bool SavingStopped();

  // Money the open areas make in an hour at full capacity.
  MoneyUnit GetOneHourPrice() const;
  // The hourly income times a random 2.3 .. 6.1, with the investor big upgrade.
  MoneyUnit GetInvestorPrice() const;
  // The hourly income times a random 2.3 .. 7.1, with the bonus-package big upgrade.
  MoneyUnit GetDonationBoxPrice() const;
  // Pay of one graduating soldier.
  MoneyUnit GetGraduationPrice() const;

 private:
  void Build();
  void BuildScenarios();
  void BuildSpawner();
  void BuildDirector();
  void BuildBaseCamp();
  int OpenedCount() const;
  MoneyUnit RandomPayout(float highestFactor, BigUpgradeType upgrade) const;
};

}  // namespace garrison
