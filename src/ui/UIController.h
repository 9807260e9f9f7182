#pragma once
// The heads-up display: the wallet's money and gems, kept current by the
// wallet's change notifications, and a toggle that hides the whole layer.

#include "platform/Component.h"
#include "platform/Notification.h"

namespace garrison {

class Text;
class MoneyManager;

class UIController : public ComponentT<UIController> {
 public:
  Text* totalAmountLabel = nullptr;
  Text* totalGemsLabel = nullptr;

  template <class V>
  void Fields(V& v) {
    v("totalAmountLabel", totalAmountLabel);
    v("totalGemsLabel", totalGemsLabel);
  }

  UIController() = default;
  UIController(const UIController& other)
      : ComponentT(other), totalAmountLabel(other.totalAmountLabel), totalGemsLabel(other.totalGemsLabel) {}

  void Start() override;
  void OnDestroy() override;

  void MoneyChanged();
  void GemsChanged();
  void OnShowHideUI();

 private:
  void ShowGems();

  MoneyManager* wallet_ = nullptr;
  Notification::Token moneyToken_ = 0;
  Notification::Token gemsToken_ = 0;
};

}  // namespace garrison
