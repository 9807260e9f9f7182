#pragma once
// Saved values are untrusted, and a bad one must never be replaced in
// silence: each mend is one error naming the key, the damaged value and the
// value used, and the value used is saved back so the store holds it too.

#include <cstdint>
#include <string>

#include "platform/Prefs.h"

namespace garrison {

class SavedValue {
 public:
  // A short, flat quote of a stored value: `int 7`, `text "abc"`,
  // `float 1.5`, `int array of 3`. Long texts are cut.
  static std::string Describe(const PrefValue& value);

  // The int saved under key, or fallback when there is none. A value of
  // another type is mended to fallback.
  static std::int32_t GetInt(const std::string& key, std::int32_t fallback);

  // The text saved under key, or fallback when there is none. A value of
  // another type is mended to fallback.
  static std::string GetString(const std::string& key, const std::string& fallback);

  // Logs "<key>: <problem>; using <sound>" and saves sound under key.
  static void MendInt(const std::string& key, const std::string& problem, std::int32_t sound);
  // The same for a stored text.
  static void MendString(const std::string& key, const std::string& problem, const std::string& sound);
  // The same for a stored double (saved in its text form).
  static void MendDouble(const std::string& key, const std::string& problem, double sound);
};

}  // namespace garrison
