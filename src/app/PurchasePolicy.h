#pragma once
// How a simulated player spends: the purchases on offer are the ones the
// pop-ups sell (each area's four stats, the tower's two, the gates, the
// next area), and every purchase goes through the handler its pop-up's
// button calls, so a simulated game follows the same rules as a played one.
//
//   none      never buys
//   cheapest  always the cheapest affordable purchase
//   payback   the affordable purchase that repays its price fastest, by the
//             extra hourly income it brings (value x capacity / training
//             time of each open area); purchases that add no income wait
//   hold      saves for the next area and buys nothing else

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/MoneyUnit.h"

namespace garrison {

enum class PolicyKind { None, Cheapest, Payback, Hold };

std::optional<PolicyKind> ParsePolicy(std::string_view name);

class PurchasePolicy {
 public:
  explicit PurchasePolicy(PolicyKind kind) : kind_(kind) {}

  // Buys as the policy says until it would buy nothing more; the number of
  // levels and areas bought.
  int Spend();
  // Something on offer is affordable now (whatever the policy would do).
  static bool AnythingAffordable();

 private:
  PolicyKind kind_;
};

}  // namespace garrison
