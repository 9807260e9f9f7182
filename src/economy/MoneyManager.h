#pragma once
// The wallet: the player's money and gems, the notifications that tell the
// interface and the world about changes, and how long the game was away
// since its last save (measured once, when the component wakes, and paid
// out by the offline earnings).
//
// Keys: "totalMoney_baseValue" + "val" / "zzo" (money), "k_totalGems" (its
// absence marks a first start), "k_numberOfOfflineHours", "openedWorld",
// "sysString" (the moment of the last save).

#include "economy/MoneyUnit.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Notification.h"
#include "platform/SceneSingleton.h"

namespace garrison {

class MoneyManager : public ComponentT<MoneyManager>, public SceneSingleton<MoneyManager> {
 public:
  static constexpr const char* kClassName = "MoneyManager";
  static constexpr const char* kGemsKey = "k_totalGems";
  static constexpr const char* kOfflineHoursKey = "k_numberOfOfflineHours";
  static constexpr const char* kOpenedWorldKey = "openedWorld";
  static constexpr const char* kSaveTimeKey = "sysString";
  static constexpr double kFirstStartGift = 1500.0;

  MoneyUnit money;
  int gems = 0;
  int numberOfOfflineHours = 2;       // hours of absence paid for at most
  double offlineSecondsPassed = 0.0;  // absence to be paid, in seconds
  DateTime currentDate;               // local time when the wallet woke
  int indexOfOpenedEnvironment = 0;   // kept under "openedWorld"; nothing reads it
  // All Earned has credited since the wallet woke (not saved: the
  // statistics keep the all-time sum).
  MoneyUnit earnedSinceWake = MoneyUnit::Init(0.0, 0);

  Notification MoneyChangedAction;                      // after every change of money
  Notification GemsChangedAction;                       // after every change of gems
  static inline Notification queueNumberChangeNotify;   // a check-in gate was opened
  static inline Notification scenarioPathChangeNotify;  // an area's capacity grew

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Refused, with "can't spent more money than already has", when the wallet
  // holds less; callers test money >= price first.
  void Spent(const MoneyUnit& moneySpent);
  // Every income is credited twice.
  void Earned(const MoneyUnit& moneyEarned);
  void AddBillionMoney();
  // No lower bound; callers test gems >= price first.
  void SpendGems(int gemsSpent);
  void EarnedGems(int gemsEarned);
  // Up to 8 hours.
  void AddOneMoreOfflineHour();
  void ResetOfflineSecconds() { offlineSecondsPassed = 0.0; }
  void QueueNumberChanged() { queueNumberChangeNotify.Raise(); }
  void ScenarioPathChanged() { scenarioPathChangeNotify.Raise(); }

  void Load();
  // Does nothing while the catalogue's dontSave is set.
  void Save();

 private:
  void LoadMoney();
  void MeasureAbsence();
};

}  // namespace garrison
