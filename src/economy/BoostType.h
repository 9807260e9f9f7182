#pragma once
// The six short boosts offered during play, in the order of their texts and
// reset timers.

#include <cstdint>

namespace garrison {

enum class BoostType : std::int32_t {
  OfflineEarnings = 0,
  BoxMoney = 1,
  InstaEntry = 2,
  AdditionalCharacters = 3,
  TrainingDouble = 4,
  Investor = 5,
  Count = 6,
};

}  // namespace garrison
