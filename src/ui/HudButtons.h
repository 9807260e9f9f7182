#pragma once
// The heads-up display's buttons that open the long-term pop-ups: the big
// upgrades ("BigUpgradesButton"), the goal ("GoalButton"), the achievements
// ("AchievementsButton"), the settings ("SettingsButton") and the
// statistics ("StatsButton"). Each press goes to the owner of its pop-up; a
// pop-up not in the scene is reported and nothing opens. With no pop-up
// open, a letter does what a press does: C the Command Center, B big
// upgrades, A achievements, G goal, S settings, T statistics, and the
// building focus's keys (BuildingFocus) move through the buildings.

#include <string_view>

#include "platform/Component.h"
#include "platform/ui/Button.h"
// Complete, for the field list the scene loader walks.
#include "ui/BuildingFocus.h"
#include "world/QueuesBundle.h"
#include "world/Spawner.h"

namespace garrison {

class HudButtons : public ComponentT<HudButtons> {
 public:
  Button* bigUpgradesButton = nullptr;
  Button* goalButton = nullptr;
  Button* achievementsButton = nullptr;
  Button* settingsButton = nullptr;
  QueuesBundle* reception = nullptr;  // the focus's stops after the areas
  Spawner* airport = nullptr;
  Button* statsButton = nullptr;

  template <class V>
  void Fields(V& v) {
    v("bigUpgradesButton", bigUpgradesButton);
    v("goalButton", goalButton);
    v("achievementsButton", achievementsButton);
    v("settingsButton", settingsButton);
    v("reception", reception);
    v("airport", airport);
    v("statsButton", statsButton);
  }

  void Start() override;
  void OnKeyDown(std::string_view key) override;

  void OnBigUpgrades();
  void OnGoal();
  void OnAchievements();
  void OnSettings();
  void OnStats();
  void OnCommandCenter();

  BuildingFocus focus;
};

}  // namespace garrison
