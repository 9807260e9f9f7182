#pragma once
// The game's text conversions: how a 64-bit float and a moment are kept in
// the preference store (which holds only ints, floats and texts), and how
// money, prices, durations and countdowns are written for the player.
// Never a thousands separator; always "." for decimals.
//
//   stored doubles   DoubleToString / StringToDouble / PrefSetDouble / PrefGetDouble
//   player texts     StringFormat (money, in the chosen notation), StringPriceormat,
//                    StringSecondsFormat, TimeFrom (countdown), TimeDescriptionFrom
//                    (worded), TimeToAfford (a grey button's wait)
//   time stamps      TimeStampToString / TimeStampFromString / PrefGetTimeStamp,
//                    SecondsSince

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "economy/NumberNotation.h"
#include "platform/Clock.h"

namespace garrison {

class MoneyUnit;

class Formatter {
 public:
  // Suffix per group of three zeros; beyond the table the doubled letters
  // go on: "ff", "gg", ... "zz", "aaa", ...
  static const std::array<const char*, 11> moneyAttributes;

  // Shortest text that reads back as the very same double: "50", "0.1",
  // "1E+20", "1E-05", "-0".
  static std::string DoubleToString(double target);
  // 0 for an empty text; a text that is not a finite number is logged and
  // read as 0.
  static double StringToDouble(std::string_view target);
  // The finite double a whole text names, or nothing.
  static std::optional<double> TryParseDouble(std::string_view text);

  // A non-finite value is refused (logged), keeping what the key held.
  static void PrefSetDouble(const std::string& key, double value);
  // The default for a missing key, 0 for an empty text; a text that is not a
  // finite number is logged with its key and gives the default.
  static double PrefGetDouble(const std::string& key, double defaultValue);
  static double GetDouble(const std::string& key) { return PrefGetDouble(key, 0.0); }

  // How every money text is written; the settings set it from the store.
  static inline NumberNotation notation = NumberNotation::Suffixes;

  // The money display text in `notation`: "1500", "12.3k", "500m", "7ee";
  // "1.5e3", "1.23e15"; "1.5e3", "123e12".
  static std::string StringFormat(const MoneyUnit& amount);
  static std::string StringFormat(const MoneyUnit& amount, NumberNotation as);
  // How long an income of `perMinute` takes to add what `money` lacks of
  // `price`: "in 3 min", "in 2 h 10 min", "in 3 d"; nothing without an
  // income or when the price is paid already.
  static std::optional<std::string> TimeToAfford(const MoneyUnit& price, const MoneyUnit& money,
                                                 const MoneyUnit& perMinute);
  // At most two decimals, halves away from zero: "50", "50.25", "50.13";
  // from 1000 up in the exponent notations, as StringFormat writes it.
  static std::string StringPriceormat(double val);
  // As StringPriceormat followed by "s": "59.2s".
  static std::string StringSecondsFormat(double val);
  // Countdown of `time` seconds: "mm:ss", or "hh:mm:ss" above an hour.
  static std::string TimeFrom(float time);
  // "20 minutes", "1 hour 10 minutes", "2 hours 00 minutes".
  static std::string TimeDescriptionFrom(float time);

  // A saved moment: the decimal text of the UTC ticks with the top bit set.
  static std::string TimeStampToString(DateTime utc);
  // The UTC moment of a saved text, or nothing when the text is not one.
  static std::optional<DateTime> TimeStampFromString(std::string_view text);
  static void PrefSetTimeStamp(const std::string& key, DateTime utc);
  // Nothing for a missing or empty key (no save yet); an unreadable text is
  // logged with its key and also gives nothing.
  static std::optional<DateTime> PrefGetTimeStamp(const std::string& key);
  // Seconds from a saved UTC moment to `localNow`, both taken as local times
  // (the saved one converted with the zone offset at that moment). Negative
  // when the clock was set back.
  static double SecondsSince(DateTime savedUtc, DateTime localNow);
};

}  // namespace garrison
