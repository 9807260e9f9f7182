#include "ui/PurchaseGain.h"

#include <cmath>

#include "economy/Formatter.h"
#include "economy/MoneyUnit.h"
#include "economy/UpgradableDouble.h"
#include "economy/UpgradableInt.h"

namespace garrison {
namespace {

template <class Stat>
Stat Raised(Stat copy, int levels) {
  copy.level += levels;
  copy.RecalculatePrice();
  return copy;
}

// U+2212, the minus sign, which the heads-up font carries.
constexpr const char* kMinus = "\xE2\x88\x92";

// A gain in money reads as every other amount past a thousand, never as a
// run of raw digits; below it, with the decimals a small gain needs.
std::string MoneyGain(double gain) {
  if (std::isfinite(gain) && std::abs(gain) >= 1000.0)
    return Formatter::StringFormat(MoneyUnit::Init(gain, 0));
  return Formatter::StringPriceormat(gain);
}

}  // namespace

std::string PurchaseGain::Value(const UpgradableDouble& stat, int levels, std::string_view per) {
  if (levels <= 0) return "";
  const double gain = Raised(stat, levels).GetValue() - stat.GetValue();
  return "+" + MoneyGain(gain) + " " + std::string(per);
}

std::string PurchaseGain::Time(const UpgradableDouble& stat, int levels, std::string_view per) {
  if (levels <= 0) return "";
  const double saved = stat.GetValue() - Raised(stat, levels).GetValue();
  return kMinus + Formatter::StringPriceormat(saved) + " s " + std::string(per);
}

std::string PurchaseGain::Count(const UpgradableInt& stat, int levels, std::string_view one,
                                std::string_view many) {
  if (levels <= 0) return "";
  const int gain = Raised(stat, levels).GetLevel() - stat.GetLevel();
  return "+" + std::to_string(gain) + " " + std::string(gain == 1 ? one : many);
}

}  // namespace garrison
