/*
 * Writes the wallet's money, its gems and the income of the last minute into text labels. Start
 * draws all three and subscribes to the wallet and to soldiers' pay; after that the notifications
 * redraw money and gems, while Update refreshes the rate and drives the swell of the amount.
 * OnDestroy drops the subscriptions. The static rate query reads whichever display holds shown_.
 */
#include "ui/UIController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "economy/Formatter.h"
#include "economy/MoneyManager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/Character.h"

namespace garrison {

void UIController::Start() {
  wallet_ = MoneyManager::Instance();
  if (wallet_ == nullptr) return;
  // The first display to start keeps this role; a later one draws its own labels but does not
  // answer IncomePerMinute.
  if (shown_ == nullptr) shown_ = this;
  if (totalAmountLabel != nullptr) {
    // The size before any pulse is the base for each swell, so repeated pulses do not add up.
    if (const RectTransform* rect = totalAmountLabel->GetComponent<RectTransform>())
      amountSize_ = rect->sizeDelta();
  }
  // Set before the first MoneyChanged, so that the opening balance does not count as a gain and
  // start a pulse.
  shownMoney_ = wallet_->money;
  MoneyChanged();
  ShowIncomeRate();
  ShowGems();
  moneyToken_ = wallet_->MoneyChangedAction.Subscribe([this] { MoneyChanged(); });
  paidToken_ = Character::onPaidToWallet.Subscribe([this](const MoneyUnit& paid) {
    income_.Add(Time::time, paid);
    ShowIncomeRate();
  });
  paidSubscribed_ = true;
  gemsToken_ = wallet_->GemsChangedAction.Subscribe([this] { GemsChanged(); });
}

MoneyUnit UIController::IncomePerMinute() {
  return shown_ != nullptr ? shown_->income_.PerMinute(Time::time) : MoneyUnit::Init(0.0, 0);
}

void UIController::OnDestroy() {
  if (shown_ == this) shown_ = nullptr;
  // The wallet may already be gone when the whole scene is torn down.
  if (wallet_ != nullptr && MoneyManager::InstanceOrNull() == wallet_) {
    wallet_->MoneyChangedAction.Unsubscribe(moneyToken_);
    wallet_->GemsChangedAction.Unsubscribe(gemsToken_);
  }
  wallet_ = nullptr;
  if (paidSubscribed_) Character::onPaidToWallet.Unsubscribe(paidToken_);
  paidSubscribed_ = false;
}

void UIController::Update() {
  ShowIncomeRate();
  if (!Pulsing()) return;
  pulseAge_ += Time::unscaledDeltaTime;
  // Half a sine wave: at 0.15 s of 0.3 s the phase is 0.5 and the scale 1.25. The last step is
  // clamped to phase 1, which brings the size back to about 1 before Pulsing turns false.
  const float phase = std::min(pulseAge_ / kPulseSeconds, 1.0f);
  SetPulse(1.0f + kPulseGrowth * std::sin(std::numbers::pi_v<float> * phase));
}

void UIController::MoneyChanged() {
  if (wallet_ == nullptr) return;
  // Only a rise restarts the pulse; spending changes the text alone.
  if (wallet_->money > shownMoney_) pulseAge_ = 0.0f;
  shownMoney_ = wallet_->money;
  if (totalAmountLabel != nullptr) totalAmountLabel->text = Formatter::StringFormat(wallet_->money);
}

// Every frame asks, but the rate changes only as payments enter or leave
// its minute: the text is formatted again only then, headless runs included.
void UIController::ShowIncomeRate() {
  if (incomeRateLabel == nullptr) return;
  const MoneyUnit rate = income_.PerMinute(Time::time);
  if (shownRate_ && MoneyUnit::Compare(rate, shownRate_->first) == 0 &&
      shownRate_->second == Formatter::notation)
    return;
  shownRate_ = std::make_pair(rate, Formatter::notation);
  incomeRateLabel->text = "Training " + Formatter::StringFormat(rate) + "/min";
}

void UIController::SetPulse(float scale) {
  if (totalAmountLabel == nullptr) return;
  if (RectTransform* rect = totalAmountLabel->GetComponent<RectTransform>())
    rect->SetSizeDelta(amountSize_ * scale);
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
