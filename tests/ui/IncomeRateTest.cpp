/*
 * Checks that the income per minute is the sum of what was earned in the sixty seconds before the
 * reading, using a table of timed earnings and the formatted text expected for each.
 */
#include "ui/IncomeRate.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "economy/Formatter.h"

namespace garrison {
namespace {

struct RateCase {
  std::string name;
  std::vector<std::pair<double, double>> earnings;  // (game second, amount)
  double readAt;
  std::string shown;
};

// An earning exactly a minute old no longer counts: read at 60, the 500 from second 0 is dropped
// and 40 remains.
TEST(IncomeRateTest, SumsTheEarningsOfTheLastMinuteOnly) {
  const std::vector<RateCase> cases = {
      {"nothing earned", {}, 10.0, "0"},
      {"one earning", {{5.0, 120.0}}, 10.0, "120"},
      {"a steady trickle", {{0.0, 10.0}, {20.0, 10.0}, {40.0, 10.0}}, 50.0, "30"},
      {"an earning a minute old drops out", {{0.0, 500.0}, {30.0, 40.0}}, 60.0, "40"},
      {"all old earnings drop out", {{0.0, 500.0}, {1.0, 40.0}}, 200.0, "0"},
      {"groups of zeros add up", {{1.0, 999.0}, {2.0, 1.0}, {3.0, 2500.0}}, 4.0, "3500"},
  };
  for (const RateCase& c : cases) {
    IncomeRate rate;
    for (const auto& [at, amount] : c.earnings)
      rate.Add(at, MoneyUnit::Init(amount, 0));
    EXPECT_EQ(Formatter::StringFormat(rate.PerMinute(c.readAt)), c.shown) << c.name;
  }
}

}  // namespace
}  // namespace garrison
