#pragma once
// The heads-up display's buttons that open the long-term pop-ups: the big
// upgrades ("BigUpgradesButton"), the goal ("GoalButton"), the achievements
// ("AchievementsButton"), the settings ("SettingsButton"), the statistics
// ("StatsButton") and the Command Center ("CommandCenterButton", for the
// building is often out of view), which shows the building's arrow
// ("AvailableArrow", gold) whenever the next area is affordable. The goal's
// countdown badge hangs below the display's strip, so it is switched off
// while any pop-up is open. Each press goes to the owner of its pop-up; a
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

class Canvas;

class HudButtons : public ComponentT<HudButtons> {
 public:
  Button* bigUpgradesButton = nullptr;
  Button* goalButton = nullptr;
  Button* achievementsButton = nullptr;
  Button* settingsButton = nullptr;
  QueuesBundle* reception = nullptr;  // the focus's stops after the areas
  Spawner* airport = nullptr;
  Button* statsButton = nullptr;
  Button* commandCenterButton = nullptr;

  template <class V>
  void Fields(V& v) {
    v("bigUpgradesButton", bigUpgradesButton);
    v("goalButton", goalButton);
    v("achievementsButton", achievementsButton);
    v("settingsButton", settingsButton);
    v("reception", reception);
    v("airport", airport);
    v("statsButton", statsButton);
    v("commandCenterButton", commandCenterButton);
  }

  void Start() override;
  // The Command Center's highlight follows the arrow over the building; the
  // goal's badge gives way to an open pop-up.
  void LateUpdate() override;
  void OnKeyDown(std::string_view key) override;

  void OnBigUpgrades();
  void OnGoal();
  void OnAchievements();
  void OnSettings();
  void OnStats();
  void OnCommandCenter();

  BuildingFocus focus;

 private:
  GameObject* commandCenterHighlight_ = nullptr;
  Canvas* goalBadge_ = nullptr;
};

}  // namespace garrison
