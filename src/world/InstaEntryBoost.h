#pragma once
// What the reception and the arrivals ask of the boosts controller: whether
// the free pass runs, and its offer when a line or an airplane is crowded.
// The boosts controller implements it and registers itself when it wakes
// (RegisterInstance); the first one stays, and a scene teardown forgets it.

#include "platform/SceneSingleton.h"

namespace garrison {

class InstaEntryBoost : public SceneSingleton<InstaEntryBoost> {
 public:
  static constexpr const char* kClassName = "BoostsController";

  virtual ~InstaEntryBoost() = default;

  virtual void ProposeInstaEtnry() = 0;
  virtual bool IsInstaEntry() const = 0;
  virtual bool IsInstaEntrySafe() const = 0;
};

}  // namespace garrison
