#include "app/PurchasePolicy.h"

#include <cmath>
#include <functional>

#include "app/SimulationTimeline.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "ui/DirectorManager.h"
#include "ui/PopUpManager.h"

namespace garrison {
namespace {

// One purchase on offer: the stat it raises, and the button's handler.
struct Offer {
  UpgradablePrimitive* stat = nullptr;
  std::function<void()> buy;
  bool opensArea = false;
};

// Everything the pop-ups would let the player buy now, affordable or not:
// stats below their top level, open gates and the next closed one, the
// next area. Each is handed to `visit` with the button's handler; only a
// purchase needs the handlers kept.
template <class Visit>
void ForEachOffer(Visit&& visit) {
  GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
  PopUpManager* popUps = PopUpManager::InstanceOrNull();
  if (catalogue == nullptr || popUps == nullptr) return;
  const auto add = [&visit](UpgradablePrimitive& stat, auto&& buy, bool opensArea = false) {
    if (stat.level < stat.maxLevel) visit(stat, buy, opensArea);
  };
  for (int i = 0; i < catalogue->numberOfOpenedScenarios; ++i) {
    ScenarioModel& area = catalogue->scenarios[static_cast<std::size_t>(i)];
    // The area pop-up sells the stats of the area it shows.
    const auto shown = [popUps, i](void (PopUpManager::*handler)()) {
      return [popUps, i, handler] {
        popUps->currentIndex = i;
        (popUps->*handler)();
      };
    };
    add(area.value, shown(&PopUpManager::OnPriceUpgrade));
    add(area.speed, shown(&PopUpManager::OnSpeedUpgrade));
    add(area.capacity, shown(&PopUpManager::OnCapacityUpgrade));
    add(area.queueSize, shown(&PopUpManager::OnQueueUpgrade));
  }
  for (std::size_t s = 0; s < catalogue->spawners.size(); ++s) {
    SpawnerModel& spawner = catalogue->spawners[s];
    const int index = static_cast<int>(s);
    add(spawner.frequency, [popUps, index] {
      popUps->currentSpawnerIndex = index;
      popUps->OnFrequencySpawnerUpgrade();
    });
    add(spawner.level, [popUps, index] {
      popUps->currentSpawnerIndex = index;
      popUps->OnLevelSpawnerUpgrade();
    });
  }
  for (std::size_t b = 0; b < catalogue->queueBundels.size(); ++b) {
    QueueBundleModel& bundle = catalogue->queueBundels[b];
    const int opened = bundle.GetNumberOfOpened();
    for (int g = 0; g <= opened && g < static_cast<int>(bundle.items.size()); ++g) {
      add(bundle.items[static_cast<std::size_t>(g)], [popUps, b, g] {
        popUps->currentQBundleIndex = static_cast<int>(b);
        popUps->OnQueueBundleUpgrade(g);
      });
    }
  }
  const int next = catalogue->numberOfOpenedScenarios;
  if (DirectorManager* director = DirectorManager::InstanceOrNull();
      director != nullptr && next < static_cast<int>(catalogue->director.items.size()) &&
      next < GameItemsDataManager::kScenarioCount) {
    add(
        catalogue->director.items[static_cast<std::size_t>(next)],
        [director, next] { director->OnQueueBundleUpgrade(next); }, true);
  }
}

std::vector<Offer> Offers() {
  std::vector<Offer> offers;
  ForEachOffer([&offers](UpgradablePrimitive& stat, const auto& buy, bool opensArea) {
    offers.push_back({&stat, buy, opensArea});
  });
  return offers;
}

bool CanPay(const UpgradablePrimitive& stat) {
  const MoneyManager* wallet = MoneyManager::InstanceOrNull();
  return wallet != nullptr && MoneyUnit::CanPay(wallet->money, stat.GetPrice());
}

bool Affordable(const Offer& offer) {
  return CanPay(*offer.stat);
}

// Money an hour the open areas make, training without pause.
double HourlyIncome() {
  const GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
  double sum = 0.0;
  for (int i = 0; catalogue != nullptr && i < catalogue->numberOfOpenedScenarios; ++i) {
    const ScenarioModel& area = catalogue->scenarios[static_cast<std::size_t>(i)];
    const double seconds = area.speed.GetValue();
    if (seconds > 0.0) sum += area.value.GetValue() * area.capacity.GetLevel() * 3600.0 / seconds;
  }
  return sum;
}

// The hourly income the offer would add: the level is raised, measured and
// put back, leaving the stat as it was.
double AddedIncome(const Offer& offer) {
  const double before = HourlyIncome();
  GameItemsDataManager& catalogue = *GameItemsDataManager::Instance();
  ++offer.stat->level;
  offer.stat->RecalculatePrice();
  if (offer.opensArea) ++catalogue.numberOfOpenedScenarios;
  const double after = HourlyIncome();
  if (offer.opensArea) --catalogue.numberOfOpenedScenarios;
  --offer.stat->level;
  offer.stat->RecalculatePrice();
  return after - before;
}

// Hours the offer takes to repay its price; none when it adds no income.
std::optional<double> PaybackHours(const Offer& offer) {
  const double added = AddedIncome(offer);
  if (!(added > 0.0)) return std::nullopt;
  return std::pow(10.0, Log10(offer.stat->GetPrice()) - std::log10(added));
}

}  // namespace

std::optional<PolicyKind> ParsePolicy(std::string_view name) {
  if (name == "none") return PolicyKind::None;
  if (name == "cheapest") return PolicyKind::Cheapest;
  if (name == "payback") return PolicyKind::Payback;
  if (name == "hold") return PolicyKind::Hold;
  return std::nullopt;
}

bool PurchasePolicy::AnythingAffordable() {
  bool any = false;
  ForEachOffer([&any](const UpgradablePrimitive& stat, const auto& /*buy*/, bool /*opensArea*/) {
    any = any || CanPay(stat);
  });
  return any;
}

int PurchasePolicy::Spend() {
  int bought = 0;
  // Each pass buys at most one thing; a handler that refuses ends the spending.
  // Most frames nothing is affordable: the handlers are kept only when something is.
  while (kind_ != PolicyKind::None && AnythingAffordable()) {
    const std::vector<Offer> offers = Offers();
    const Offer* choice = nullptr;
    std::optional<double> best;
    for (const Offer& offer : offers) {
      if (!Affordable(offer)) continue;
      if (kind_ == PolicyKind::Hold && !offer.opensArea) continue;
      std::optional<double> score;
      if (kind_ == PolicyKind::Cheapest) score = Log10(offer.stat->GetPrice());
      if (kind_ == PolicyKind::Hold) score = 0.0;
      if (kind_ == PolicyKind::Payback) score = PaybackHours(offer);
      if (score && (!best || *score < *best)) {
        best = score;
        choice = &offer;
      }
    }
    if (choice == nullptr) break;
    const int levelBefore = choice->stat->level;
    choice->buy();
    if (choice->stat->level == levelBefore) break;
    ++bought;
  }
  return bought;
}

}  // namespace garrison
