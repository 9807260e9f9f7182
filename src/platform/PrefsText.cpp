/*
 * Turns keys and values into one-line text and back, with ParsePrefValue reading what
 * PrefValueText writes. The text does not carry its type ("1" is valid for all four), so callers
 * must keep the type beside it and pass it in again. A text that is wrong in one place is refused
 * whole, never read in part.
 */
#include "platform/PrefsText.h"

#include <charconv>
#include <cstdint>
#include <system_error>
#include <vector>

namespace garrison {
namespace {

std::optional<std::int32_t> ParseInt(std::string_view text) {
  // from_chars skips no blanks, so spaces are trimmed here; that lets "1, 2" pass as an array.
  // Tabs are not trimmed and make the parse fail.
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  std::int32_t number = 0;
  const char* end = text.data() + text.size();
  std::from_chars_result read = std::from_chars(text.data(), end, number);
  // Refuses "12x" and "1 2", where reading stops early, and 2147483648, which overflows, as well
  // as blank text.
  if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
  return number;
}

std::optional<std::vector<std::int32_t>> ParseIntArray(std::string_view text) {
  std::vector<std::int32_t> numbers;
  // An empty array is written as empty text, so it must read back as one; the loop below would
  // refuse it as a missing number.
  if (text.empty()) return numbers;
  while (true) {
    const std::size_t comma = text.find(',');
    // Without a comma, substr runs to the end and takes the last number. For "1,2," the text left
    // after the last comma is empty, so ParseInt fails and the whole array is refused.
    std::optional<std::int32_t> number = ParseInt(text.substr(0, comma));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    if (comma == std::string_view::npos) return numbers;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

std::string EscapePrefText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // The backslash needs its own escape: otherwise a text holding a backslash followed by t
      // would come back as a tab.
      case '\\':
        escaped += "\\\\";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::optional<std::string> UnescapePrefText(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      plain += text[i];
      continue;
    }
    // Steps onto the letter after the backslash, so the second backslash of a pair is not taken
    // for a new escape. A backslash at the very end has no letter and fails.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        plain += '\\';
        break;
      case 't':
        plain += '\t';
        break;
      case 'n':
        plain += '\n';
        break;
      case 'r':
        plain += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return plain;
}

std::string PrefValueText(const PrefValue& value) {
  switch (TypeOf(value)) {
    case PrefType::Int:
      return std::to_string(std::get<std::int32_t>(value));
    case PrefType::Float:
      return PrefFloatText(std::get<float>(value));
    case PrefType::String:
      return EscapePrefText(std::get<std::string>(value));
    case PrefType::IntArray: {
      std::string text;
      for (std::int32_t number : std::get<std::vector<std::int32_t>>(value)) {
        // The text is empty only before the first number, since each number adds at least one
        // digit; so 1, 2, 3 gives "1,2,3".
        if (!text.empty()) text += ',';
        text += std::to_string(number);
      }
      return text;
    }
  }
  return {};
}

std::optional<PrefType> ParsePrefType(std::string_view name) {
  for (PrefType type : {PrefType::Int, PrefType::Float, PrefType::String, PrefType::IntArray}) {
    // Compares with the names PrefTypeName writes, so both directions share one list. The match is
    // exact, including case.
    if (name == PrefTypeName(type)) return type;
  }
  return std::nullopt;
}

// Sets why only on failure; after a success it still holds whatever the caller had in it.
std::optional<PrefValue> ParsePrefValue(PrefType type, std::string_view text, std::string& why) {
  switch (type) {
    case PrefType::Int:
      if (std::optional<std::int32_t> number = ParseInt(text)) return *number;
      why = "an int is a whole number from -2147483648 to 2147483647";
      break;
    case PrefType::Float:
      if (std::optional<float> real = ParsePrefFloat(text)) return *real;
      why = "a float is a number in float range, such as 1.5, -2e+10, inf or nan";
      break;
    case PrefType::String:
      if (std::optional<std::string> plain = UnescapePrefText(text)) return *std::move(plain);
      why = kBadPrefEscape;
      break;
    case PrefType::IntArray:
      if (std::optional<std::vector<std::int32_t>> numbers = ParseIntArray(text)) return *std::move(numbers);
      why = "an intarray is comma-separated ints, such as 1,2,3";
      break;
  }
  return std::nullopt;
}

}  // namespace garrison
