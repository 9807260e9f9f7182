/*
 * Runs one timed goal at a time: produce a set number of veterans before the clock runs out, for a
 * reward that alternates between money and gems. Start restores the saved goal and takes off the
 * time spent away; OnTakeChallenge then starts a run, ProducedVeteran counts towards the target
 * and Update counts the time down. Success and failure both end in EndChallenge, which puts the
 * goal of currentLevel back on offer; success raises the level first, failure leaves it. The
 * level, the reward kind, the count and the seconds left go to PlayerPrefs together with a time
 * stamp.
 */
#include "progression/GoalManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "economy/Formatter.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/SlideUpPopUp.h"
#include "platform/ui/Text.h"

namespace garrison {
namespace {

constexpr float kSecondsPerHour = 3600.0f;

void SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

void SetText(Text* label, const std::string& text) {
  if (label != nullptr) label->text = text;
}

// A null root gives null silently, so lookups can be chained; a name missing under a real root is
// logged. Callers must accept null either way, as SetActive and SetText do.
GameObject* Descendant(GameObject* root, std::string_view name) {
  if (root == nullptr) return nullptr;
  Transform* found = root->transform()->FindDescendant(name);
  if (found == nullptr) {
    Log::Error("GoalManager: " + root->name + " has no \"" + std::string(name) + "\"");
    return nullptr;
  }
  return found->gameObject();
}

Text* LabelOf(GameObject* object) {
  return object != nullptr ? object->GetComponent<Text>() : nullptr;
}

// A saved count read back within [0, highest], reporting damage.
int SavedCount(const char* key, int highest) {
  const int stored = PlayerPrefs::GetInt(key, 0);
  // With highest 5, a saved 9 becomes 5 and a saved -2 becomes 0.
  const int kept = std::clamp(stored, 0, highest);
  if (kept != stored) {
    Log::Error(std::string(key) + ": saved " + std::to_string(stored) + " is outside 0.." +
               std::to_string(highest) + "; using " + std::to_string(kept));
  }
  return kept;
}

}  // namespace

// Copies just the scene's references and settings. Progress, found widgets and the wallet
// subscription start at their defaults, since Start fills them for each object; a copied token
// would belong to the other object's subscription.
GoalManager::GoalManager(const GoalManager& other)
    : ComponentT(other),
      SceneSingleton<GoalManager>(other),
      VeteranGoal(other),
      popUp(other.popUp),
      overlayPanel(other.overlayPanel),
      contentCell(other.contentCell),
      veteransButton(other.veteransButton),
      timeProgressLabel1(other.timeProgressLabel1),
      timeProgressLabel2(other.timeProgressLabel2),
      progressLabel1(other.progressLabel1),
      progressLabel2(other.progressLabel2),
      showUpCurve(other.showUpCurve),
      animationSpeed(other.animationSpeed) {}

// Registration has to happen before Start, which does nothing for an object that is not the
// registered instance.
void GoalManager::Awake() {
  if (!SceneSingleton<GoalManager>::RegisterInstance(this)) Log::Warning("A second GoalManager is ignored");
  VeteranGoal::RegisterInstance(this);
}

// Level 0 gets 1200 seconds, level 1 gets 1800 and level 2 gets 2400: ten more minutes per level.
float GoalManager::SecondsFor(int level) {
  return (0.5f * static_cast<float>(level) + 1.0f) * 1200.0f;
}

// The reward is the one-hour price scaled by the level's time limit: level 0 pays 1200/3600, a
// third of it, and level 1 pays half. It is worked out on each call, so the price at completion
// decides the payout, not the price when the challenge was taken.
MoneyUnit GoalManager::MoneyReward() const {
  const GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
  if (catalogue == nullptr) return MoneyUnit::Init(0.0, 0);
  return catalogue->GetOneHourPrice() * static_cast<double>(SecondsFor(currentLevel) / kSecondsPerHour);
}

void GoalManager::Start() {
  if (InstanceOrNull() != this) return;
  FindWidgets();
  SlideUpPopUp::PlaceHidden(popUp);
  SetActive(popUp, true);
  // The widgets must be found before this point and the level loaded before OfferCurrentLevel,
  // which writes that level's goal into the labels.
  Load();
  wallet_ = MoneyManager::InstanceOrNull();
  // Subscribed only after Load, so a save signal cannot overwrite the stored goal with unloaded
  // defaults.
  if (wallet_ != nullptr) savedToken_ = wallet_->SavedAction.Subscribe([this] { Save(); });
  OfferCurrentLevel();
  if (!isInChallenge) secondsToFinish = SecondsFor(currentLevel);
  SetCurrentState(GoalState::Default);
  currentDate = Clock::LocalNow();

  // A first game (no goal saved yet) shows the offer, so the player can
  // take the first challenge at once.
  const std::optional<DateTime> saved = Formatter::PrefGetTimeStamp(kTimeKey);
  if (!saved || !isInChallenge) return;
  // A clock set back gives a negative span: it gives no time back.
  const double elapsed = std::max(0.0, Formatter::SecondsSince(*saved, currentDate));
  // With 900 seconds left, 1000 seconds away fails the goal, while 300 seconds away leaves 600 to
  // play.
  if (elapsed >= static_cast<double>(secondsToFinish)) {
    secondsToFinish = 0.0f;
    EndChallenge(GoalState::Failed);
    return;
  }
  secondsToFinish -= static_cast<float>(elapsed);
  SetCurrentState(GoalState::InProgress);
}

void GoalManager::FindWidgets() {
  lockedPanel = Descendant(contentCell, "LockedPanel");
  descriptionLabel = LabelOf(lockedPanel != nullptr ? Descendant(lockedPanel, "DescriptionLabel") : nullptr);
  inProgressPanel = Descendant(contentCell, "InProgressPanel");
  if (lockedPanel != nullptr) {
    numberOfGems_ = LabelOf(Descendant(lockedPanel, "NumberOfGems"));
    gemImage_ = Descendant(lockedPanel, "GemImage");
    moneyValueLabel_ = LabelOf(Descendant(lockedPanel, "MoneyValueLabel"));
    moneyImage_ = Descendant(lockedPanel, "MoneyImage");
  }
  if (Button* take = veteransButton != nullptr ? veteransButton->GetComponent<Button>() : nullptr)
    take->onClick.Subscribe([this] { OnTakeChallenge(); });
  if (GameObject* close = Descendant(popUp, "CloseButton")) {
    if (Button* button = close->GetComponent<Button>()) button->onClick.Subscribe([this] { onClosePopUp(); });
  }
}

// The goal of the current level: its target, its description and its reward.
void GoalManager::OfferCurrentLevel() {
  neededVeterans = VeteransFor(currentLevel);
  SetText(descriptionLabel, "Produce " + std::to_string(neededVeterans) + " veterans\nin " +
                                Formatter::TimeDescriptionFrom(SecondsFor(currentLevel)));
  ShowProgress();
  ShowReward();
}

void GoalManager::ShowProgress() {
  const std::string progress = std::to_string(currentVeterans) + "/" + std::to_string(neededVeterans);
  SetText(progressLabel1, progress);
  SetText(progressLabel2, progress);
}

void GoalManager::ShowReward() {
  SetActive(gemImage_, isGems);
  SetActive(numberOfGems_ != nullptr ? numberOfGems_->gameObject() : nullptr, isGems);
  SetActive(moneyImage_, !isGems);
  SetActive(moneyValueLabel_ != nullptr ? moneyValueLabel_->gameObject() : nullptr, !isGems);
  // The label shows the amount after Credited, whereas Complete hands the plain MoneyReward to
  // Earned.
  if (isGems) {
    SetText(numberOfGems_, std::to_string(GemsRewardFor(currentLevel)));
  } else {
    SetText(moneyValueLabel_, Formatter::StringFormat(MoneyManager::Credited(MoneyReward())));
  }
}

// Finished and Failed look the same as Default: both are stored as Default and bring the offer
// back.
void GoalManager::SetCurrentState(GoalState state) {
  const bool running = state == GoalState::InProgress;
  SetActive(lockedPanel, !running);
  SetActive(veteransButton, !running);
  SetActive(inProgressPanel, running);
  SetActive(overlayPanel, running);
  _currentState = running ? GoalState::InProgress : GoalState::Default;
}

void GoalManager::OnTakeChallenge() {
  if (isInChallenge) return;
  isInChallenge = true;
  currentVeterans = 0;
  // A goal that ran out while away was left with no time: each challenge
  // gets the whole time of its level.
  secondsToFinish = SecondsFor(currentLevel);
  ShowProgress();
  SetCurrentState(GoalState::InProgress);
}

void GoalManager::ProducedVeteran() {
  if (!isInChallenge) return;
  ++currentVeterans;
  ShowProgress();
  // The count is back at 0 when Complete returns, and further veterans are ignored until the next
  // challenge is taken.
  if (currentVeterans >= neededVeterans) Complete();
}

// Pays before moving on, because both rewards depend on currentLevel. At the highest level the
// same goal repeats, still switching between gems and money.
void GoalManager::Complete() {
  if (isGems) {
    if (MoneyManager* wallet = MoneyManager::Instance()) wallet->EarnedGems(GemsRewardFor(currentLevel));
  } else {
    if (MoneyManager* wallet = MoneyManager::Instance()) wallet->Earned(MoneyReward());
  }
  currentLevel = std::min(currentLevel + 1, kHighestLevel);
  isGems = !isGems;
  EndChallenge(GoalState::Finished);
}

// Expects currentLevel and isGems to be final already, since the new offer is drawn from them.
// secondsToFinish is left alone; OnTakeChallenge refills it.
void GoalManager::EndChallenge(GoalState outcome) {
  isInChallenge = false;
  currentVeterans = 0;
  OfferCurrentLevel();
  SetCurrentState(outcome);
}

void GoalManager::Update() {
  if (isInChallenge) {
    secondsToFinish -= Time::deltaTime;
    const std::string left = Formatter::TimeFrom(secondsToFinish);
    SetText(timeProgressLabel1, left);
    SetText(timeProgressLabel2, left);
    if (secondsToFinish <= 0.0f) EndChallenge(GoalState::Failed);
  }
  if (popUp == nullptr) return;
  _animationTimePosition += Time::deltaTime;
  SlideUpPopUp::Step(popUp, _animationTimePosition, isShowingUpPopUp, isFinished, showUpCurve, animationSpeed,
                     {false, {}});
}

void GoalManager::OnDestroy() {
  // The stored pointer is used only if it is still the live wallet, as the wallet may have been
  // destroyed first.
  if (wallet_ != nullptr && MoneyManager::InstanceOrNull() == wallet_)
    wallet_->SavedAction.Unsubscribe(savedToken_);
  wallet_ = nullptr;
  // The pop-up's stack entry is identified by the address of this flag, which dies with the
  // object.
  if (PopUpStack* stack = PopUpStack::InstanceOrNull()) stack->Remove(&isShowingUpPopUp);
}

void GoalManager::ShowPopUp() {
  if (!isFinished) return;
  // The money on offer follows the base's income.
  ShowReward();
  SlideUpPopUp::Open(popUp, _animationTimePosition, isShowingUpPopUp, [this] { onClosePopUp(); });
}

void GoalManager::onClosePopUp() {
  SlideUpPopUp::Close(_animationTimePosition, isShowingUpPopUp);
}

void GoalManager::OnApplicationPause(bool /*paused*/) {
  // Saves on pausing and on resuming alike. A second manager must not save: it never loaded, so
  // its defaults would replace the real progress.
  if (InstanceOrNull() == this) Save();
}

void GoalManager::OnApplicationQuit() {
  if (InstanceOrNull() == this) Save();
}

void GoalManager::Load() {
  isGems = PlayerPrefs::HasKey(kIsGemsKey) && PlayerPrefs::GetInt(kIsGemsKey) == 1;
  isInChallenge = PlayerPrefs::HasKey(kInChallengeKey) && PlayerPrefs::GetInt(kInChallengeKey) == 1;
  // Bounded by the highest level's target because currentLevel is read only afterwards.
  currentVeterans =
      PlayerPrefs::HasKey(kVeteransKey) ? SavedCount(kVeteransKey, VeteransFor(kHighestLevel)) : 0;
  currentLevel = PlayerPrefs::HasKey(kLevelKey) ? SavedCount(kLevelKey, kHighestLevel) : 0;
  if (!PlayerPrefs::HasKey(kSecondsKey)) return;
  const float stored = PlayerPrefs::GetFloat(kSecondsKey);
  if (std::isfinite(stored)) {
    secondsToFinish = stored;
    return;
  }
  // Not a time: the running challenge, if any, is given up rather than kept forever.
  Log::Error(std::string(kSecondsKey) + ": saved value is not a number of seconds; using 0");
  // Zero seconds makes Start's elapsed check succeed for any time away, so a running challenge
  // ends as failed.
  secondsToFinish = 0.0f;
}

void GoalManager::Save() {
  if (GameItemsDataManager::SavingStopped()) return;
  // The stamp and the seconds left belong together: Start subtracts the time since this stamp from
  // that value.
  Formatter::PrefSetTimeStamp(kTimeKey, Clock::UtcNow());
  PlayerPrefs::SetInt(kIsGemsKey, isGems ? 1 : 0);
  PlayerPrefs::SetInt(kInChallengeKey, isInChallenge ? 1 : 0);
  PlayerPrefs::SetInt(kLevelKey, currentLevel);
  PlayerPrefs::SetInt(kVeteransKey, currentVeterans);
  PlayerPrefs::SetFloat(kSecondsKey, secondsToFinish);
}

}  // namespace garrison
