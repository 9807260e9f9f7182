#pragma once
// The graduation pool: a stage with a fixed set of standing spaces.
// Graduates take the spaces in order; when one arrives to a full stage, the
// whole group is paid the graduation price and leaves, confetti plays, and
// the newcomer starts the next group on the first space. It never refuses.

#include <string>
#include <vector>

#include "world/Clickable.h"
#include "world/Playable.h"
#include "world/VisitorSpace.h"

namespace garrison {

class Character;
class Waypoint;

class VisitorsPool : public ComponentT<VisitorsPool, Clickable>, public Playable {
 public:
  static constexpr const char* kConfettiesName = "Confetties";

  GameObject* spacesHolder = nullptr;  // each active child is a space
  std::vector<VisitorSpace> spaces;    // built at start, in child order
  Waypoint* entryPoint = nullptr;      // where a graduate walks to first

  template <class V>
  void Fields(V& v) {
    Clickable::Fields(v);
    v("spacesHolder", spacesHolder);
    v("entryPoint", entryPoint);
  }

  void Start() override;

  Waypoint* GetEntryWaypoint() override { return entryPoint; }
  // Freed spaces count too: a graduate is named until its space is taken again.
  bool Contains(Character& newCharacter) override;
  bool TryToAddCharacter(Character& newCharacter) override;
  std::string ToString() const override { return gameObject()->name + " (VisitorsPool)"; }
  // Debug log only.
  void ChangedState(int spaceIndex);
  void OnClick() override {}

 private:
  void Graduate();
  void PlayConfetties();
  static void Take(VisitorSpace& space, Character& newCharacter);
};

}  // namespace garrison
