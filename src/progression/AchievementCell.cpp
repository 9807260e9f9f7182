/*
 * Looks up the widgets of one achievement cell by name and later writes an Achievement into them.
 * Find stores raw pointers into the copied cell, and Draw uses them without searching again, so
 * the cell's objects must outlive the AchievementCell. A widget that was not found stays null, and
 * each write to it is skipped.
 */
#include "progression/AchievementCell.h"

#include <algorithm>

#include "economy/Customization.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/Achievement.h"

namespace garrison {
namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

template <class T>
T* Part(GameObject* cell, Transform* found, const char* name) {
  T* part = found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
  if (part == nullptr) Log::Error("AchievementsManager: cell \"" + cell->name + "\" has no " + name);
  return part;
}

template <class T>
T* Descendant(GameObject* cell, const char* name) {
  return Part<T>(cell, cell->transform()->FindDescendant(name), name);
}

void SetText(Text* label, std::string text) {
  if (label != nullptr) label->text = std::move(text);
}

}  // namespace

// A null cell gives back a result whose pointers are all null, and Draw on that does nothing.
AchievementCell AchievementCell::Find(GameObject* cell) {
  AchievementCell found;
  if (cell == nullptr) return found;
  found.root = cell;
  found.title = Descendant<Text>(cell, "Title");
  found.subtitle = Descendant<Text>(cell, "Subtitle");
  found.levelLabel = Descendant<Text>(cell, "AchievementLevelLabel");
  found.slider = Descendant<Slider>(cell, "Slider");
  found.gems = Descendant<Text>(cell, "NumberOfGems");
  // The gem is optional, so it is looked up without Part, which would log its absence as an error.
  if (Transform* icon = cell->transform()->FindDescendant("Gem")) found.gemIcon = icon->gameObject();
  found.button = Part<Button>(cell, cell->transform()->Find("ActionButton"), "ActionButton");
  if (found.button != nullptr) {
    found.actionButton = found.button->gameObject();
    found.buttonImage = found.actionButton->GetComponent<Image>();
  }
  return found;
}

void AchievementCell::Draw(const Achievement& achievement) const {
  SetText(title, achievement.title);
  SetText(subtitle, achievement.subtitle);
  if (achievement.IsEmpty()) {
    SetText(levelLabel, "");
    SetText(gems, "");
    if (gemIcon != nullptr) gemIcon->SetActive(false);
    if (slider != nullptr) slider->SetValue(1.0f);
    if (actionButton != nullptr) actionButton->SetActive(false);
    return;
  }
  const int reached = std::min(achievement.currentValue, achievement.finalValue);
  SetText(levelLabel, std::to_string(reached) + "/" + std::to_string(achievement.finalValue));
  SetText(gems, std::to_string(achievement.gems));
  if (gemIcon != nullptr) gemIcon->SetActive(true);
  // Dividing as double keeps the fraction: 15 of 20 gives 0.75, where integers would give 0. An
  // empty slot, whose goal is 0, has already returned above.
  if (slider != nullptr)
    slider->SetValue(static_cast<float>(static_cast<double>(reached) / achievement.finalValue));
  // Undoes the hiding from a time when this slot was drawn empty.
  if (actionButton != nullptr) actionButton->SetActive(true);
  if (buttonImage != nullptr)
    buttonImage->color = achievement.IsFinished() ? kWhite : Customization::inactiveBtnColor;
}

}  // namespace garrison
