/*
 * Routes button presses and letter keys to the managers that own the pop-ups. Start wires the
 * buttons the scene supplied and looks up two child objects by name; a press and its letter then
 * end in the same handler, which asks for its manager and does nothing without one. LateUpdate
 * keeps the two children in step with state held elsewhere, the pop-up stack and the Command
 * Center's arrow.
 */
#include "ui/HudButtons.h"

#include <array>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PopUpStack.h"
#include "progression/AchievementsManager.h"
#include "progression/BigUpgradesManager.h"
#include "progression/GoalManager.h"
#include "ui/DirectorManager.h"
#include "ui/SettingsManager.h"
#include "ui/StatsManager.h"

namespace garrison {

void HudButtons::Start() {
  const std::array<std::pair<Button*, void (HudButtons::*)()>, 6> wiring{{
      {bigUpgradesButton, &HudButtons::OnBigUpgrades},
      {goalButton, &HudButtons::OnGoal},
      {achievementsButton, &HudButtons::OnAchievements},
      {settingsButton, &HudButtons::OnSettings},
      {statsButton, &HudButtons::OnStats},
      {commandCenterButton, &HudButtons::OnCommandCenter},
  }};
  for (const auto& [button, handler] : wiring) {
    // The handler is copied into the closure, since the table it comes from is gone when Start
    // returns.
    if (button != nullptr) button->onClick.Subscribe([this, action = handler] { (this->*action)(); });
  }
  focus.reception = reception;
  focus.airport = airport;
  if (commandCenterButton != nullptr) {
    Transform* highlight = commandCenterButton->transform()->FindDescendant("AvailableArrow");
    commandCenterHighlight_ = highlight != nullptr ? highlight->gameObject() : nullptr;
  }
  if (goalButton != nullptr) {
    Transform* badge = goalButton->transform()->FindDescendant("GoalOverlay");
    goalBadge_ = badge != nullptr ? badge->gameObject()->GetComponent<Canvas>() : nullptr;
  }
}

void HudButtons::LateUpdate() {
  if (goalBadge_ != nullptr) {
    const PopUpStack* stack = PopUpStack::InstanceOrNull();
    // A scene without a stack counts as one with no pop-up open.
    const bool clear = stack == nullptr || stack->Top() == nullptr;
    if (goalBadge_->enabled() != clear) goalBadge_->SetEnabled(clear);
  }
  const DirectorManager* director = DirectorManager::InstanceOrNull();
  if (commandCenterHighlight_ == nullptr || director == nullptr) return;
  // Reads the arrow's own active flag, so the rule for what is affordable stays in one place.
  const bool affordable = director->availableArrow != nullptr && director->availableArrow->activeSelf();
  if (commandCenterHighlight_->activeSelf() != affordable) commandCenterHighlight_->SetActive(affordable);
}

void HudButtons::OnKeyDown(std::string_view key) {
  const PopUpStack* stack = PopUpStack::InstanceOrNull();
  // With a pop-up on the stack its own keys apply, and a letter must not open a second one.
  if (stack != nullptr && stack->Top() != nullptr) return;
  // The focus has first call on a key; one it reports as handled never reaches the letters.
  if (focus.OnKeyDown(key)) return;
  static constexpr std::array<std::pair<std::string_view, void (HudButtons::*)()>, 6> kShortcuts{{
      {"C", &HudButtons::OnCommandCenter},
      {"B", &HudButtons::OnBigUpgrades},
      {"A", &HudButtons::OnAchievements},
      {"G", &HudButtons::OnGoal},
      {"S", &HudButtons::OnSettings},
      {"T", &HudButtons::OnStats},
  }};
  for (const auto& [letter, handler] : kShortcuts) {
    if (key == letter) (this->*handler)();
  }
}

void HudButtons::OnCommandCenter() {
  if (DirectorManager* director = DirectorManager::Instance()) director->OnClick();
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

void HudButtons::OnStats() {
  if (StatsManager* stats = StatsManager::Instance()) stats->OnStats();
}

}  // namespace garrison
