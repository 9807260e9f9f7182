#pragma once
// The preference store: the game's only saved state. Values are ints,
// single-precision floats, texts and int arrays, each under a text key.
//
// PrefsStore is the backend interface (SQLite on disk, memory in tests);
// PlayerPrefs is the static facade the rules call, as an engine offers it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace garrison {

enum class PrefType { Int, Float, String, IntArray };

using PrefValue = std::variant<std::int32_t, float, std::string, std::vector<std::int32_t>>;

PrefType TypeOf(const PrefValue& value);
const char* PrefTypeName(PrefType type);  // "int", "float", "string", "intarray"

// The shortest text that reads back as the very same float ("0.1", "1e+20",
// "-0", "inf", "nan"); the save file and the save inspector both use it.
std::string PrefFloatText(float value);
// The float a whole text names, or nothing when any of it is not a float or
// the value is out of float range.
std::optional<float> ParsePrefFloat(std::string_view text);

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
  virtual void Set(const std::string& key, PrefValue value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every key with its value, in key order (for the save inspector).
  virtual std::vector<std::pair<std::string, PrefValue>> All() const = 0;

  // Writes every change made since the last commit in one transaction.
  // Called at the end of each frame. A store may finish the write after it
  // returns, but never out of order.
  virtual void Commit() = 0;
  // Commit, and return once every commit so far is written or has failed
  // (pause).
  virtual void Flush() { Commit(); }
  // Flush, then make the file self-contained (quit).
  virtual void Close() { Flush(); }

  // Flushes, then keeps a copy of the save in the backups beside it and
  // applies their rotation. The copy's path, or nothing with the reason in
  // why; a store that is not kept on disk keeps no copies and leaves why
  // empty.
  virtual std::optional<std::string> KeepBackup(std::string& why) {
    why.clear();
    return std::nullopt;
  }
};

// Static facade. A getter whose key is missing, or holds another type,
// returns the caller's default. With no store installed, a process-wide
// in-memory store serves.
class PlayerPrefs {
 public:
  static void Use(PrefsStore* store);  // nullptr goes back to the built-in memory store
  static PrefsStore& Store();

  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
  static void SetInt(const std::string& key, std::int32_t value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static std::vector<std::int32_t> GetIntArray(const std::string& key,
                                               const std::vector<std::int32_t>& defaultValue = {});
  static void SetIntArray(const std::string& key, const std::vector<std::int32_t>& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();  // commit now, and wait for it
};

}  // namespace garrison
