#pragma once
// The cheapest chain of one type, as a candidate for an achievement slot.

#include "economy/MoneyUnit.h"

namespace garrison {

class MinimumAchievement {
 public:
  int index = 0;  // the chain
  int type = 0;
  MoneyUnit cost;
  // False when every chain of the type within reach is complete: the type
  // has no rung to offer and is left out of the choice.
  bool available = true;
};

}  // namespace garrison
