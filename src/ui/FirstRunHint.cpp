/*
 * Watches the wallet through its change notification, compares each new amount with the last one
 * seen, and at the first drop unsubscribes, writes the key and hides its object.
 */
#include "ui/FirstRunHint.h"

#include "economy/MoneyManager.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"

namespace garrison {

void FirstRunHint::Start() {
  if (PlayerPrefs::GetInt(kSeenKey, 0) != 0) {
    gameObject()->SetActive(false);
    return;
  }
  if (Text* text = GetComponent<Text>()) text->text = kText;
  wallet_ = MoneyManager::Instance();
  if (wallet_ == nullptr) return;
  // Taken before subscribing, so the first notification already has an amount to compare with.
  lastMoney_ = wallet_->money;
  moneyToken_ = wallet_->MoneyChangedAction.Subscribe([this] { MoneyChanged(); });
}

void FirstRunHint::OnDestroy() {
  // The wallet may already be gone when the whole scene is torn down.
  if (wallet_ != nullptr && MoneyManager::InstanceOrNull() == wallet_)
    wallet_->MoneyChangedAction.Unsubscribe(moneyToken_);
  wallet_ = nullptr;
}

void FirstRunHint::MoneyChanged() {
  if (wallet_->money < lastMoney_) {
    Dismiss();
    return;
  }
  // Income raises the mark: after 100 grows to 150, a fall to 120 counts as spending.
  lastMoney_ = wallet_->money;
}

void FirstRunHint::Dismiss() {
  wallet_->MoneyChangedAction.Unsubscribe(moneyToken_);
  // Null keeps OnDestroy from unsubscribing the same token again.
  wallet_ = nullptr;
  PlayerPrefs::SetInt(kSeenKey, 1);
  gameObject()->SetActive(false);
}

}  // namespace garrison
