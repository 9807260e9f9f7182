/*
 * Moves an index through a list of buildings that is rebuilt on each use, and turns keys into
 * moves and clicks. The index alone is kept between keys, so it can come to mean another building
 * when an area opens: with 3 areas listed, index 3 is the reception, and with 4 it is the fourth
 * area.
 */
#include "ui/BuildingFocus.h"

#include <array>

#include "economy/GameItemsDataManager.h"
#include "platform/CameraController.h"
#include "platform/GameObject.h"
#include "world/Coordinator.h"
#include "world/QueuesBundle.h"
#include "world/Scenario.h"
#include "world/Spawner.h"

namespace garrison {
namespace {

constexpr std::array<std::string_view, 3> kNextKeys{"Tab", "Right", "Down"};
constexpr std::array<std::string_view, 3> kPreviousKeys{"Shift+Tab", "Left", "Up"};

bool OneOf(std::string_view key, const std::array<std::string_view, 3>& keys) {
  for (std::string_view k : keys) {
    if (k == key) return true;
  }
  return false;
}

}  // namespace

std::vector<Clickable*> BuildingFocus::Targets() const {
  std::vector<Clickable*> targets;
  const Coordinator* coordinator = Coordinator::InstanceOrNull();
  const GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
  if (coordinator != nullptr && catalogue != nullptr) {
    for (Scenario* area : coordinator->scenarios) {
      // dataIndex, not the place in the list, decides whether an area counts as open; the order
      // stays the coordinator's.
      if (area != nullptr && area->dataIndex < catalogue->numberOfOpenedScenarios) targets.push_back(area);
    }
  }
  if (reception != nullptr) targets.push_back(reception);
  if (airport != nullptr) targets.push_back(airport);
  return targets;
}

Clickable* BuildingFocus::Focused() const {
  const std::vector<Clickable*> targets = Targets();
  // The list may have changed since the last move, so the index is checked against the current
  // one.
  if (focused_ < 0 || focused_ >= static_cast<int>(targets.size())) return nullptr;
  return targets[static_cast<std::size_t>(focused_)];
}

bool BuildingFocus::OnKeyDown(std::string_view key) {
  if (OneOf(key, kNextKeys)) {
    Move(1);
  } else if (OneOf(key, kPreviousKeys)) {
    Move(-1);
  } else if (key == "Return") {
    // With no focus yet, Return picks the first building and opens it in the same press.
    if (focused_ < 0) Move(1);
    if (Clickable* target = Focused()) target->OnClick();
  } else {
    return false;
  }
  return true;
}

// The first move lands on the first area; later ones wrap around.
void BuildingFocus::Move(int by) {
  const int count = static_cast<int>(Targets().size());
  if (count == 0) return;
  // Adding count keeps a backward step from going negative: with 5 buildings, -1 from index 0
  // gives (-1 % 5 + 5) % 5 = 4.
  focused_ = focused_ < 0 ? 0 : ((focused_ + by) % count + count) % count;
  if (CameraController* camera = CameraController::InstanceOrNull()) camera->FocusOn(Focused()->transform());
}

}  // namespace garrison
