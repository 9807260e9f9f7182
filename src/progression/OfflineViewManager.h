#pragma once
// Pays the player for the time the game was away, as the wallet measured
// it when it woke. Up to an hour is credited at once; a longer absence is
// offered in a pop-up ("OfflinePopUp") that shows the amount and lets the
// player take it ("CloseButton"), take three times as much
// ("GetTripleButton"), or pay for one more hour of future absences
// ("ExtendButton"). The offer is made once per start of the game.
//
// An offer shown and not taken is saved with the wallet (keys
// "offlineOffer_baseValue" + "val" / "zzo") and offered again at the next
// start, added to that start's own offer: quitting never loses it, and as
// the money and the offer are saved together it is never paid twice. Enter
// takes the plain offer, as "CloseButton" does.
//
// Only the first of "CloseButton" and "GetTripleButton" pays: the buttons
// stay live while the pop-up slides away, and a second press would credit
// the offer again. Without a network connection the offer is credited at
// once instead of being shown (nothing about it needs the network).

#include <string_view>

#include "economy/MoneyUnit.h"
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Notification.h"
#include "platform/SceneSingleton.h"

namespace garrison {

class MoneyManager;
class Slider;
class Text;

class OfflineViewManager : public ComponentT<OfflineViewManager>, public SceneSingleton<OfflineViewManager> {
 public:
  static constexpr const char* kClassName = "OfflineViewManager";
  // Longer absences, seconds, are offered in the pop-up; shorter ones are paid at once.
  static constexpr double kLongestPaidAtOnce = 3600.0;
  // A long absence is offered as this many hourly incomes per hour away.
  static constexpr float kOfferPerHour = 1.5f;
  static constexpr float kSliderPerHour = 0.125f;  // 8 hours fill the slider
  static constexpr const char* kOfferId = "offlineOffer";

  GameObject* offlinePopUp = nullptr;
  AnimationCurve showUpCurve;
  float animationSpeed = 10.0f;
  float _animationTimePosition = 5.0f;  // seconds since the slide started
  bool isShowingUpPopUp = false;
  bool isFinished = true;  // free to be shown again
  Text* moneyLabel = nullptr;
  Slider* offlineSlider = nullptr;
  MoneyUnit moneyToMake;
  bool isOfferPending = false;  // shown and not yet paid

  template <class V>
  void Fields(V& v) {
    v("offlinePopUp", offlinePopUp);
    v("showUpCurve", showUpCurve);
    v("animationSpeed", animationSpeed);
  }

  OfflineViewManager() = default;
  // A copy carries the scene's settings, not the offer.
  OfflineViewManager(const OfflineViewManager& other);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnKeyDown(std::string_view key) override;

  void ShowOfflinePopUp();
  void UpdateUI();
  void onClosePopUp();
  void OnGetTriple();
  void OnExtendTime();

 private:
  void FindWidgets();
  void PayOffer();
  void Close();
  // The offer a earlier start showed and the player did not take; nothing
  // when none was saved or the saved amount is damaged (reported).
  MoneyUnit SavedOffer() const;
  void SaveOffer();

  MoneyManager* wallet_ = nullptr;
  Notification::Token savedToken_ = 0;
};

}  // namespace garrison
