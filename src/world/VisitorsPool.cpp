/*
 * Stands graduates on a fixed list of spaces and pays them as a group when one more arrives than
 * fits. Start builds the list from the active children of spacesHolder; TryToAddCharacter then
 * fills the first free space, or with none free runs Graduate, the confetti and Take in that
 * order. Graduate frees the spaces but leaves the names in them, so Contains still finds a
 * graduate until Take overwrites its space.
 */
#include "world/VisitorsPool.h"

#include <algorithm>

#include "economy/GameItemsDataManager.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "world/Character.h"
#include "world/TripStatistics.h"
#include "world/VeteranGoal.h"
#include "world/Waypoint.h"

namespace garrison {

void VisitorsPool::Start() {
  spaces.clear();
  if (spacesHolder != nullptr) {
    for (Transform* child : spacesHolder->transform()->children()) {
      GameObject* object = child->gameObject();
      // Inactive children are passed over silently, while an active one without a Waypoint is
      // logged; neither gets an entry, so the list has no gaps.
      if (!object->activeInHierarchy()) continue;
      auto* waypoint = object->GetComponent<Waypoint>();
      if (waypoint == nullptr) {
        Log::Error("Graduation pool \"" + gameObject()->name + "\": space \"" + object->name +
                   "\" has no Waypoint and is left out");
        continue;
      }
      if (Transform* marker = child->GetChild(0)) marker->gameObject()->SetActive(false);
      spaces.push_back(VisitorSpace{nullptr, true, object, waypoint});
    }
  }
  if (spaces.empty())
    Log::Error("Graduation pool \"" + gameObject()->name + "\" has no spaces; it takes nobody");
}

bool VisitorsPool::Contains(Character& newCharacter) {
  return std::any_of(spaces.begin(), spaces.end(),
                     [&](const VisitorSpace& space) { return space.character == &newCharacter; });
}

bool VisitorsPool::TryToAddCharacter(Character& newCharacter) {
  if (spaces.empty()) return false;
  const auto vacant =
      std::find_if(spaces.begin(), spaces.end(), [](const VisitorSpace& s) { return s.isFree; });
  if (vacant != spaces.end()) {
    Take(*vacant, newCharacter);
    newCharacter.TransitionToState(newCharacter.WalkingState);
    return true;
  }
  // Graduate relies on a full stage: it dereferences the character of each space, and here none is
  // free. It must run before Take, which would otherwise overwrite the first graduate before
  // payment. With five spaces, the sixth arrival pays five and stands on the first.
  Graduate();
  PlayConfetties();
  Take(spaces.front(), newCharacter);
  return true;
}

void VisitorsPool::Take(VisitorSpace& space, Character& newCharacter) {
  space.isFree = false;
  space.character = &newCharacter;
  newCharacter.SetWaypoint(space.waypoint);
}

// The price is worked out afresh for each graduate.
void VisitorsPool::Graduate() {
  GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
  for (VisitorSpace& space : spaces) {
    Character& graduate = *space.character;
    graduate.TransitionToState(graduate.FinishedScenarioState);
    space.isFree = true;
    // Without a catalogue the graduate still leaves and is counted, only unpaid.
    if (catalogue != nullptr) graduate.MadeMoney(catalogue->GetGraduationPrice());
    if (VeteranGoal* goal = VeteranGoal::InstanceOrNull()) goal->ProducedVeteran();
    ++TripStatistics::Counts().graduated;
  }
}

void VisitorsPool::PlayConfetties() {
  Transform* confetties = transform()->Find(kConfettiesName);
  // A pool without a child of that name graduates its group without confetti.
  if (confetties == nullptr) return;
  for (Transform* child : confetties->children()) {
    for (ParticleSystem* particles : child->gameObject()->GetComponents<ParticleSystem>())
      particles->Play();
  }
}

void VisitorsPool::ChangedState(int spaceIndex) {
  if (spaceIndex < 0 || spaceIndex >= static_cast<int>(spaces.size())) return;
  Log::Debug(spaces[static_cast<std::size_t>(spaceIndex)].isFree ? "Free shit taken"
                                                                 : "changed state already busy");
}

}  // namespace garrison
