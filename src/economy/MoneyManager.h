#pragma once
// The wallet: the player's money and gems, the notifications that tell the
// interface and the world about changes, and how long the game was away
// since its last save (measured once, when the component wakes, and paid
// out by the offline earnings).
//
// Keys: "totalMoney_baseValue" + "val" / "zzo" (money), "k_totalGems" (its
// absence marks a first start), "k_numberOfOfflineHours", "openedWorld",
// "sysString" (the moment of the last save).

#include <limits>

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
  // Every amount the game pays or prices is a double, which ends a little
  // past 1000^102; the wallet adds such amounts up, so a few groups more can
  // be reached. Past that no arithmetic of the game leads: only damage does.
  static constexpr int kLargestMoneyExponent = std::numeric_limits<double>::max_exponent10 / 3 + 3;

  MoneyUnit money;
  int gems = 0;
  int numberOfOfflineHours = 2;       // hours of absence paid for at most
  double offlineSecondsPassed = 0.0;  // absence to be paid, in seconds
  DateTime currentDate;               // local time when the wallet woke
  int indexOfOpenedEnvironment = 0;   // kept under "openedWorld"; nothing reads it
  // All Earned has credited since the wallet woke (not saved: the
  // statistics keep the all-time sum).
  MoneyUnit earnedSinceWake = MoneyUnit::Init(0.0, 0);

  Notification MoneyChangedAction;  // after every change of money
  // After every save of the wallet. Whatever pays money or gems on its own
  // (the goal, the offline offer) saves its state here, so a save can never
  // hold a payment without the state that says it was made.
  Notification SavedAction;
  Notification GemsChangedAction;                       // after every change of gems
  static inline Notification queueNumberChangeNotify;   // a check-in gate was opened
  static inline Notification scenarioPathChangeNotify;  // an area's capacity grew

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Refused, with "can't spent more money than already has", when the wallet
  // cannot pay (MoneyUnit::CanPay); callers test that first, and raise a
  // level only when this says the price was paid.
  [[nodiscard]] bool Spent(const MoneyUnit& moneySpent);
  // Every income is credited twice.
  void Earned(const MoneyUnit& moneyEarned);
  // What Earned(income) adds to the wallet: what a label announcing the
  // income shows.
  static MoneyUnit Credited(const MoneyUnit& income) { return income + income; }
  void AddBillionMoney();
  // Refused, with an error and nothing spent, for more gems than there are;
  // callers test gems >= price first and buy only when this says it paid.
  [[nodiscard]] bool SpendGems(int gemsSpent);
  void EarnedGems(int gemsEarned);
  // Up to 8 hours.
  void AddOneMoreOfflineHour();
  void ResetOfflineSecconds() { offlineSecondsPassed = 0.0; }
  void QueueNumberChanged() { queueNumberChangeNotify.Raise(); }
  void ScenarioPathChanged() { scenarioPathChangeNotify.Raise(); }

  // While one is alive, money changes are told once, when the last one
  // ends: a purchase of many levels redraws the interface once, not per level.
  class HeldChanges {
   public:
    explicit HeldChanges(MoneyManager& wallet);
    ~HeldChanges();
    HeldChanges(const HeldChanges&) = delete;
    HeldChanges& operator=(const HeldChanges&) = delete;

   private:
    MoneyManager& wallet_;
  };

  void Load();
  // Does nothing while the catalogue's dontSave is set.
  void Save();

 private:
  void MoneyChanged();
  int heldChanges_ = 0;
  bool changedWhileHeld_ = false;
  void LoadMoney();
  void MeasureAbsence();
};

}  // namespace garrison
