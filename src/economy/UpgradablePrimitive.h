#pragma once
// Something the player buys level by level: an area's value per training,
// its training time, capacity and queue, the airplane interval and seats, a
// check-in gate, the opening of an area. The level sets the value and the
// price of the next level; UpgradableInt and UpgradableDouble hold the value.
//
// Buying a level (the pop-ups do it): money >= GetPrice(), spend it, add 1
// to `level`, RecalculatePrice(). The pop-ups stop at `maxLevel`.

#include <limits>
#include <string>

#include "economy/MoneyUnit.h"
#include "economy/SerializableItem.h"
#include "economy/UpgradeType.h"

namespace garrison {

class UpgradablePrimitive : public SerializableItem {
 public:
  MoneyUnit basePrice;  // starting price; saved under its own key stem
  double priceIncrement = 1.0;
  int level = 1;  // 0: a check-in gate not yet opened
  int maxLevel = std::numeric_limits<int>::max();
  UpgradeType type = UpgradeType::TrainingNone;
  std::string queueName;  // the area a command-centre entry opens
  // Lowest level a save may hold: 0 where the stat starts closed (a gate),
  // 1 everywhere else.
  int minLevel = 1;

  // The level the game plays with: airplane seats add the seats big upgrade.
  int GetLevel() const;

  virtual const MoneyUnit& GetPrice() const = 0;
  // Price of the next level (and, for the curve kinds, the value) from `level`.
  virtual void RecalculatePrice() = 0;

  // The highest level the price curve sells: past it a level would cost
  // nothing. It bounds `maxLevel` and every saved level.
  virtual int HighestLevel() const;
  // `maxLevel` lowered to HighestLevel(), so the pop-ups show the top level
  // as reached instead of selling free levels past the price table.
  void LimitMaxLevelToPrices();

 protected:
  UpgradablePrimitive() = default;
  UpgradablePrimitive(const UpgradablePrimitive&) = default;
  UpgradablePrimitive& operator=(const UpgradablePrimitive&) = default;

  // The table price of `level` times priceIncrement. At the top of the
  // table nothing is for sale: the price is 0, without the error a lookup
  // past the table logs.
  MoneyUnit TablePrice() const;

  // Saved values are untrusted. Each reader keeps an in-range value exactly
  // as stored; anything else logs one error and gives the nearest sound
  // value (a level) or the value held before loading (a factor, a price).
  int LoadLevel(const std::string& key) const;
  // A price factor must be a positive number.
  double LoadFactor(const std::string& key, double current) const;
  // A price must not be negative, nor have a negative exponent.
  void LoadBasePrice();
};

}  // namespace garrison
