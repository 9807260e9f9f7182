#pragma once
// The statistics pop-up ("StatsPopUp", opened from the heads-up display's
// "StatsButton" or the key T) and the all-time figures behind it. Each
// frame it adds what the base did (the trip counts, what each area paid,
// what the wallet was credited) to BaseStatistics; the figures are saved
// with every save of the game, on pause and on quit.
//
// The pop-up's layout is content: the labels and the plot are fields; the
// bars are the children "Bar0".."Bar15" of `areaBars`, each with a "Name"
// and a "Share" label and a "Fill" image filled by the area's share of the
// last hour's income. The plot's first line is the money, its second the
// income a minute, each scaled to its own highest point in the hour.

#include <array>

#include "economy/MoneyUnit.h"
#include "platform/Component.h"
#include "platform/Notification.h"
#include "platform/SceneSingleton.h"
#include "ui/ModalPopUp.h"
// Complete, for the field list the scene loader walks.
#include "platform/ui/LinePlot.h"
#include "platform/ui/Text.h"
#include "ui/BaseStatistics.h"
#include "world/TripStatistics.h"

namespace garrison {

class Coordinator;
class GameObject;

class StatsManager : public ComponentT<StatsManager>, public SceneSingleton<StatsManager> {
 public:
  static constexpr const char* kClassName = "StatsManager";

  // --- scene ---------------------------------------------------------------
  ModalPopUp popUp;  // its root is "statsPopUp"
  Text* timePlayedLabel = nullptr;
  Text* arrivedLabel = nullptr;
  Text* trainedLabel = nullptr;
  Text* graduatedLabel = nullptr;
  Text* earnedLabel = nullptr;
  Text* bestIncomeLabel = nullptr;
  LinePlot* plot = nullptr;
  Text* moneyScaleLabel = nullptr;
  Text* incomeScaleLabel = nullptr;
  GameObject* areaBars = nullptr;

  template <class V>
  void Fields(V& v) {
    popUp.Fields(v, "statsPopUp");
    v("timePlayedLabel", timePlayedLabel);
    v("arrivedLabel", arrivedLabel);
    v("trainedLabel", trainedLabel);
    v("graduatedLabel", graduatedLabel);
    v("earnedLabel", earnedLabel);
    v("bestIncomeLabel", bestIncomeLabel);
    v("plot", plot);
    v("moneyScaleLabel", moneyScaleLabel);
    v("incomeScaleLabel", incomeScaleLabel);
    v("areaBars", areaBars);
  }

  // --- state ---------------------------------------------------------------
  BaseStatistics stats;

  StatsManager() = default;
  StatsManager(const StatsManager& other);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  void OnStats();
  void onClosePopUp();
  // Writes the figures, unless saving is stopped.
  void Save();
  // Fills the pop-up's labels, plot and bars from the figures.
  void Show();

 private:
  void Absorb();

  bool isInstance_ = false;
  Coordinator* coordinator_ = nullptr;
  Notification::Token savedToken_ = 0;
  TripCounts seenTrips_;
  std::array<double, TripStatistics::kAreaSlots> seenAreas_{};
  MoneyUnit seenEarned_ = MoneyUnit::Init(0.0, 0);
};

}  // namespace garrison
