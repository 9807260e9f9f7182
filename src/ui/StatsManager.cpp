/*
 * Turns running counters kept elsewhere into all-time figures and draws them. Awake loads the
 * stored figures, Start notes where the counters stand, and each Update adds only what they gained
 * since the last look, so that order matters. Updating and saving are left to the registered
 * instance, which keeps a second one from counting the same events again. While the pop-up is
 * showing, Show refills it every frame.
 */
#include "ui/StatsManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "economy/Formatter.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LinePlot.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/SlideUpPopUp.h"
#include "platform/ui/Text.h"
#include "world/Coordinator.h"

namespace garrison {
namespace {

// An amount as one number, for the plot and the per-minute figures; past
// the range of a double it stays at the largest one.
double AsDouble(const MoneyUnit& amount) {
  // The amount is value times 1000 to the power numberOfThreeZeros: 2.5 with 2 gives 2,500,000.
  const double value = amount.value * std::pow(1000.0, amount.numberOfThreeZeros);
  return std::isfinite(value) ? value : DBL_MAX;
}

// A figure that would pass the largest double stays at it: a base far
// along earns more in a minute than a double holds, and the save refuses
// an infinity.
void AddSaturating(double& figure, double amount) {
  // Two figures at the largest double add up to infinity, which min brings back to DBL_MAX. A sum
  // that is not a number is dropped and the figure stays as it was.
  const double sum = figure + amount;
  if (!std::isnan(sum)) figure = std::min(sum, DBL_MAX);
}

std::string Amount(double value) {
  return Formatter::StringFormat(MoneyUnit::Init(value, 0));
}

std::string Count(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// Whole minutes only, the rest cut off: 7,530 seconds are 125 minutes and read "2 h 05 min".
std::string Duration(double seconds) {
  const auto minutes = static_cast<long long>(seconds / 60.0);
  char text[48];
  std::snprintf(text, sizeof text, "%lld h %02lld min", minutes / 60, minutes % 60);
  return text;
}

void SetText(Text* label, const std::string& text) {
  if (label != nullptr) label->text = text;
}

template <typename T>
T* Part(GameObject* parent, const std::string& name) {
  Transform* found = parent->transform()->FindDescendant(name);
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

// Copies only the scene fields; the figures, the counters last seen and the subscription start
// afresh in the copy.
StatsManager::StatsManager(const StatsManager& other)
    : ComponentT(other),
      SceneSingleton(other),
      popUp(other.popUp),
      timePlayedLabel(other.timePlayedLabel),
      arrivedLabel(other.arrivedLabel),
      trainedLabel(other.trainedLabel),
      graduatedLabel(other.graduatedLabel),
      earnedLabel(other.earnedLabel),
      bestIncomeLabel(other.bestIncomeLabel),
      plot(other.plot),
      moneyScaleLabel(other.moneyScaleLabel),
      incomeScaleLabel(other.incomeScaleLabel),
      areaBars(other.areaBars) {}

void StatsManager::Awake() {
  isInstance_ = RegisterInstance(this);
  if (isInstance_) stats.Load();
}

void StatsManager::Start() {
  if (!isInstance_) return;
  // The counters may already be above zero here. Without these starting points the first Absorb
  // would add everything counted so far to the loaded figures.
  seenTrips_ = TripStatistics::Counts();
  seenAreas_ = TripStatistics::AreaEarnings();
  if (const MoneyManager* wallet = MoneyManager::InstanceOrNull()) seenEarned_ = wallet->earnedSinceWake;
  coordinator_ = Coordinator::InstanceOrNull();
  if (coordinator_ != nullptr) savedToken_ = coordinator_->saved.Subscribe([this] { Save(); });
  popUp.Wire([this] { onClosePopUp(); });
}

void StatsManager::Update() {
  if (!isInstance_) return;
  // Absorb runs before Show, so the pop-up includes this frame's gains.
  Absorb();
  if (popUp.isShowingUp) Show();
  popUp.Step(Time::deltaTime);
}

// What happened since the last frame goes into the figures.
void StatsManager::Absorb() {
  const TripCounts& trips = TripStatistics::Counts();
  stats.arrived += static_cast<double>(trips.arrived - seenTrips_.arrived);
  stats.trained += static_cast<double>(trips.trained - seenTrips_.trained);
  stats.graduated += static_cast<double>(trips.graduated - seenTrips_.graduated);
  // Moved up only after all three differences are taken; earlier, they would come out as zero.
  seenTrips_ = trips;
  const auto& areas = TripStatistics::AreaEarnings();
  for (std::size_t i = 0; i < areas.size(); ++i)
    AddSaturating(stats.minute.areaIncome[i], areas[i] - seenAreas_[i]);
  seenAreas_ = areas;
  const MoneyManager* wallet = MoneyManager::InstanceOrNull();
  if (wallet != nullptr && wallet->earnedSinceWake > seenEarned_) {
    // The total stays a MoneyUnit and so is not bound to the range of a double, while the minute's
    // income is a plain number that stops at the largest one.
    const MoneyUnit earned = wallet->earnedSinceWake - seenEarned_;
    stats.earned = stats.earned + earned;
    AddSaturating(stats.minute.income, AsDouble(earned));
    seenEarned_ = wallet->earnedSinceWake;
  }
  // Time advances last, so this frame's income is already in stats.minute when Advance runs.
  // Without a wallet the money is passed as 0.
  stats.Advance(Time::deltaTime, wallet != nullptr ? AsDouble(wallet->money) : 0.0);
}

void StatsManager::Show() {
  SetText(timePlayedLabel, "Time played: " + Duration(stats.timePlayed));
  SetText(arrivedLabel, "Soldiers arrived: " + Count(stats.arrived));
  SetText(trainedLabel, "Trainings finished: " + Count(stats.trained));
  SetText(graduatedLabel, "Soldiers graduated: " + Count(stats.graduated));
  SetText(earnedLabel, "Money earned: " + Formatter::StringFormat(stats.earned));
  SetText(bestIncomeLabel, "Best income: " + Amount(stats.bestIncome) + "/min");

  double topMoney = 0.0, topIncome = 0.0;
  for (const StatsSample& sample : stats.ring) {
    topMoney = std::max(topMoney, sample.money);
    topIncome = std::max(topIncome, sample.income);
  }
  if (plot != nullptr) {
    // Starts again from two empty lines; Show runs every frame while the pop-up is up, and the
    // points would pile up otherwise.
    plot->series.assign(2, {});
    for (const StatsSample& sample : stats.ring) {
      // Each line is scaled to its own peak: money of 200 and 500 becomes 0.4 and 1. A peak of
      // zero gives a flat line instead of a division by zero.
      plot->series[0].push_back(topMoney > 0.0 ? static_cast<float>(sample.money / topMoney) : 0.0f);
      plot->series[1].push_back(topIncome > 0.0 ? static_cast<float>(sample.income / topIncome) : 0.0f);
    }
  }
  SetText(moneyScaleLabel, "Money, up to " + Amount(topMoney));
  SetText(incomeScaleLabel, "Income a minute, up to " + Amount(topIncome));

  // Ends Show when there are no bars, so anything that does not need them belongs above.
  if (areaBars == nullptr) return;
  const GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
  const int opened = catalogue != nullptr ? catalogue->numberOfOpenedScenarios : 0;
  const auto shares = stats.AreaShares();
  for (int i = 0; i < TripStatistics::kAreaSlots; ++i) {
    Transform* bar = areaBars->transform()->FindDescendant("Bar" + std::to_string(i));
    if (bar == nullptr) continue;
    GameObject* row = bar->gameObject();
    // With three areas opened, Bar0 to Bar2 show and the rest are hidden. A missing catalogue
    // counts as none opened and hides them all.
    row->SetActive(i < opened);
    if (i >= opened) continue;
    const double share = shares[static_cast<std::size_t>(i)];
    if (catalogue != nullptr && i < static_cast<int>(catalogue->scenarios.size()))
      SetText(Part<Text>(row, "Name"), catalogue->scenarios[static_cast<std::size_t>(i)]._uniqueId);
    if (Image* fill = Part<Image>(row, "Fill")) fill->SetFillAmount(static_cast<float>(share));
    // Each share is rounded by itself, so the column need not add up to 100: three equal areas
    // read 33% each.
    SetText(Part<Text>(row, "Share"), std::to_string(static_cast<int>(std::lround(share * 100.0))) + "%");
  }
}

void StatsManager::OnStats() {
  if (popUp.root == nullptr) return;
  // Filled before opening, because Update refreshes the pop-up only while it is showing.
  Show();
  popUp.Open([this] { onClosePopUp(); });
}

void StatsManager::onClosePopUp() {
  popUp.Close();
}

void StatsManager::Save() {
  if (isInstance_ && !GameItemsDataManager::SavingStopped()) stats.Save();
}

void StatsManager::OnApplicationPause(bool /*paused*/) {
  Save();
}

void StatsManager::OnApplicationQuit() {
  Save();
}

void StatsManager::OnDestroy() {
  if (!isInstance_) return;
  // The remembered pointer is compared with the current instance before use, since the coordinator
  // may be destroyed first.
  if (coordinator_ != nullptr && Coordinator::InstanceOrNull() == coordinator_)
    coordinator_->saved.Unsubscribe(savedToken_);
  popUp.Forget();
}

}  // namespace garrison
