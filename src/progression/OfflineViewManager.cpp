/*
 * Turns the time away measured by the wallet into money, either credited directly in Start or held
 * as an offer until a button answers it. Start adds any offer left from an earlier run, and
 * ShowOfflinePopUp marks the sum as pending. From then on isOfferPending governs everything:
 * PayOffer pays only while it is set, and SaveOffer, run on each save of the wallet, stores the
 * amount only while it is set. The wallet must therefore have measured the absence before Start
 * runs.
 */
#include "progression/OfflineViewManager.h"

#include <array>
#include <cmath>
#include <string_view>

#include "economy/Formatter.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SlideUpPopUp.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/Connectivity.h"

namespace garrison {
namespace {

constexpr float kSecondsPerHour = 3600.0f;

template <class T>
T* Descendant(GameObject* root, std::string_view name) {
  // A missing pop-up gives null without a message, while a missing child is logged; callers have
  // to accept null in either case, and also when the child lacks the component.
  if (root == nullptr) return nullptr;
  Transform* found = root->transform()->FindDescendant(name);
  if (found == nullptr) {
    Log::Error(std::string("OfflineViewManager: the pop-up has no \"") + std::string(name) + "\"");
    return nullptr;
  }
  return found->gameObject()->GetComponent<T>();
}

// The button's label fills it above a 12-pixel bottom margin; its second
// child (a price line in other pop-ups) is not used here.
void ShowGetLabel(Button* button) {
  if (button == nullptr) return;
  Transform* self = button->transform();
  if (Transform* extra = self->GetChild(1)) extra->gameObject()->SetActive(false);
  Transform* label = self->GetChild(0);
  if (label == nullptr) return;
  if (Text* text = label->gameObject()->GetComponent<Text>()) text->text = "Get";
  if (RectTransform* rect = label->gameObject()->GetComponent<RectTransform>()) {
    // Offsets (0, 12) to (0, 0) from the corners of the whole button.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, -12.0f});
    // The pivot term cancels the shift that the negative height causes. With a pivot y of 0.5 the
    // position is 12 - 6 = 6, which puts the lower edge 12 above the button's bottom and the upper
    // edge level with its top.
    rect->SetAnchoredPosition({0.0f, 12.0f + rect->sizeDelta().y * rect->pivot().y});
  }
}

}  // namespace

OfflineViewManager::OfflineViewManager(const OfflineViewManager& other)
    : ComponentT(other),
      SceneSingleton(other),
      offlinePopUp(other.offlinePopUp),
      showUpCurve(other.showUpCurve),
      animationSpeed(other.animationSpeed) {}

void OfflineViewManager::Awake() {
  if (!RegisterInstance(this)) Log::Warning("A second OfflineViewManager is ignored");
}

void OfflineViewManager::Start() {
  // A second instance stops here; otherwise it would read the same absence and pay for it again.
  if (InstanceOrNull() != this) return;
  if (offlinePopUp != nullptr) {
    SlideUpPopUp::PlaceHidden(offlinePopUp);
    offlinePopUp->SetActive(true);
  }
  FindWidgets();

  MoneyManager* wallet = MoneyManager::Instance();
  GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
  if (wallet != nullptr && catalogue != nullptr) {
    wallet_ = wallet;
    savedToken_ = wallet->SavedAction.Subscribe([this] { SaveOffer(); });
    const double s = wallet->offlineSecondsPassed;
    const float hours = static_cast<float>(s) / kSecondsPerHour;
    // Read before the wallet calls below, because SaveOffer writes zero over the stored amount on
    // any wallet save made while no offer is pending.
    MoneyUnit offer = SavedOffer();
    // An absence of 7200 seconds is 2 hours and adds 2 x 1.5 = 3 hourly incomes to the offer; 1800
    // seconds earns half an hourly income at once. Exactly 3600 still counts as short.
    if (s > kLongestPaidAtOnce) {
      offer = offer + catalogue->GetOneHourPrice() * static_cast<double>(hours * kOfferPerHour);
      wallet->ResetOfflineSecconds();
    } else if (s > 0.0) {
      wallet->Earned(catalogue->GetOneHourPrice() * static_cast<double>(hours));
    }
    // An offer left from an earlier start is enough to get here, so the pop-up can follow a short
    // absence that was already paid above.
    if (offer > MoneyUnit::Init(0.0, 0)) {
      moneyToMake = offer;
      if (Connectivity::Current().IsConnected() && offlinePopUp != nullptr) {
        ShowOfflinePopUp();
      } else {
        // The counter is cleared already: paying now is the only way the
        // absence is not lost.
        wallet->Earned(moneyToMake);
      }
    }
  }

  for (const char* name : {"ExtendButton", "GetTripleButton"})
    ShowGetLabel(Descendant<Button>(offlinePopUp, name));
}

void OfflineViewManager::FindWidgets() {
  moneyLabel = Descendant<Text>(offlinePopUp, "MoneyLabel");
  offlineSlider = Descendant<Slider>(offlinePopUp, "OfflineSlider");
  const std::array<std::pair<const char*, void (OfflineViewManager::*)()>, 3> buttons{{
      {"CloseButton", &OfflineViewManager::onClosePopUp},
      {"GetTripleButton", &OfflineViewManager::OnGetTriple},
      {"ExtendButton", &OfflineViewManager::OnExtendTime},
  }};
  for (const auto& [name, handler] : buttons) {
    // The handler is copied into the closure because the table is local and gone by the time a
    // button is pressed.
    if (Button* button = Descendant<Button>(offlinePopUp, name))
      button->onClick.Subscribe([this, action = handler] { (this->*action)(); });
  }
}

void OfflineViewManager::Update() {
  if (offlinePopUp == nullptr) return;
  _animationTimePosition += Time::deltaTime;
  SlideUpPopUp::Step(offlinePopUp, _animationTimePosition, isShowingUpPopUp, isFinished, showUpCurve,
                     animationSpeed, {false, [this] { UpdateUI(); }});
}

void OfflineViewManager::OnDestroy() {
  // The wallet may have been destroyed first, so the stored pointer is compared with the live
  // instance before it is used.
  if (wallet_ != nullptr && MoneyManager::InstanceOrNull() == wallet_)
    wallet_->SavedAction.Unsubscribe(savedToken_);
  wallet_ = nullptr;
  // The stack knows this pop-up by the address of its flag, which becomes invalid once this object
  // is gone.
  if (PopUpStack* stack = PopUpStack::InstanceOrNull()) stack->Remove(&isShowingUpPopUp);
}

void OfflineViewManager::OnKeyDown(std::string_view key) {
  const PopUpStack* stack = PopUpStack::InstanceOrNull();
  // Return counts only while this pop-up is the topmost one, so a key press meant for another
  // pop-up above it does not take the offer.
  if (key == "Return" && stack != nullptr && stack->Top() == &isShowingUpPopUp) onClosePopUp();
}

void OfflineViewManager::ShowOfflinePopUp() {
  if (!isFinished) return;
  UpdateUI();
  // From here a wallet save stores the amount and PayOffer will pay it.
  isOfferPending = true;
  SlideUpPopUp::Open(offlinePopUp, _animationTimePosition, isShowingUpPopUp, [this] { onClosePopUp(); });
}

void OfflineViewManager::UpdateUI() {
  // The label shows the amount as converted by Credited, while moneyToMake stays the plain amount
  // that Earned receives. The slider is set to 0.125 per hour, so 2 hours give 0.25.
  if (moneyLabel != nullptr) moneyLabel->text = Formatter::StringFormat(MoneyManager::Credited(moneyToMake));
  const MoneyManager* wallet = MoneyManager::InstanceOrNull();
  if (offlineSlider != nullptr && wallet != nullptr)
    offlineSlider->SetValue(static_cast<float>(wallet->numberOfOfflineHours) * kSliderPerHour);
}

void OfflineViewManager::onClosePopUp() {
  Close();
  PayOffer();
}

void OfflineViewManager::OnGetTriple() {
  // Tripling comes before the payment and only while the offer is open: a pending 2 becomes 6 and
  // is paid once, and a late press changes nothing.
  if (isOfferPending) moneyToMake = moneyToMake * 3.0;
  PayOffer();
  Close();
}

void OfflineViewManager::OnExtendTime() {
  if (MoneyManager* wallet = MoneyManager::Instance()) wallet->AddOneMoreOfflineHour();
  UpdateUI();
}

void OfflineViewManager::PayOffer() {
  if (!isOfferPending) return;
  // Cleared before Earned, so that a save made during the payment stores a zero offer beside the
  // new money. The other order could store both, and the next start would offer the amount again.
  isOfferPending = false;
  MoneyManager* wallet = MoneyManager::Instance();
  if (wallet == nullptr) return;
  wallet->Earned(moneyToMake);
  wallet->ResetOfflineSecconds();
}

void OfflineViewManager::Close() {
  SlideUpPopUp::Close(_animationTimePosition, isShowingUpPopUp);
}

MoneyUnit OfflineViewManager::SavedOffer() const {
  MoneyUnit offer = MoneyUnit::Init(kOfferId, 0.0);
  offer.Load();
  // The finite test rejects NaN and infinity, and the exponent has to lie between 0 and the
  // wallet's own limit. A rejected amount is replaced by zero, which Start treats as no offer.
  if (std::isfinite(offer.value) && offer.value >= 0.0 && offer.numberOfThreeZeros >= 0 &&
      offer.numberOfThreeZeros <= MoneyManager::kLargestMoneyExponent) {
    return offer;
  }
  Log::Error(offer._uniqueId + ": saved offer " + offer.ToString() + " is not a sound amount; using 0");
  return MoneyUnit::Init(kOfferId, 0.0);
}

void OfflineViewManager::SaveOffer() {
  MoneyUnit offer = MoneyUnit::Init(kOfferId, 0.0);
  if (isOfferPending) {
    // Only the number is copied, not the whole MoneyUnit, so the offer keeps the id it is saved
    // under. With nothing pending the zero goes out instead and wipes an offer already taken.
    offer.value = moneyToMake.value;
    offer.numberOfThreeZeros = moneyToMake.numberOfThreeZeros;
  }
  offer.Save();
}

}  // namespace garrison
