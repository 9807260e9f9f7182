/*
 * Routes the static PlayerPrefs calls to the installed store, or to a built-in one in memory, and
 * converts floats to text and back. Getters share GetAs, while setters wrap the value in a
 * PrefValue, whose alternative records the type. The store is looked up on each call, so Use takes
 * effect at once, but it moves no values from one store to the other.
 */
#include "platform/Prefs.h"

#include <charconv>
#include <system_error>
#include <type_traits>

#include "platform/MemoryPrefsStore.h"

namespace garrison {
namespace {

// Not owned: whoever calls Use keeps the store alive until another one, or nullptr, is installed.
PrefsStore* installedStore = nullptr;

// Keeps its values while another store is installed; they are visible again after Use(nullptr).
MemoryPrefsStore& BuiltInStore() {
  static MemoryPrefsStore store;
  return store;
}

// A stored value of another type than the one asked for reads as the
// caller's default, exactly like a missing key.
template <typename T>
T GetAs(const std::string& key, const T& defaultValue) {
  std::optional<PrefValue> value = PlayerPrefs::Store().Get(key);
  if (value) {
    // No conversion between types: a key holding the int 3 gives a float getter its default, not
    // 3.0.
    if (const T* held = std::get_if<T>(&*value)) return *held;
  }
  return defaultValue;
}

}  // namespace

// The enumeration names the variant's alternatives in their order.
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<int>(PrefType::Int), PrefValue>, std::int32_t>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<int>(PrefType::Float), PrefValue>, float>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<int>(PrefType::String), PrefValue>, std::string>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(PrefType::IntArray), PrefValue>,
                             std::vector<std::int32_t>>);

PrefType TypeOf(const PrefValue& value) {
  // The cast holds only while PrefType and the variant list the types in the same order, which the
  // assertions above check at compile time.
  return static_cast<PrefType>(value.index());
}

const char* PrefTypeName(PrefType type) {
  switch (type) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
    case PrefType::IntArray:
      return "intarray";
  }
  return "unknown";
}

std::string PrefFloatText(float value) {
  char buffer[32];
  std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end comes from written.ptr. The longest
  // shortest-form float, such as -1.17549435e-38, takes 15 characters, well within the buffer.
  return std::string(buffer, written.ptr);
}

std::optional<float> ParsePrefFloat(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  std::from_chars_result read = std::from_chars(text.data(), end, value);
  // Both tests are needed: "1e50" sets an error code, while "1.5x" reads 1.5 and stops before the
  // end. Empty text, a leading space and a leading plus are refused too.
  if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
  return value;
}

void PlayerPrefs::Use(PrefsStore* store) {
  installedStore = store;
}

PrefsStore& PlayerPrefs::Store() {
  return installedStore ? *installedStore : BuiltInStore();
}

std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
  return GetAs(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
  Store().Set(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return GetAs(key, defaultValue);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  Store().Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return GetAs(key, defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Store().Set(key, value);
}

std::vector<std::int32_t> PlayerPrefs::GetIntArray(const std::string& key,
                                                   const std::vector<std::int32_t>& defaultValue) {
  return GetAs(key, defaultValue);
}

void PlayerPrefs::SetIntArray(const std::string& key, const std::vector<std::int32_t>& value) {
  Store().Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  return Store().HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store().DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  Store().DeleteAll();
}

void PlayerPrefs::Save() {
  // Flush rather than Commit, because a store's Commit may return before its write is done.
  Store().Flush();
}

}  // namespace garrison
