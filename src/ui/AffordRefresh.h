#pragma once
// The grey buy buttons' times to afford follow the income, which moves with
// every payout; they are redrawn once a second so they stay readable and
// cost nothing per frame.

#include <span>

namespace garrison {

class UpgradeRow;

class AffordRefresh {
 public:
  static constexpr double kPeriod = 1.0;  // unscaled seconds between redraws

  // True when a period has passed since the last true: time to Draw.
  bool Due(double now);
  // The rows' times to afford from the heads-up display's income rate.
  static void Draw(std::span<UpgradeRow* const> rows);

 private:
  double last_ = -1.0e9;  // unscaled seconds
};

}  // namespace garrison
