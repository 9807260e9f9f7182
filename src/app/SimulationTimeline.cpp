/*
 * Turns the recorded timeline into JSON and supplies the clock text and the logarithm that the
 * printed summary and the HTML page share. ToJson builds its rows and amounts through the local
 * helpers, so an amount has the same two forms throughout: a text to read and a log10 to compare.
 */
#include "app/SimulationTimeline.h"

#include <cmath>
#include <cstdio>

#include "economy/Formatter.h"

namespace garrison {
namespace {

nlohmann::json Money(const MoneyUnit& money) {
  return {{"text", Formatter::StringFormat(money)}, {"log10", Log10(money)}};
}

nlohmann::json Rows(const std::vector<SimulationTimeline::Sample>& samples) {
  nlohmann::json rows = nlohmann::json::array();
  for (const SimulationTimeline::Sample& s : samples) {
    rows.push_back({{"seconds", s.seconds},
                    {"money", Money(s.money)},
                    {"income", Money(s.income)},
                    {"gems", s.gems},
                    {"bought", s.bought},
                    {"areas", s.areas}});
  }
  return rows;
}

}  // namespace

// Drops the fraction and lets the hours run past a day: 3723.9 gives "1:02:03" and 90000 gives
// "25:00:00".
std::string ClockText(double seconds) {
  const long long whole = static_cast<long long>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

double Log10(const MoneyUnit& money) {
  return money.value > 0.0 ? std::log10(money.value) + 3.0 * money.numberOfThreeZeros : -1.0;
}

nlohmann::json SimulationTimeline::ToJson() const {
  nlohmann::json openingsJson = nlohmann::json::array();
  for (const Opening& o : openings)
    openingsJson.push_back({{"area", o.area}, {"seconds", o.seconds}});
  nlohmann::json zones = nlohmann::json::array();
  for (const DeadZone& z : deadZones)
    zones.push_back({{"start", z.start}, {"seconds", z.seconds}});
  // Without samples, "end" is a row of defaults and moneyWithinPay is true, so the keys are the
  // same for every timeline.
  return {{"policy", policy},
          {"hours", hours},
          {"seed", seed},
          {"hourly", Rows(hourly)},
          {"openings", openingsJson},
          {"deadZones", zones},
          {"longestDeadZone", {{"start", longest.start}, {"seconds", longest.seconds}}},
          {"moneyFell", moneyFell},
          {"trained", trained},
          {"graduated", graduated},
          {"stuckSoldiers", stuckSoldiers},
          {"end", Rows({samples.empty() ? Sample{} : samples.back()})[0]},
          {"paidAtMost", Money(paidAtMost)},
          // Sums in another order differ in their last bits.
          {"moneyWithinPay", samples.empty() || Log10(samples.back().money) <= Log10(paidAtMost) + 1e-9}};
}

}  // namespace garrison
