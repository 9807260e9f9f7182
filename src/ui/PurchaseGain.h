#pragma once
// What the levels a buy button shows would add, so a price can be weighed
// against its gain: "+0.25 per training", "−0.5 s per training",
// "+1 soldier". Worked out on a copy of the stat; nothing changes.

#include <string>
#include <string_view>

namespace garrison {

class UpgradableDouble;
class UpgradableInt;

class PurchaseGain {
 public:
  // The rise of a value `levels` up: "+0.25 per training".
  static std::string Value(const UpgradableDouble& stat, int levels, std::string_view per);
  // The fall of a duration `levels` up: "−0.5 s per training".
  static std::string Time(const UpgradableDouble& stat, int levels, std::string_view per);
  // The rise of a count `levels` up: "+1 soldier", "+10 soldiers".
  static std::string Count(const UpgradableInt& stat, int levels, std::string_view one,
                           std::string_view many);
};

}  // namespace garrison
