#pragma once
// The nine permanent upgrades bought with gems, in the order of their saved
// levels and of their pop-up cells.

#include <cstdint>

namespace garrison {

enum class BigUpgradeType : std::int32_t {
  TrainingValue = 0,
  TrainingSpeed = 1,
  HumanoidSpeed = 2,
  BusSpeed = 3,
  ReceptionSpeed = 4,
  GraduationBonus = 5,
  InvestorBonus = 6,
  BusSeats = 7,
  BonusBox = 8,
  Count = 9,
};

}  // namespace garrison
