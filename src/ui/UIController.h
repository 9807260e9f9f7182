#pragma once
// The heads-up display: the wallet's money and gems, kept current by the
// wallet's change notifications, and a toggle that hides the whole layer.
// Under the amount, the income rate: what the soldiers' pay brought in over
// the last minute ("Training 200/min"), boosts, offline earnings and rewards
// apart, as those do not recur; the
// amount swells briefly whenever money arrives, so earnings catch the eye.

#include <optional>
#include <utility>

#include "economy/MoneyUnit.h"
#include "economy/NumberNotation.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Notification.h"
#include "ui/IncomeRate.h"

namespace garrison {

class Text;
class MoneyManager;

class UIController : public ComponentT<UIController> {
 public:
  Text* totalAmountLabel = nullptr;
  Text* totalGemsLabel = nullptr;
  Text* incomeRateLabel = nullptr;

  static constexpr float kPulseSeconds = 0.3f;
  static constexpr float kPulseGrowth = 0.25f;  // at the pulse's peak

  template <class V>
  void Fields(V& v) {
    v("totalAmountLabel", totalAmountLabel);
    v("totalGemsLabel", totalGemsLabel);
    v("incomeRateLabel", incomeRateLabel);
  }

  UIController() = default;
  UIController(const UIController& other)
      : ComponentT(other),
        totalAmountLabel(other.totalAmountLabel),
        totalGemsLabel(other.totalGemsLabel),
        incomeRateLabel(other.incomeRateLabel) {}

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void MoneyChanged();
  void GemsChanged();
  void OnShowHideUI();

  bool Pulsing() const { return pulseAge_ < kPulseSeconds; }
  // The income rate the display shows (money over the last minute); zero
  // without a display.
  static MoneyUnit IncomePerMinute();

 private:
  void ShowGems();
  void ShowIncomeRate();
  void SetPulse(float scale);

  MoneyManager* wallet_ = nullptr;
  Notification::Token moneyToken_ = 0;
  Notification::Token gemsToken_ = 0;
  Event<const MoneyUnit&>::Token paidToken_ = 0;
  bool paidSubscribed_ = false;
  MoneyUnit shownMoney_;
  // The rate the label reads, in the notation it was written in: the text
  // is formatted again only when either changes.
  std::optional<std::pair<MoneyUnit, NumberNotation>> shownRate_;
  IncomeRate income_;
  Vector2 amountSize_{0.0f};
  float pulseAge_ = kPulseSeconds;
  static inline UIController* shown_ = nullptr;  // the display whose rate the buy buttons read
};

}  // namespace garrison
