/*
 * Reads typed values from the preferences and repairs those of the wrong type. The getters return
 * a sound value as it is; for a wrong type they describe it and hand it to the matching Mend
 * method, which logs the problem and stores the replacement.
 */
#include "economy/SavedValue.h"

#include "economy/Formatter.h"
#include "platform/Log.h"

namespace garrison {
namespace {

constexpr std::size_t kShownCharacters = 32;

}  // namespace

std::string SavedValue::Describe(const PrefValue& value) {
  switch (TypeOf(value)) {
    case PrefType::Int:
      return "int " + std::to_string(std::get<std::int32_t>(value));
    case PrefType::Float:
      return "float " + PrefFloatText(std::get<float>(value));
    case PrefType::String: {
      const std::string& text = std::get<std::string>(value);
      std::string quoted = "text \"" + text.substr(0, kShownCharacters);
      // Control characters, such as line breaks, become spaces so the quote stays on one line. The
      // cast matters where char is signed: bytes from 0x80 up would be negative and be blanked
      // too.
      for (char& c : quoted) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
      }
      // The original length decides: 32 characters are quoted whole, 33 are cut and end in dots.
      return quoted + (text.size() > kShownCharacters ? "...\"" : "\"");
    }
    case PrefType::IntArray:
      return "int array of " + std::to_string(std::get<std::vector<std::int32_t>>(value).size());
  }
  return "unknown value";
}

std::int32_t SavedValue::GetInt(const std::string& key, std::int32_t fallback) {
  const std::optional<PrefValue> stored = PlayerPrefs::Store().Get(key);
  // A missing key yields the fallback without being written, so the wallet can still tell a first
  // start by its missing gems key.
  if (!stored) return fallback;
  if (const auto* number = std::get_if<std::int32_t>(&*stored)) return *number;
  MendInt(key, "saved " + Describe(*stored) + " is not an int", fallback);
  return fallback;
}

std::string SavedValue::GetString(const std::string& key, const std::string& fallback) {
  const std::optional<PrefValue> stored = PlayerPrefs::Store().Get(key);
  if (!stored) return fallback;
  if (const auto* text = std::get_if<std::string>(&*stored)) return *text;
  MendString(key, "saved " + Describe(*stored) + " is not a text", fallback);
  return fallback;
}

void SavedValue::MendString(const std::string& key, const std::string& problem, const std::string& sound) {
  Log::Error(key + ": " + problem + "; using \"" + sound + "\"");
  PlayerPrefs::SetString(key, sound);
}

void SavedValue::MendInt(const std::string& key, const std::string& problem, std::int32_t sound) {
  Log::Error(key + ": " + problem + "; using " + std::to_string(sound));
  PlayerPrefs::SetInt(key, sound);
}

void SavedValue::MendDouble(const std::string& key, const std::string& problem, double sound) {
  Log::Error(key + ": " + problem + "; using " + Formatter::DoubleToString(sound));
  Formatter::PrefSetDouble(key, sound);
}

}  // namespace garrison
