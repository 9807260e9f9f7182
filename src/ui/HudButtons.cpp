#include "ui/HudButtons.h"

#include <array>
#include <utility>

#include "platform/Log.h"
#include "progression/AchievementsManager.h"
#include "progression/BigUpgradesManager.h"
#include "progression/GoalManager.h"
#include "ui/SettingsManager.h"

namespace garrison {

void HudButtons::Start() {
  const std::array<std::pair<Button*, void (HudButtons::*)()>, 4> wiring{{
      {bigUpgradesButton, &HudButtons::OnBigUpgrades},
      {goalButton, &HudButtons::OnGoal},
      {achievementsButton, &HudButtons::OnAchievements},
      {settingsButton, &HudButtons::OnSettings},
  }};
  for (const auto& [button, handler] : wiring) {
    if (button != nullptr) button->onClick.Subscribe([this, action = handler] { (this->*action)(); });
  }
}

void HudButtons::OnBigUpgrades() {
  if (BigUpgradesManager* upgrades = BigUpgradesManager::Instance()) upgrades->OnClick();
}

void HudButtons::OnGoal() {
  if (GoalManager* goal = GoalManager::Instance()) goal->ShowPopUp();
}

void HudButtons::OnAchievements() {
  if (AchievementsManager* achievements = AchievementsManager::Instance()) achievements->OnClick();
}

void HudButtons::OnSettings() {
  if (SettingsManager* settings = SettingsManager::Instance()) settings->OnSettings();
}

}  // namespace garrison
