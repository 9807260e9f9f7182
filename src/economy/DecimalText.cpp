#include "economy/DecimalText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace garrison {
namespace {

bool AllZeros(const std::string& digits) {
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

// Adds one unit in the last place; true when the carry runs off the front.
bool Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

}  // namespace

std::string DecimalText::Rounded(double value, int significantDigits, int maxDecimals, int minIntegerDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

  // "d.ddde+XX": the digits and the decimal exponent of the first one.
  char scientific[64];
  std::snprintf(scientific, sizeof scientific, "%.*e", significantDigits - 1, std::fabs(value));
  std::string digits;
  const char* p = scientific;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);

  // Lay the digits out around the decimal point: `point` digits before it.
  int point = exponent + 1;
  if (point < 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  if (static_cast<std::size_t>(point) > digits.size()) digits.append(point - digits.size(), '0');

  const std::size_t keep = static_cast<std::size_t>(point + maxDecimals);
  if (keep < digits.size()) {
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up && Increment(digits)) {
      digits.insert(digits.begin(), '1');
      ++point;
    }
  }

  std::string integer = digits.substr(0, point);
  std::string fraction = digits.substr(point);
  fraction.erase(fraction.find_last_not_of('0') + 1);
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  if (integer.size() < static_cast<std::size_t>(minIntegerDigits)) {
    integer.insert(0, minIntegerDigits - integer.size(), '0');
  }

  const bool negative = std::signbit(value) && !(AllZeros(integer) && fraction.empty());
  std::string text = negative ? "-" : "";
  text += integer;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

}  // namespace garrison
