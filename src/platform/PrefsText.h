#pragma once
// The one-line text forms of saved keys and values, shared by the save
// inspector and the save export: ints in decimal, floats in round-trip
// form, int arrays as 1,2,3, and keys and texts with a tab, newline,
// carriage return and backslash written as \t \n \r \\ so an entry stays on
// one line.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Prefs.h"

namespace garrison {

inline constexpr const char* kBadPrefEscape = "a backslash must start \\t, \\n, \\r or \\\\";

std::string EscapePrefText(std::string_view text);
// Nothing when a backslash starts no known escape.
std::optional<std::string> UnescapePrefText(std::string_view text);

std::string PrefValueText(const PrefValue& value);
// "int", "float", "string" or "intarray".
std::optional<PrefType> ParsePrefType(std::string_view name);
// The value a text names for a type, or nothing with the reason in why.
std::optional<PrefValue> ParsePrefValue(PrefType type, std::string_view text, std::string& why);

}  // namespace garrison
