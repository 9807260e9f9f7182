/*
 * Tests a number against a bound and words the refusal, printing both limits in the shortest form
 * that reads back as the same double.
 */
#include "app/RunBounds.h"

#include <charconv>
#include <cmath>

namespace garrison {
namespace {

std::string Number(double value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace

std::string OutOfBound(const RunBound& bound, double value) {
  // NaN and infinity fail first. With aboveMin, as for --hours, 0 gives "above 0 up to 87660".
  const bool within =
      std::isfinite(value) && (bound.aboveMin ? value > bound.min : value >= bound.min) && value <= bound.max;
  if (within) return {};
  return std::string("must be a finite number ") + (bound.aboveMin ? "above " : "from ") + Number(bound.min) +
         (bound.aboveMin ? " up to " : " to ") + Number(bound.max);
}

}  // namespace garrison
