/*
 * Runs the timed boosts: when each is offered, what taking or declining it does, and how long it
 * lasts. Tick, called about once a second from Update, counts down two arrays: timers holds the
 * time left of a running boost, and resetTimers the wait until a boost is offered again. Offers
 * and running boosts are shown as two columns of panels that ease into the slots of example
 * layouts. Tapping an offer stores its number in selectedBoostIndex, which WatchAdSuccess or
 * OnClose then reads before ClosePopUp clears it. Offline hours have their own pop-up, clock and
 * pair of handlers, and pay through the wallet.
 */
#include "progression/BoostsController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/Formatter.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/GameSounds.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SlideUpPopUp.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "progression/AdditionalStudentsManager.h"
#include "progression/InvestorBonusManager.h"
#include "services/OutsideServices.h"

// Sections: set-up · per frame · the boost pop-up · grants and declines ·
// the offline-hours pop-up · questions from the base.

namespace garrison {
namespace {

constexpr const char* kThumbnailAtlas = "Images/SpriteAtlas5";
constexpr const char* kCloseButtonName = "CloseButton";
constexpr float kOfflineHourShare = 0.125f;  // slider share of one offline hour

// The offers promise a video only where an ad service plays one.
bool VideoAds() {
  const AdNetwork* ads = OutsideServices::Current().ads.get();
  return ads != nullptr && ads->PlaysVideos();
}

GameObject* Below(const GameObject* root, const char* name) {
  if (root == nullptr) return nullptr;
  Transform* found = root->transform()->FindDescendant(name);
  return found != nullptr ? found->gameObject() : nullptr;
}

// A missing root, child or component all end in nullptr, so the layout may lack a part and callers
// simply leave it out.
template <class T>
T* ComponentBelow(const GameObject* root, const char* name) {
  GameObject* found = Below(root, name);
  return found != nullptr ? found->GetComponent<T>() : nullptr;
}

// The result tells callers whether the panel was on show. They hide it, and some hold the column,
// only when it was.
bool Remove(std::vector<GameObject*>& column, GameObject* panel) {
  const auto at = std::find(column.begin(), column.end(), panel);
  if (at == column.end()) return false;
  column.erase(at);
  return true;
}

// A panel is listed at most once, since its place in the column decides its slot and a second
// entry would pull it towards two slots. A null panel is ignored, so the columns hold no null
// entries for EaseColumn to trip on.
void Append(std::vector<GameObject*>& column, GameObject* panel) {
  if (panel == nullptr) return;
  if (std::find(column.begin(), column.end(), panel) == column.end()) column.push_back(panel);
  panel->SetActive(true);
}

// The slots keep the order of the example's children, which is therefore the order of the column
// on screen.
std::vector<RectTransform*> Slots(const GameObject* example) {
  std::vector<RectTransform*> slots;
  if (example == nullptr) return slots;
  for (const Transform* child : example->transform()->children()) {
    if (auto* rect = child->gameObject()->GetComponent<RectTransform>()) slots.push_back(rect);
  }
  return slots;
}

void Notify(const std::string& what) {
  Log::Error("BoostsController: " + what);
}

}  // namespace

// Timers, panels and the open or closed state are left out, so a copy does not share the
// original's panels; Awake builds its own.
BoostsController::BoostsController(const BoostsController& other)
    : ComponentT(other),
      SceneSingleton<BoostsController>(other),
      TrainingBoost(other),
      InstaEntryBoost(other),
      instaParticlesAnimation(other.instaParticlesAnimation),
      examplePanel(other.examplePanel),
      exampleTimerPanel(other.exampleTimerPanel),
      popUp(other.popUp),
      offlineEarningPopUp(other.offlineEarningPopUp),
      overlayUp(other.overlayUp),
      showUpCurve(other.showUpCurve),
      animationSpeed(other.animationSpeed) {}

// --- set-up ------------------------------------------------------------------------

// Everything is built when the controller wakes, so that the panels exist,
// by their names, from the moment the scene has loaded (an input script
// names them before the first frame).
void BoostsController::Awake() {
  SceneSingleton<BoostsController>::RegisterInstance(this);
  TrainingBoost::RegisterInstance(this);
  InstaEntryBoost::RegisterInstance(this);
  for (GameObject* root : {popUp, offlineEarningPopUp}) {
    if (root == nullptr) continue;
    // The roots are made active before anything else, and PlaceHidden rather than deactivation
    // keeps them out of sight.
    root->SetActive(true);
    SlideUpPopUp::PlaceHidden(root);
  }
  SpriteAtlas::Load(kThumbnailAtlas);
  templatePanel = Below(gameObject(), "BoostPanel");
  timersPanel = Below(gameObject(), "TimersPanel");
  templateTimerPanel = Below(gameObject(), "TimerPanel");
  boostsPanel = Below(gameObject(), "BoostsPanel");
  titleLbl = ComponentBelow<Text>(popUp, "Title");
  subtitleLbl = ComponentBelow<Text>(popUp, "Subtitle");
  moneyPanel = Below(popUp, "MoneyPanel");
  moneyLbl = ComponentBelow<Text>(popUp, "MoneyLabel");
  offlineSlider = ComponentBelow<Slider>(offlineEarningPopUp, "OfflineSlider");
  // Both slot lists have to be read before BuildPanels, which refuses to build with fewer slots
  // than boosts.
  examplePositions = Slots(examplePanel);
  exampleTimerPositions = Slots(exampleTimerPanel);
  BuildPanels();
  // The templates are hidden only after BuildPanels has copied them.
  for (GameObject* hidden : {templatePanel, templateTimerPanel, overlayUp}) {
    if (hidden != nullptr) hidden->SetActive(false);
  }
  SetUpWatchButton(popUp);
  SetUpWatchButton(offlineEarningPopUp);
  // Written once here, as the offline pop-up explains a single boost. The other pop-up is shared,
  // so OnBoost rewrites its texts each time.
  if (auto* subtitle = ComponentBelow<Text>(offlineEarningPopUp, "Subtitle"))
    subtitle->text = Customization::ExplanationTitleFor(BoostType::OfflineEarnings, VideoAds());

  // A button missing from the layout is passed over without a message; the rest are still wired.
  const auto wire = [](GameObject* root, const char* name, auto action) {
    if (auto* button = ComponentBelow<Button>(root, name)) button->onClick.Subscribe(action);
  };
  wire(popUp, "WatchButton", [this] { OnWatchAd(); });
  wire(popUp, kCloseButtonName, [this] { OnClose(); });
  wire(offlineEarningPopUp, "WatchButton", [this] { OnWatchOfflineEarning(); });
  wire(offlineEarningPopUp, kCloseButtonName, [this] { OnCloseOffline(); });
}

void BoostsController::BuildPanels() {
  if (templatePanel == nullptr || boostsPanel == nullptr || templateTimerPanel == nullptr ||
      timersPanel == nullptr) {
    Notify(
        "the offer and timer columns need \"BoostPanel\", \"BoostsPanel\", \"TimerPanel\" and "
        "\"TimersPanel\"; "
        "no boost is shown");
    // The panel arrays stay null after this return. Append, ShowTimeLeft and the grant code all
    // accept null panels, so boosts still count down without being shown.
    return;
  }
  if (static_cast<int>(examplePositions.size()) < kBoostCount ||
      static_cast<int>(exampleTimerPositions.size()) < kBoostCount) {
    Notify("the example columns need " + std::to_string(kBoostCount) + " slots each; no boost is shown");
    return;
  }
  for (int b = 0; b < kBoostCount; ++b) {
    const auto type = static_cast<BoostType>(b);
    const auto index = static_cast<std::size_t>(b);
    // Makes either kind of panel, an offer or a running timer. The panel is named after its boost
    // number and starts hidden at that boost's own slot; once shown it eases to the slot given by
    // its place in the column.
    const auto build = [&](const GameObject& original, GameObject* column, const RectTransform& slot) {
      GameObject* panel = scene()->Instantiate(original, column->transform(), false);
      panel->transform()->SetLocalScale(Vector3(1.0f));
      panel->name = std::to_string(b);
      if (auto* rect = panel->GetComponent<RectTransform>())
        rect->SetAnchoredPosition(slot.anchoredPosition());
      if (auto* thumbnail = ComponentBelow<Image>(panel, "Image"))
        thumbnail->sprite = Customization::GetThumbnailFor(type);
      if (auto* look = panel->GetComponent<Image>()) look->color = Customization::GetColorFor(type);
      panel->SetActive(false);
      return panel;
    };
    panels[index] = build(*templatePanel, boostsPanel, *examplePositions[index]);
    timerPanels[index] = build(*templateTimerPanel, timersPanel, *exampleTimerPositions[index]);
    // The tap target is the panel's first child, not the panel itself.
    Transform* first = panels[index]->transform()->GetChild(0);
    auto* button = first != nullptr ? first->gameObject()->GetComponent<Button>() : nullptr;
    if (button == nullptr) {
      Notify("\"BoostPanel\" has no button on its first child; the offer of " +
             Customization::TitleFor(type) + " cannot be opened");
      continue;
    }
    // Boost 0 has its own pop-up, and OnBoost would reject it. The number is captured by value
    // because the loop variable does not outlive the loop.
    button->onClick.Subscribe([this, b] { b == 0 ? OnOfflineEarning() : OnBoost(b); });
  }
}

// "Get" takes the whole button: the advertisement mark is hidden and the
// label fills the button above a 12-pixel margin.
void BoostsController::SetUpWatchButton(GameObject* popUpRoot) {
  GameObject* watch = Below(popUpRoot, "WatchButton");
  if (watch == nullptr) return;
  // The order of the children matters: child 1 is the mark and child 0 the label.
  if (Transform* mark = watch->transform()->GetChild(1)) mark->gameObject()->SetActive(false);
  Transform* first = watch->transform()->GetChild(0);
  auto* label = first != nullptr ? first->gameObject()->GetComponent<Text>() : nullptr;
  if (label == nullptr) return;
  label->text = kGetText;
  if (auto* rect = first->gameObject()->GetComponent<RectTransform>()) {
    const Vector2 offsetMin{0.0f, 12.0f};
    const Vector2 offsetMax{0.0f, 0.0f};
    // Turns edge offsets into a size and a position. Here the size delta is (0, -12), and with a
    // pivot of 0.5 the anchored position becomes (0, 12 - 6) = (0, 6), which lifts the lower edge
    // by 12 and leaves the upper one in place.
    rect->SetSizeDelta(offsetMax - offsetMin);
    rect->SetAnchoredPosition(offsetMin + rect->sizeDelta() * rect->pivot());
  }
}

// --- per frame ---------------------------------------------------------------------

void BoostsController::Update() {
  const float dt = Time::deltaTime;
  _animationTimePosition += dt;
  _animationOfflineTimePosition += dt;
  tickTimer -= dt;
  if (tickTimer <= 0.0f) {
    // The overshoot is dropped rather than carried over, so one frame of 3 s makes a single Tick
    // and takes one second off the timers.
    tickTimer = 1.0f;
    Tick();
  }
  // After an offer is taken away the column waits for columnHold to run out before the remaining
  // offers close the gap. The timer column has no such wait.
  columnHold = std::max(0.0f, columnHold - dt);
  if (columnHold <= 0.0f) EaseColumn(currentPanels, examplePositions, dt);
  EaseColumn(currentTimerPanels, exampleTimerPositions, dt);
  const SlideUpPopUp::Options blocking{true, {}};
  // Each pop-up has its own clock and flags, so one can slide out while the other slides in.
  SlideUpPopUp::Step(popUp, _animationTimePosition, isShowingUpPopUp, isFinished, showUpCurve, animationSpeed,
                     blocking);
  SlideUpPopUp::Step(offlineEarningPopUp, _animationOfflineTimePosition, isOfflineEarningPopUp,
                     isOfflineFinished, showUpCurve, animationSpeed, blocking);
}

void BoostsController::OnDestroy() {
  if (PopUpStack* stack = PopUpStack::InstanceOrNull()) {
    // The stack identifies pop-ups by the addresses of these flags, which must not stay there once
    // the controller is gone.
    stack->Remove(&isShowingUpPopUp);
    stack->Remove(&isOfflineEarningPopUp);
  }
}

void BoostsController::Tick() {
  for (int i = 0; i < kBoostCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    float& timer = timers[index];
    // A timer already at 0 is skipped, so its panel is taken down once, on the tick where it runs
    // out. A remainder of 0.5 goes to -0.5 and is set to 0.
    if (timer > 0.0f) {
      timer -= 1.0f;
      GameObject* panel = timerPanels[index];
      if (timer <= 0.0f) {
        timer = 0.0f;
        if (panel != nullptr) {
          Remove(currentTimerPanels, panel);
          panel->SetActive(false);
        }
      } else {
        ShowTimeLeft(i);
      }
    }
    // Checked after this boost's own countdown, so the particles stop on the same tick as the
    // boost. They start on the first tick after the grant.
    if (i == static_cast<int>(BoostType::InstaEntry) && instaParticlesAnimation != nullptr)
      instaParticlesAnimation->SetActive(IsInstaEntry());
  }
  for (int i = 0; i < kBoostCount; ++i) {
    float& resetTimer = resetTimers[static_cast<std::size_t>(i)];
    // A wait fires only on the tick that brings it to 0 or below. Later ticks stop here, so an
    // offer left on screen is not made again.
    if (resetTimer <= 0.0f) continue;
    resetTimer -= 1.0f;
    // The offline boost's wait may run out, but nothing is offered for it from here.
    if (resetTimer > 0.0f || i == static_cast<int>(BoostType::OfflineEarnings)) continue;
    if (i == static_cast<int>(BoostType::Investor)) {
      // The car offers the investment when it has arrived.
      if (InvestorBonusManager* investor = InvestorBonusManager::Instance()) investor->Spawn();
    } else {
      Offer(i);
    }
  }
}

void BoostsController::Offer(int index) {
  Append(currentPanels, panels[static_cast<std::size_t>(index)]);
}

void BoostsController::EaseColumn(const std::vector<GameObject*>& column,
                                  const std::vector<RectTransform*>& slots, float dt) {
  // The share of the remaining distance covered in this frame. The upper limit of 1 keeps a long
  // frame from carrying a panel past its slot.
  const float c = std::clamp(dt * kPanelSpeed, 0.0f, 1.0f);
  for (std::size_t k = 0; k < column.size() && k < slots.size(); ++k) {
    auto* rect = column[k]->GetComponent<RectTransform>();
    if (rect == nullptr) continue;
    const Vector2 at = rect->anchoredPosition();
    const float target = slots[k]->anchoredPosition().y;
    // Within one unit of the slot the panel is left where it is. Each step covers only a share of
    // the distance, so the easing would otherwise go on in ever smaller moves.
    if (at.x * at.x + (at.y - target) * (at.y - target) <= 1.0f) continue;
    // The x target is 0 and y comes from the slot. With c at 0.25 and a target of 20, a panel at y
    // 100 moves to 80 and on the next such frame to 65.
    rect->SetAnchoredPosition({at.x + (0.0f - at.x) * c, at.y + (target - at.y) * c});
  }
}

// --- the boost pop-up --------------------------------------------------------------

void BoostsController::OnBoost(int type) {
  // The offline boost is turned away here too, because it is handled by OnOfflineEarning.
  if (type <= static_cast<int>(BoostType::OfflineEarnings) || type >= kBoostCount) {
    Notify("no boost " + std::to_string(type) + " to open");
    return;
  }
  if (auto* rect = popUp != nullptr ? popUp->GetComponent<RectTransform>() : nullptr) {
    const auto* parent = popUp->transform()->parent();
    const auto* parentRect =
        parent != nullptr ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    // A rectangle's height is the span between its anchors plus its size delta. Taking the span
    // off kPopUpHeight gives that height whatever the parent's size: anchors 0 to 0.5 in a parent
    // 1000 high span 500. Without a parent rectangle the span counts as 0.
    const float span =
        parentRect != nullptr ? (rect->anchorMax().y - rect->anchorMin().y) * parentRect->size().y : 0.0f;
    rect->SetSizeDelta({rect->sizeDelta().x, kPopUpHeight - span});
  }
  const auto boost = static_cast<BoostType>(type);
  const bool money = boost == BoostType::BoxMoney || boost == BoostType::Investor;
  if (moneyPanel != nullptr) moneyPanel->SetActive(money);
  // From here until ClosePopUp this number decides which boost a grant or a decline applies to.
  selectedBoostIndex = type;
  if (titleLbl != nullptr) titleLbl->text = Customization::TitleFor(boost);
  if (subtitleLbl != nullptr) subtitleLbl->text = Customization::ExplanationTitleFor(boost, VideoAds());
  if (money) {
    if (const GameItemsDataManager* catalogue = GameItemsDataManager::Instance()) {
      // The sum is fixed when the pop-up opens, and WatchAdSuccess later hands this same value to
      // the wallet even if the catalogue's price has moved meanwhile. Without a catalogue the
      // previous value stays.
      tempMoneyBonus =
          boost == BoostType::BoxMoney ? catalogue->GetDonationBoxPrice() : catalogue->GetInvestorPrice();
    }
    if (moneyLbl != nullptr) moneyLbl->text = Formatter::StringFormat(ShownMoneyBonus());
  }
  SlideUpPopUp::Open(popUp, _animationTimePosition, isShowingUpPopUp, [this] { OnClose(); });
  if (overlayUp != nullptr) overlayUp->SetActive(true);
}

MoneyUnit BoostsController::ShownMoneyBonus() const {
  return tempMoneyBonus + tempMoneyBonus;
}

void BoostsController::OnKeyDown(std::string_view key) {
  const PopUpStack* stack = PopUpStack::InstanceOrNull();
  if (key != "Return" || stack == nullptr) return;
  // Compared by address, so the key acts on whichever of the two pop-ups is topmost and does
  // nothing under some other one.
  if (stack->Top() == &isShowingUpPopUp)
    OnWatchAd();
  else if (stack->Top() == &isOfflineEarningPopUp)
    OnWatchOfflineEarning();
}

void BoostsController::OnWatchAd() {
  // The grant follows the tap directly. WatchAdSuccess leaves its argument unread, so false grants
  // just as true would.
  WatchAdSuccess(false);
}

void BoostsController::ShowInvestorBoost() {
  // Tick only sends the investor on its way; the offer enters the column with this call.
  Offer(static_cast<int>(BoostType::Investor));
}

void BoostsController::OnInvestorTouch() {
  OnBoost(static_cast<int>(BoostType::Investor));
}

void BoostsController::OnCloseAllPopups() {
  // An open boost pop-up is declined by this, with its rest time, not merely hidden. With none
  // selected only the closing steps run.
  OnClose();
  OnCloseOffline();
}

void BoostsController::ClosePopUp() {
  SlideUpPopUp::Close(_animationTimePosition, isShowingUpPopUp);
  if (overlayUp != nullptr) overlayUp->SetActive(false);
  // With no boost selected, a further tap on either button while the pop-up slides away grants and
  // declines nothing.
  selectedBoostIndex = -1;
}

// --- grants and declines -----------------------------------------------------------

void BoostsController::StartTimer(int index, float seconds) {
  // The time is replaced, not added to, and has to be set before ShowTimeLeft reads it.
  timers[static_cast<std::size_t>(index)] = seconds;
  Append(currentTimerPanels, timerPanels[static_cast<std::size_t>(index)]);
  ShowTimeLeft(index);
}

// The timer panel's second child reads the time left.
void BoostsController::ShowTimeLeft(int index) {
  const GameObject* panel = timerPanels[static_cast<std::size_t>(index)];
  const Transform* second = panel != nullptr ? panel->transform()->GetChild(1) : nullptr;
  if (auto* label = second != nullptr ? second->gameObject()->GetComponent<Text>() : nullptr)
    label->text = Formatter::TimeFrom(timers[static_cast<std::size_t>(index)]);
}

void BoostsController::WatchAdSuccess(bool /*success*/) {
  // Kept in a local because ClosePopUp, called at the end, resets the member.
  const int s = selectedBoostIndex;
  if (s <= static_cast<int>(BoostType::OfflineEarnings) || s >= kBoostCount) {
    ClosePopUp();
    return;
  }
  // Seconds until this boost is offered again, counted from the grant and not from the end of the
  // effect. The two timed boosts therefore replace it with a longer wait.
  float next = Customization::successRestTime;
  switch (static_cast<BoostType>(s)) {
    case BoostType::TrainingDouble:
      StartTimer(s, kTrainingDoubleTime);
      next = Customization::successRestTime * 2.0f;
      break;
    case BoostType::InstaEntry:
      StartTimer(s, kInstaEntryTime);
      next = Customization::successRestTime + 7000.0f;
      break;
    case BoostType::BoxMoney:
      // Without a wallet nothing is paid, yet the offer is still used up and its rest time starts.
      if (MoneyManager* wallet = MoneyManager::Instance()) wallet->Earned(tempMoneyBonus);
      break;
    case BoostType::Investor:
      // Ends the investor's visit; Tick spawns the next one when the wait set below runs out.
      if (InvestorBonusManager* investor = InvestorBonusManager::Instance()) investor->Finished();
      if (MoneyManager* wallet = MoneyManager::Instance()) wallet->Earned(tempMoneyBonus);
      break;
    case BoostType::AdditionalCharacters:
      // Spawn calls back into ProposeInstaEtnry, which may shorten the wait of InstaEntry. That is
      // another entry than the one written below, so the change survives.
      if (AdditionalStudentsManager* transport = AdditionalStudentsManager::Instance()) transport->Spawn();
      break;
    // The range check above already returned for these two; they are listed so that the switch
    // names each value.
    case BoostType::OfflineEarnings:
    case BoostType::Count:
      break;
  }
  resetTimers[static_cast<std::size_t>(s)] = next;
  GameSounds::Play(SoundEffect::BoostGranted);
  // The column is held only if the panel was in it, since otherwise there is no gap to show.
  if (GameObject* panel = panels[static_cast<std::size_t>(s)];
      panel != nullptr && Remove(currentPanels, panel)) {
    panel->SetActive(false);
    columnHold = kColumnHoldSeconds;
  }
  ClosePopUp();
}

void BoostsController::OnClose() {
  const int s = selectedBoostIndex;
  if (s > static_cast<int>(BoostType::OfflineEarnings) && s < kBoostCount) {
    const auto index = static_cast<std::size_t>(s);
    // Declining sets closedRestTime in place of the wait after a grant, and none of the boost's
    // effects are started.
    resetTimers[index] = Customization::closedRestTime;
    if (GameObject* panel = panels[index]; panel != nullptr && Remove(currentPanels, panel)) {
      panel->SetActive(false);
      columnHold = kColumnHoldSeconds;
      // Reached only if the investor's offer was still in the column. The visit is then ended and
      // the wait just written is halved, so a rest of 60 s would become 30 s.
      if (s == static_cast<int>(BoostType::Investor)) {
        if (InvestorBonusManager* investor = InvestorBonusManager::Instance()) investor->Finished();
        resetTimers[index] = Customization::closedRestTime * 0.5f;
      }
    }
  }
  ClosePopUp();
}

// --- the offline-hours pop-up ------------------------------------------------------

void BoostsController::OnOfflineEarning() {
  // The slider is set before the slide, as the hours may have changed since the pop-up was last
  // open.
  UpdateOfflineSlider();
  SlideUpPopUp::Open(offlineEarningPopUp, _animationOfflineTimePosition, isOfflineEarningPopUp,
                     [this] { OnCloseOffline(); });
}

void BoostsController::OnCloseOffline() {
  SlideUpPopUp::Close(_animationOfflineTimePosition, isOfflineEarningPopUp);
}

void BoostsController::OnWatchOfflineEarning() {
  WatchOfflineAdSuccess(false);
}

void BoostsController::WatchOfflineAdSuccess(bool /*success*/) {
  // The pop-up is left open, so the player can add another hour straight away and see the slider
  // move.
  if (MoneyManager* wallet = MoneyManager::Instance()) wallet->AddOneMoreOfflineHour();
  UpdateOfflineSlider();
}

void BoostsController::UpdateOfflineSlider() {
  const MoneyManager* wallet = MoneyManager::Instance();
  // Each hour is an eighth of the slider: 3 hours set it to 0.375 and 8 hours fill it.
  if (offlineSlider != nullptr && wallet != nullptr)
    offlineSlider->SetValue(static_cast<float>(wallet->numberOfOfflineHours) * kOfflineHourShare);
}

void BoostsController::ClearOfflineBoostIfAvailable() {
  // Takes the offline offer off the column without starting a rest time or holding the other
  // offers back.
  if (GameObject* panel = panels[0]; panel != nullptr && Remove(currentPanels, panel))
    panel->SetActive(false);
}

// --- questions from the base -------------------------------------------------------

void BoostsController::ProposeInstaEtnry() {
  float& offer = resetTimers[static_cast<std::size_t>(BoostType::InstaEntry)];
  // Only ever brings the offer forward. A boost still running is left alone, and so is a wait
  // already at or below kProposedInstaEntryTime, which includes an offer that is out now.
  if (timers[static_cast<std::size_t>(BoostType::InstaEntry)] <= 0.0f && offer > kProposedInstaEntryTime)
    offer = kProposedInstaEntryTime;
}

bool BoostsController::IsInstaEntry() const {
  // The timer drops in whole-second steps from Tick, so the answer changes only on a tick or a
  // grant.
  return timers[static_cast<std::size_t>(BoostType::InstaEntry)] > 0.0f;
}

bool BoostsController::IsInstaEntrySafe() const {
  // Stricter than IsInstaEntry: with exactly kInstaEntrySafeTime seconds left it already answers
  // false, for callers that need the boost to last a while longer.
  return timers[static_cast<std::size_t>(BoostType::InstaEntry)] > kInstaEntrySafeTime;
}

bool BoostsController::IsDoubleTraining() const {
  return timers[static_cast<std::size_t>(BoostType::TrainingDouble)] > 0.0f;
}

}  // namespace garrison
