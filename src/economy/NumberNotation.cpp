/*
 * Turns the chosen number notation into its stored name and its label, and steps through the
 * choices. The enumeration's value is the index into both tables, so their order must match it.
 */
#include "economy/NumberNotation.h"

#include <cstddef>
#include <string>

#include "economy/SavedValue.h"
#include "platform/Prefs.h"

namespace garrison {

std::optional<NumberNotation> NumberNotationSetting::FromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<NumberNotation>(i);
  }
  return std::nullopt;
}

std::string_view NumberNotationSetting::Name(NumberNotation notation) {
  return kNames[static_cast<std::size_t>(notation)];
}

std::string_view NumberNotationSetting::Label(NumberNotation notation) {
  return kLabels[static_cast<std::size_t>(notation)];
}

NumberNotation NumberNotationSetting::Next(NumberNotation notation) {
  // The remainder wraps the last choice to the first: Engineering is 2, and (2 + 1) % 3 gives 0,
  // Suffixes.
  return static_cast<NumberNotation>((static_cast<std::size_t>(notation) + 1) % kNames.size());
}

NumberNotation NumberNotationSetting::Load() {
  const std::string fallback(Name(NumberNotation::Suffixes));
  const std::string stored = SavedValue::GetString(kKey, fallback);
  if (const auto notation = FromName(stored)) return *notation;
  // Only the first 32 characters of an unknown text are quoted, which keeps the error short.
  SavedValue::MendString(kKey, "\"" + stored.substr(0, 32) + "\" is not a number notation", fallback);
  return NumberNotation::Suffixes;
}

void NumberNotationSetting::Save(NumberNotation notation) {
  PlayerPrefs::SetString(kKey, std::string(Name(notation)));
}

}  // namespace garrison
