#pragma once
// One offered achievement: a rung of one chain, with its goal, the chain's
// progress as last refreshed, its texts and its gem reward. A slot with no
// chain left to offer is empty (type kNoType) and shows "All done".

#include <string>

namespace garrison {

class Achievement {
 public:
  static constexpr int kNoType = -1;

  int type = kNoType;  // a chain type (UpgradeType 0..7), or kNoType
  int dataIndex = 0;   // the chain: an area or a gate, 0 for single chains
  int finalValue = 0;  // the goal: the level to reach
  int currentValue = 0;
  std::string title;
  std::string subtitle;
  int gems = 0;

  bool IsEmpty() const { return type == kNoType; }
  bool IsFinished() const { return !IsEmpty() && currentValue >= finalValue; }
};

}  // namespace garrison
