#pragma once
// The widgets of one achievement cell, found by name in a copy of the
// pop-up's "TableCellPanel": "Title", "Subtitle", "AchievementLevelLabel",
// "Slider" and "NumberOfGems" anywhere below it, "ActionButton" as a direct
// child; the gem icon "Gem", when the cell has one. Draw shows one offered
// achievement, or "All done" without a button, reward or gem for a slot
// with nothing left to offer. Progress past the goal reads as the goal.

#include <string>

namespace garrison {

class Achievement;
class Button;
class GameObject;
class Image;
class Slider;
class Text;

class AchievementCell {
 public:
  // A part the cell lacks is logged, naming it, and left undrawn.
  static AchievementCell Find(GameObject* cell);

  void Draw(const Achievement& achievement) const;

  GameObject* root = nullptr;
  Text* title = nullptr;
  Text* subtitle = nullptr;
  Text* levelLabel = nullptr;
  Slider* slider = nullptr;
  Text* gems = nullptr;
  GameObject* gemIcon = nullptr;
  GameObject* actionButton = nullptr;
  Image* buttonImage = nullptr;
  Button* button = nullptr;
};

}  // namespace garrison
