#pragma once
// An amount of in-game money: value x 1000^numberOfThreeZeros. Prices grow
// far past the range of a 64-bit integer, so the amount is a mantissa and a
// count of groups of three zeros, shown with a short suffix ("12.3k", "7ee").
//
// Normalisation only ever moves up (a mantissa of 1000 or more becomes one
// more group), so a mantissa below 1 with groups left over is a legal state:
// spending and multiplying by a factor below 1 leave it behind.
//
// Every operation gives its result the key stem of its left operand, so a
// wallet or a price replaced by a sum or product still saves under its keys.

#include <compare>
#include <string>

#include "economy/SerializableItem.h"

namespace garrison {

class MoneyUnit : public SerializableItem {
 public:
  MoneyUnit() = default;

  // Key stem uniqueId + "_baseValue", `defaultValue` groups-free, normalised.
  static MoneyUnit Init(const std::string& uniqueId, double defaultValue);
  // Key stem "a", `defaultValue` x 1000^numberOfZeros, normalised.
  static MoneyUnit Init(double defaultValue, int numberOfZeros);

  // "value:<mantissa>; numberOfZeros: <groups>"
  std::string ToString() const override;
  // Keys: _uniqueId + "val" (stored double), _uniqueId + "zzo" (int).
  // Loading keeps the current amount for a missing or unreadable key and
  // does not normalise.
  void Load() override;
  void Save() override;

  // Compares the amounts themselves, not the representation: 1 with one group
  // equals 1000 with none, and 0.5 with one group (500) is less than 999.
  static std::weak_ordering Compare(const MoneyUnit& a, const MoneyUnit& b);
  // Whether `wallet - price` goes through: exactly when the wallet compares
  // at least equal, as both read the amounts the same way.
  static bool CanPay(const MoneyUnit& wallet, const MoneyUnit& price);

  double value = 0.0;
  int numberOfThreeZeros = 0;

 protected:
  std::string ClassName() const override { return "MoneyUnit"; }
};

MoneyUnit operator+(const MoneyUnit& a, const MoneyUnit& b);
// Spending: refuses, with "can't spent more money than already has", to take
// more than `a` holds (exactly when !CanPay(a, b)), and then returns `a`
// unchanged. A result is never negative.
MoneyUnit operator-(const MoneyUnit& a, const MoneyUnit& b);
MoneyUnit operator*(const MoneyUnit& a, double multiplier);

inline std::weak_ordering operator<=>(const MoneyUnit& a, const MoneyUnit& b) {
  return MoneyUnit::Compare(a, b);
}
inline bool operator==(const MoneyUnit& a, const MoneyUnit& b) {
  return MoneyUnit::Compare(a, b) == 0;
}

}  // namespace garrison
