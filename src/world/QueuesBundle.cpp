/*
 * Spreads arriving soldiers over the opened check-in gates. Start links the gates to the
 * catalogue's stats and listens for queue-number changes; afterwards OpenedCount tells each
 * search, sum or pick how many leading gates take part, so a newly opened one counts at once.
 * TryToAddCharacter hands the soldier to a gate, which keeps the line itself. If Start finds no
 * model, queue stays null and the count is 0, so nobody is taken.
 */
#include "world/QueuesBundle.h"

#include <algorithm>

#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "world/BuildingPopUps.h"
#include "world/InstaEntryBoost.h"
#include "world/ScenarioQueue.h"
#include "world/Waypoint.h"

namespace garrison {

void QueuesBundle::Start() {
  GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
  if (catalogue == nullptr) return;
  if (dataIndex < 0 || dataIndex >= static_cast<int>(catalogue->queueBundels.size())) {
    Log::Error("Reception \"" + gameObject()->name + "\": dataIndex " + std::to_string(dataIndex) +
               " names no reception of the catalogue; it takes no soldiers");
    return;
  }
  queue = &catalogue->queueBundels[static_cast<std::size_t>(dataIndex)];

  scenarios.clear();
  if (scenariosHolder != nullptr) {
    const int opened = queue->GetNumberOfOpened();
    for (Transform* child : scenariosHolder->transform()->children()) {
      auto* gate = child->gameObject()->GetComponent<ScenarioQueue>();
      if (gate == nullptr) {
        Log::Error("Reception \"" + gameObject()->name + "\": child \"" + child->gameObject()->name +
                   "\" has no ScenarioQueue and is left out");
        continue;
      }
      // Counts the gates kept so far, not the children, so a child left out leaves no hole: if the
      // second of three children has no ScenarioQueue, the third gets items[1].
      const std::size_t i = scenarios.size();
      if (i >= queue->items.size()) {
        Log::Error("Reception \"" + gameObject()->name + "\" has more gates than the catalogue's " +
                   std::to_string(queue->items.size()) + "; \"" + child->gameObject()->name +
                   "\" is left out");
        continue;
      }
      scenarios.push_back(gate);
      gate->Setup();
      // Points into the catalogue's own model, as queue does, so those elements must stay in place
      // while the gates use them.
      gate->speed = &queue->items[i];
      if (static_cast<int>(i) < opened) {
        gate->UnlockPath();
      } else {
        gate->LockPath();
      }
    }
  }
  if (scenarios.empty()) Log::Error("Reception \"" + gameObject()->name + "\" has no gates");

  entryPoints.clear();
  if (Transform* holder = transform()->Find(kEntryPointsName)) {
    for (Transform* child : holder->children()) {
      if (auto* point = child->gameObject()->GetComponent<Waypoint>()) entryPoints.push_back(point);
    }
  }
  if (entryPoints.empty()) Log::Error("Reception \"" + gameObject()->name + "\" has no entry points");

  // The callback holds a bare `this`, so OnDestroy has to end the subscription before the object
  // goes.
  _subscription = MoneyManager::queueNumberChangeNotify.Subscribe([this] { QueueNumbersChanged(); });
}

void QueuesBundle::OnDestroy() {
  if (_subscription != 0) MoneyManager::queueNumberChangeNotify.Unsubscribe(_subscription);
  _subscription = 0;
}

// --- the place -----------------------------------------------------------------

Waypoint* QueuesBundle::GetEntryWaypoint() {
  if (entryPoints.empty()) return nullptr;
  return entryPoints[static_cast<std::size_t>(Random::Range(0, static_cast<int>(entryPoints.size())))];
}

bool QueuesBundle::Contains(Character& newCharacter) {
  const int opened = OpenedCount();
  for (int i = 0; i < opened; ++i) {
    if (scenarios[static_cast<std::size_t>(i)]->Contains(newCharacter)) return true;
  }
  return false;
}

bool QueuesBundle::TryToAddCharacter(Character& newCharacter) {
  const int opened = OpenedCount();
  // With no gate open, front() below could be called on an empty list.
  if (opened == 0) return false;
  InstaEntryBoost* boosts = InstaEntryBoost::Instance();
  ScenarioQueue* picked = boosts != nullptr && boosts->IsInstaEntrySafe()
                              ? scenarios[static_cast<std::size_t>(Random::Range(0, opened))]
                              : ShortestLine();
  // If the picked gate refuses, the first gate gets a try before the soldier is turned away.
  return picked->TryToAddCharacter(newCharacter) || scenarios.front()->TryToAddCharacter(newCharacter);
}

// Ties keep the earlier gate. Every new pick whose line is crowded asks for
// the free-pass offer.
ScenarioQueue* QueuesBundle::ShortestLine() {
  ScenarioQueue* picked = scenarios.front();
  int best = 99999;
  const int opened = OpenedCount();
  for (int i = 0; i < opened; ++i) {
    ScenarioQueue* gate = scenarios[static_cast<std::size_t>(i)];
    const int count = gate->GetQueueSize();
    // Lines of 7, 6 and 6 pick the first gate, then the second, and skip the third as a tie; both
    // picks exceed kCrowdedLine, so the offer is asked for twice.
    if (count >= best) continue;
    picked = gate;
    best = count;
    if (count > kCrowdedLine) {
      if (InstaEntryBoost* boosts = InstaEntryBoost::Instance()) boosts->ProposeInstaEtnry();
    }
  }
  return picked;
}

void QueuesBundle::QueueNumbersChanged() {
  const int opened = OpenedCount();
  // Gates already open are unlocked again, so UnlockPath has to stand repeated calls.
  for (int i = 0; i < opened; ++i)
    scenarios[static_cast<std::size_t>(i)]->UnlockPath();
}

void QueuesBundle::OnClick() {
  if (BuildingPopUps* popUps = BuildingPopUps::Instance()) popUps->ShowUpQueneBundle(dataIndex);
}

int QueuesBundle::Places() const {
  int places = 0;
  const int opened = OpenedCount();
  for (int i = 0; i < opened; ++i)
    places += scenarios[static_cast<std::size_t>(i)]->Places();
  return places;
}

int QueuesBundle::OpenedCount() const {
  if (queue == nullptr) return 0;
  // Callers index scenarios below this count, so it is capped by the gates: 4 opened stats with 3
  // gates give 3.
  return std::min(queue->GetNumberOfOpened(), static_cast<int>(scenarios.size()));
}

}  // namespace garrison
