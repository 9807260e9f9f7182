#pragma once
// A one-line hint for a new player, shown over the world until the first
// purchase. The first time the wallet's money goes down (money only ever
// falls by spending) the hint hides for good and its key is written, so a
// player who has bought something never sees it again.

#include "platform/Component.h"
#include "platform/Notification.h"

#include "economy/MoneyUnit.h"

namespace garrison {

class MoneyManager;

class FirstRunHint : public ComponentT<FirstRunHint> {
 public:
  static constexpr const char* kSeenKey = "FirstPurchaseMade";
  static constexpr const char* kText =
      "Planes bring soldiers. Areas train them for money. Tap an area to upgrade it.";

  template <class V>
  void Fields(V&) {}

  FirstRunHint() = default;
  FirstRunHint(const FirstRunHint& other) : ComponentT(other) {}

  void Start() override;
  void OnDestroy() override;

 private:
  void MoneyChanged();
  void Dismiss();

  MoneyManager* wallet_ = nullptr;
  Notification::Token moneyToken_ = 0;
  MoneyUnit lastMoney_;
};

}  // namespace garrison
