/*
 * Looks up the widgets of one upgrade row and draws the parts that rows have in common. Find fills
 * the pointers once and leaves null what the row lacks; the setters skip null, so callers can draw
 * without checking. ShowPrice remembers the cost it drew and ShowAfford works out the waiting time
 * from that cost, so the price has to be shown first.
 */
#include "ui/UpgradeRow.h"

#include <utility>

#include "economy/Customization.h"
#include "economy/Formatter.h"
#include "economy/MoneyUnit.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LongPress.h"
#include "platform/ui/Text.h"

namespace garrison {
namespace {

GameObject* Descendant(GameObject* row, std::string_view name) {
  Transform* found = row->transform()->FindDescendant(name);
  return found != nullptr ? found->gameObject() : nullptr;
}

// Null both when no descendant has the name and when the one found lacks the component, so the
// caller cannot tell a misnamed child from one of the wrong kind.
template <class T>
T* DescendantComponent(GameObject* row, std::string_view name) {
  GameObject* found = Descendant(row, name);
  return found != nullptr ? found->GetComponent<T>() : nullptr;
}

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

UpgradeRow UpgradeRow::Find(GameObject* row) {
  UpgradeRow r;
  if (row == nullptr) return r;
  r.root = row;
  r.title = DescendantComponent<Text>(row, "Title");
  r.thumbnail = DescendantComponent<Image>(row, "Thumbnail");
  r.actionButton = Descendant(row, "ActionButton");
  r.subtitle = DescendantComponent<Text>(row, "Subtitle");
  r.description = DescendantComponent<Text>(row, "DescriptionOfSection");
  r.levelLabel = DescendantComponent<Text>(row, "LevelLabel");
  r.checkmark = Descendant(row, "Checkmark");
  r.queueSpeedPanel = Descendant(row, "QueueSpeedPanel");
  r.addLabel = Descendant(row, "AddLabel");
  r.lock = Descendant(row, "Lock");
  r.previousArea = Descendant(row, "PreviousArea");
  r.afford = DescendantComponent<Text>(row, "AffordLabel");
  r.gain = DescendantComponent<Text>(row, "GainLabel");
  // Without this object the button, its image, the long press and the price stay null; what was
  // found above is still returned.
  if (r.actionButton == nullptr) {
    Log::Error("Upgrade row \"" + row->name + "\" has no \"ActionButton\"; it cannot be bought");
    return r;
  }
  r.button = r.actionButton->GetComponent<Button>();
  r.buttonImage = r.actionButton->GetComponent<Image>();
  r.longPress = r.actionButton->GetComponent<LongPress>();
  // The price label is taken by position, not by name, so it must stay the button's first child.
  if (Transform* first = r.actionButton->transform()->GetChild(0))
    r.price = first->gameObject()->GetComponent<Text>();
  return r;
}

void UpgradeRow::SetText(Text* label, std::string text) {
  if (label != nullptr) label->text = std::move(text);
}

void UpgradeRow::SetSprite(Image* image, std::string_view sprite) {
  if (image != nullptr) image->sprite = sprite;
}

void UpgradeRow::SetColor(Text* label, const Color& color) {
  if (label != nullptr) label->color = color;
}

void UpgradeRow::Show(GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

// The time to afford is redrawn once a second; until then a new price or a
// white button shows none rather than a stale one.
void UpgradeRow::ShowPrice(const MoneyUnit& cost, const MoneyUnit& money) {
  ShowPrice(cost, MoneyUnit::CanPay(money, cost));
}

void UpgradeRow::ShowPrice(const BulkPurchase& plan) {
  ShowPrice(plan.total, plan.affordable);
}

void UpgradeRow::ShowPrice(const MoneyUnit& cost, bool affordable) {
  // Compared before shownCost_ is overwritten; afterwards the two would always be equal.
  const bool newPrice = MoneyUnit::Compare(cost, shownCost_) != 0;
  shownCost_ = cost;
  SetText(price, Formatter::StringFormat(cost));
  if (buttonImage != nullptr) buttonImage->color = affordable ? kWhite : Customization::inactiveBtnColor;
  // A grey button redrawn at the same price keeps its waiting time, so frequent redraws do not
  // blank the label between two ShowAfford calls.
  if (affordable || newPrice) SetText(afford, "");
}

void UpgradeRow::ShowAfford(const MoneyUnit& money, const MoneyUnit& perMinute) const {
  // When there is no time to give, the empty text clears what an earlier call wrote.
  SetText(afford, Formatter::TimeToAfford(shownCost_, money, perMinute).value_or(""));
}

void UpgradeRow::ApplyMaximum(bool atMaximum) const {
  Show(checkmark, atMaximum);
  Show(actionButton, !atMaximum);
  if (atMaximum && longPress != nullptr) longPress->OnUp();
}

}  // namespace garrison
