#pragma once
// Money earned over the last minute of game time, which is the income rate
// a player reads as "money per minute". Earnings older than a minute drop out.

#include <deque>

#include "economy/MoneyUnit.h"

namespace garrison {

class IncomeRate {
 public:
  static constexpr double kWindowSeconds = 60.0;

  void Add(double now, const MoneyUnit& earned);
  MoneyUnit PerMinute(double now);

 private:
  struct Earning {
    double at;
    MoneyUnit amount;
  };
  std::deque<Earning> earnings_;
};

}  // namespace garrison
