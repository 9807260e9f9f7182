#include "ui/UIController.h"

#include <string>

#include "economy/Formatter.h"
#include "economy/MoneyManager.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace garrison {

void UIController::Start() {
  wallet_ = MoneyManager::Instance();
  if (wallet_ == nullptr) return;
  MoneyChanged();
  ShowGems();
  moneyToken_ = wallet_->MoneyChangedAction.Subscribe([this] { MoneyChanged(); });
  gemsToken_ = wallet_->GemsChangedAction.Subscribe([this] { GemsChanged(); });
}

void UIController::OnDestroy() {
  // The wallet may already be gone when the whole scene is torn down.
  if (wallet_ != nullptr && MoneyManager::InstanceOrNull() == wallet_) {
    wallet_->MoneyChangedAction.Unsubscribe(moneyToken_);
    wallet_->GemsChangedAction.Unsubscribe(gemsToken_);
  }
  wallet_ = nullptr;
}

void UIController::MoneyChanged() {
  if (totalAmountLabel != nullptr && wallet_ != nullptr) {
    totalAmountLabel->text = Formatter::StringFormat(wallet_->money);
  }
}

void UIController::ShowGems() {
  if (totalGemsLabel != nullptr && wallet_ != nullptr)
    totalGemsLabel->text = std::to_string(wallet_->gems) + " +";
}

void UIController::GemsChanged() {
  ShowGems();
  Log::Debug("made gems");
}

void UIController::OnShowHideUI() {
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetEnabled(!canvas->enabled());
}

}  // namespace garrison
