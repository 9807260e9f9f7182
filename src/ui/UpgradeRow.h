#pragma once
// The children of one upgrade row or cell, found once by name, and the
// drawing every row shares: the price on the buy button, the button white
// when the price can be paid (money >= price) and grey otherwise, and the
// maximum rule (a check mark instead of the button; a held press ends).
//
// Children, looked up at any depth: "Title", "Thumbnail", "ActionButton"
// (its first child is the price label), "Subtitle", "Checkmark",
// "DescriptionOfSection", "LevelLabel", "QueueSpeedPanel", "AddLabel",
// "Lock", "PreviousArea", "AffordLabel" (on the button: how long the income
// takes to pay a grey one), "GainLabel" (what the shown levels add). A row
// without one of them simply skips it.

#include <string>
#include <string_view>

#include "economy/MoneyUnit.h"
#include "ui/BulkPurchase.h"

namespace garrison {

class Button;
class GameObject;
class Image;
class LongPress;
class Text;
struct Color;

class UpgradeRow {
 public:
  GameObject* root = nullptr;
  Text* title = nullptr;
  Image* thumbnail = nullptr;
  GameObject* actionButton = nullptr;
  Button* button = nullptr;
  Image* buttonImage = nullptr;
  Text* price = nullptr;
  Text* subtitle = nullptr;
  Text* description = nullptr;
  Text* levelLabel = nullptr;
  GameObject* checkmark = nullptr;
  GameObject* queueSpeedPanel = nullptr;
  GameObject* addLabel = nullptr;
  GameObject* lock = nullptr;
  GameObject* previousArea = nullptr;
  LongPress* longPress = nullptr;
  Text* afford = nullptr;
  Text* gain = nullptr;

  // Logs an error naming the row when it has no "ActionButton".
  static UpgradeRow Find(GameObject* row);

  static void SetText(Text* label, std::string text);
  static void SetSprite(Image* image, std::string_view sprite);
  static void SetColor(Text* label, const Color& color);
  static void Show(GameObject* object, bool shown);

  // The price text and the button's colour; a button that turns white
  // loses its time to afford at once. White exactly when `money` pays `cost`.
  void ShowPrice(const MoneyUnit& cost, const MoneyUnit& money);
  // A press's total, white exactly when the press buys: the plan pays its
  // levels one after another, which a sum compared at once may round apart.
  void ShowPrice(const BulkPurchase& plan);
  // The time to afford the price last shown, from an income of `perMinute`
  // (nothing on a white button or without an income).
  void ShowAfford(const MoneyUnit& money, const MoneyUnit& perMinute) const;
  // At the maximum: the check mark instead of the button, and a held press ends.
  void ApplyMaximum(bool atMaximum) const;

 private:
  void ShowPrice(const MoneyUnit& cost, bool affordable);

  MoneyUnit shownCost_;
};

}  // namespace garrison
