#pragma once
// The kind of an upgradable stat; it picks the stat's value and price curves.

#include <cstdint>

namespace garrison {

enum class UpgradeType : std::int32_t {
  TrainingNone = 0,
  TrainingValue = 1,
  TrainingSpeed = 2,
  TrainingCapacity = 3,
  TrainingQueue = 4,
  ReceptionSpeed = 5,
  BusFrequency = 6,
  BusCapacity = 7,
  Count = 8,
};

}  // namespace garrison
