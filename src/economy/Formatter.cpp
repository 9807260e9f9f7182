#include "economy/Formatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "economy/DecimalText.h"
#include "economy/MoneyUnit.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace garrison {
namespace {

// Past the table the doubled letters go on ("ff" ... "zz", "aaa" ...) up to
// five letters, which covers every amount a double's mantissa can hold;
// groups beyond that (only a damaged exponent gets there) read as a power
// of ten.
constexpr int kFirstLetterGroup = 6;  // "aa"
constexpr int kMostLetters = 5;

std::string GroupSuffix(std::size_t group, const std::array<const char*, 11>& table) {
  if (group < table.size()) return table[group];
  const std::size_t n = group - kFirstLetterGroup;
  const std::size_t letters = 2 + n / 26;
  if (letters > kMostLetters) return "e" + std::to_string(3 * group);
  return std::string(letters, static_cast<char>('a' + n % 26));
}

// Time stamps: the top bit marks the text as a saved moment; the bit below
// it belongs to the same kind field and is cleared on reading.
constexpr std::uint64_t kStampMark = std::uint64_t{1} << 63;
constexpr std::uint64_t kKindBits = std::uint64_t{3} << 62;
// 9999-12-31 23:59:59.9999999, the last moment the tick count can name.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

std::string OneDecimal(double x) {
  return DecimalText::Rounded(x, DecimalText::kDoubleDigits, 1, 1);
}
std::string TwoDecimals(double x) {
  return DecimalText::Rounded(x, DecimalText::kDoubleDigits, 2, 1);
}
// The value itself is rounded: written to a float's seven digits first,
// 59.4999962 would read 59.50000 and show as 60.
std::string WholeField(float x, int digits) {
  return DecimalText::Rounded(std::round(static_cast<double>(x)), DecimalText::kDoubleDigits, 0, digits);
}

// Three significant digits of a positive amount with an exponent: the
// mantissa is rounded in scientific form first, so 9.996e5 becomes 1e6
// before engineering form shifts it.
std::string WithExponent(double value, int groups, NumberNotation notation) {
  const double magnitude = std::abs(value);
  long long exponent = static_cast<long long>(std::floor(std::log10(magnitude)));
  double mantissa = magnitude / std::pow(10.0, static_cast<double>(exponent));
  // log10 can miss by one just below or at a power of ten.
  if (mantissa >= 10.0) {
    mantissa /= 10.0;
    ++exponent;
  } else if (mantissa < 1.0) {
    mantissa *= 10.0;
    --exponent;
  }
  mantissa = std::round(mantissa * 100.0) / 100.0;
  if (mantissa >= 10.0) {
    mantissa /= 10.0;
    ++exponent;
  }
  exponent += 3LL * groups;
  int decimals = 2;
  if (notation == NumberNotation::Engineering) {
    const long long shift = ((exponent % 3) + 3) % 3;
    mantissa *= std::pow(10.0, static_cast<double>(shift));
    exponent -= shift;
    decimals -= static_cast<int>(shift);
  }
  const std::string sign = value < 0 ? "-" : "";
  return sign + DecimalText::Rounded(mantissa, DecimalText::kDoubleDigits, decimals, 1) + "e" +
         std::to_string(exponent);
}

// Below a thousand every notation writes the plain amount.
bool BelowAThousand(const MoneyUnit& amount) {
  return amount.numberOfThreeZeros <= 0 ||
         std::abs(amount.value) * std::pow(1000.0, amount.numberOfThreeZeros) < 1000.0;
}

// `what` over `per`, both amounts: the mantissas divided, the groups apart,
// so amounts far beyond a double's range still give their ratio.
double Ratio(const MoneyUnit& what, const MoneyUnit& per) {
  const double groups = static_cast<double>(what.numberOfThreeZeros) - per.numberOfThreeZeros;
  return what.value / per.value * std::pow(1000.0, groups);
}

constexpr double kMinutesPerHour = 60.0;
constexpr double kMinutesPerDay = 24.0 * kMinutesPerHour;
constexpr double kMostDays = 999.0;

}  // namespace

const std::array<const char*, 11> Formatter::moneyAttributes = {"",   "k",  "m",  "b",  "t", "q",
                                                                "aa", "bb", "cc", "dd", "ee"};

// Shortest round-trip digits, laid out like the general format: plain
// decimals unless more than max(digits, 15) digits would stand before the
// point or more than three zeros after it; then "d.dddE+XX".
std::string Formatter::DoubleToString(double target) {
  if (std::isnan(target)) return "NaN";
  if (std::isinf(target)) return target > 0 ? "Infinity" : "-Infinity";

  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, target, std::chars_format::scientific).ptr;
  const std::string_view shortest(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = shortest.find('e');
  const bool negative = shortest.front() == '-';
  std::string digits;
  for (char c : shortest.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits += c;
  }
  const int exponent = std::atoi(std::string(shortest.substr(e + 1)).c_str());
  const int count = static_cast<int>(digits.size());
  const int scale = exponent + 1;

  std::string text = negative ? "-" : "";
  if (scale > std::max(count, 15) || scale < -3) {
    text += digits.front();
    if (count > 1) {
      text += '.';
      text += digits.substr(1);
    }
    const int magnitude = std::abs(exponent);
    text += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (scale <= 0) {
    text += "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
  } else if (scale >= count) {
    text += digits + std::string(static_cast<std::size_t>(scale - count), '0');
  } else {
    text += digits.substr(0, scale) + "." + digits.substr(scale);
  }
  return text;
}

std::optional<double> Formatter::TryParseDouble(std::string_view text) {
  double value = 0.0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::general);
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

double Formatter::StringToDouble(std::string_view target) {
  if (target.empty()) return 0.0;
  if (const auto parsed = TryParseDouble(target)) return *parsed;
  Log::Error("Formatter: " + Quoted(target) + " is not a number; read as 0");
  return 0.0;
}

void Formatter::PrefSetDouble(const std::string& key, double value) {
  if (!std::isfinite(value)) {
    Log::Error("Formatter: refusing to save " + DoubleToString(value) + " under " + Quoted(key) +
               "; the key keeps its value");
    return;
  }
  PlayerPrefs::SetString(key, DoubleToString(value));
}

double Formatter::PrefGetDouble(const std::string& key, double defaultValue) {
  if (!PlayerPrefs::HasKey(key)) return defaultValue;
  const std::string text = PlayerPrefs::GetString(key, DoubleToString(defaultValue));
  if (text.empty()) return 0.0;
  if (const auto parsed = TryParseDouble(text)) return *parsed;
  Log::Error("Formatter: saved value of " + Quoted(key) + " is not a number: " + Quoted(text) + "; keeping " +
             DoubleToString(defaultValue));
  return defaultValue;
}

std::string Formatter::StringFormat(const MoneyUnit& amount) {
  return StringFormat(amount, notation);
}

std::string Formatter::StringFormat(const MoneyUnit& amount, NumberNotation as) {
  if (as != NumberNotation::Suffixes && std::isfinite(amount.value)) {
    if (amount.value == 0.0) return "0";
    if (!BelowAThousand(amount)) return WithExponent(amount.value, amount.numberOfThreeZeros, as);
  }
  const double value = amount.value;
  const int zeros = amount.numberOfThreeZeros;
  if (zeros < 2) {
    if (zeros == 1) return value >= 10 ? OneDecimal(value) + "k" : OneDecimal(value * 1000);
    return OneDecimal(value);
  }
  // A mantissa below 1 reads one group lower: 0.5 with two groups is "500k".
  const bool belowOne = value < 1;
  const std::size_t index = static_cast<std::size_t>(belowOne ? zeros - 1 : zeros);
  const std::string number = OneDecimal(belowOne ? value * 1000 : value);
  return number + GroupSuffix(index, moneyAttributes);
}

std::optional<std::string> Formatter::TimeToAfford(const MoneyUnit& price, const MoneyUnit& money,
                                                   const MoneyUnit& perMinute) {
  if (!(perMinute.value > 0.0) || MoneyUnit::CanPay(money, price)) return std::nullopt;
  // What is missing, as a share of the price, keeps the subtraction exact
  // enough at any size and never spends.
  const double minutes = Ratio(price, perMinute) * (1.0 - std::max(Ratio(money, price), 0.0));
  if (!std::isfinite(minutes) || minutes <= 0.0) return std::nullopt;
  const double whole = std::ceil(minutes);
  if (whole < kMinutesPerHour) return "in " + std::to_string(static_cast<int>(whole)) + " min";
  if (whole < kMinutesPerDay) {
    const int hours = static_cast<int>(whole / kMinutesPerHour);
    const int rest = static_cast<int>(whole - hours * kMinutesPerHour);
    return "in " + std::to_string(hours) + " h" + (rest > 0 ? " " + std::to_string(rest) + " min" : "");
  }
  const double days = std::ceil(whole / kMinutesPerDay);
  if (days > kMostDays) return "in over " + std::to_string(static_cast<int>(kMostDays)) + " d";
  return "in " + std::to_string(static_cast<int>(days)) + " d";
}

std::string Formatter::StringPriceormat(double val) {
  // An amount of money per training: past a thousand it reads as every
  // other amount does in the exponent notations.
  if (notation != NumberNotation::Suffixes && std::isfinite(val) && std::abs(val) >= 1000.0)
    return StringFormat(MoneyUnit::Init("", val));
  return TwoDecimals(val);
}

std::string Formatter::StringSecondsFormat(double val) {
  return TwoDecimals(val) + "s";
}

// The seconds field is the remainder itself, not floored: 59.5 s and more
// show as "60", as players have always seen it.
std::string Formatter::TimeFrom(float time) {
  if (time > 3600.0f) {
    const float rest = std::fmod(time, 3600.0f);
    return WholeField(std::floor(time / 3600.0f), 2) + ":" + WholeField(std::floor(rest / 60.0f), 2) + ":" +
           WholeField(std::fmod(rest, 60.0f), 2);
  }
  return WholeField(std::floor(time / 60.0f), 2) + ":" + WholeField(std::fmod(time, 60.0f), 2);
}

std::string Formatter::TimeDescriptionFrom(float time) {
  if (time > 3600.0f) {
    const std::string hours = WholeField(std::floor(time / 3600.0f), 1);
    const std::string minutes = WholeField(std::floor(std::fmod(time, 3600.0f) / 60.0f), 2);
    return hours + (time > 7200.0f ? " hours " : " hour ") + minutes + " minutes";
  }
  return WholeField(std::floor(time / 60.0f), 2) + " minutes";
}

std::string Formatter::TimeStampToString(DateTime utc) {
  const std::uint64_t bits = (static_cast<std::uint64_t>(utc.ticks) & ~kKindBits) | kStampMark;
  return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<DateTime> Formatter::TimeStampFromString(std::string_view text) {
  std::int64_t stored = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, stored);
  if (error != std::errc() || end != last) return std::nullopt;
  const std::uint64_t bits = static_cast<std::uint64_t>(stored);
  if ((bits & kStampMark) == 0) return std::nullopt;
  const auto ticks = static_cast<std::int64_t>(bits & ~kKindBits);
  if (ticks > kMaxTicks) return std::nullopt;
  return DateTime{ticks};
}

void Formatter::PrefSetTimeStamp(const std::string& key, DateTime utc) {
  PlayerPrefs::SetString(key, TimeStampToString(utc));
}

std::optional<DateTime> Formatter::PrefGetTimeStamp(const std::string& key) {
  const std::string text = PlayerPrefs::GetString(key, "");
  if (text.empty()) return std::nullopt;
  if (const auto moment = TimeStampFromString(text)) return moment;
  Log::Error("Formatter: saved time stamp " + Quoted(key) + " is unreadable: " + Quoted(text) +
             "; treated as no save");
  return std::nullopt;
}

double Formatter::SecondsSince(DateTime savedUtc, DateTime localNow) {
  const std::int64_t elapsed = localNow.ticks - Clock::ToLocal(savedUtc).ticks;
  return static_cast<double>(elapsed) / static_cast<double>(kTicksPerSecond);
}

}  // namespace garrison
