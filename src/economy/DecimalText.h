#pragma once
// Fixed-point texts for the player. The value is first written to a set
// number of significant digits (15 for a double, 7 for a float), and that
// decimal text is then rounded half away from zero. Rounding the decimal
// text rather than the binary value is what makes 12.35 give 12.4, although
// the double is just below 12.35.

#include <string>

namespace garrison {

class DecimalText {
 public:
  static constexpr int kDoubleDigits = 15;
  static constexpr int kFloatDigits = 7;

  // At most `maxDecimals` decimals, trailing zeros and a bare "." dropped, at
  // least `minIntegerDigits` integer digits, "-" only when the text is not
  // zero. Non-finite values read "NaN", "Infinity" or "-Infinity".
  static std::string Rounded(double value, int significantDigits, int maxDecimals, int minIntegerDigits);
};

}  // namespace garrison
