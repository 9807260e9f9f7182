/*
 * Builds option checks that follow CLI11's convention: an empty string accepts the text, and
 * anything else is the message shown to the user.
 */
#include "app/CliValidators.h"

#include <charconv>
#include <string>

namespace garrison {

CLI::Validator Within(const RunBound& bound) {
  // The bound is captured by value because the validator is called after this function has
  // returned.
  return CLI::Validator(
      [bound](std::string& text) -> std::string {
        double value = 0.0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must use up the whole text: "12x" parses as 12 but stops before the x, so it
        // is refused.
        if (ec != std::errc() || end != text.data() + text.size()) return "\"" + text + "\" is not a number";
        const std::string why = OutOfBound(bound, value);
        return why.empty() ? why : "\"" + text + "\" " + why;
      },
      "", "");
}

CLI::Validator NonEmptyPath() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        return text.empty() ? "the path is empty (leave the option out for the default)" : std::string();
      },
      "", "");
}

}  // namespace garrison
