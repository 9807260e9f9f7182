#include "app/PrefsCommand.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/Prefs.h"
#include "platform/SaveLock.h"
#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

constexpr const char* kUsage =
    "usage: garrison prefs list\n"
    "       garrison prefs get KEY\n"
    "       garrison prefs set KEY TYPE VALUE     TYPE: int, float, string or intarray\n"
    "       garrison prefs delete KEY\n"
    "options: --data-dir D   the folder that holds prefs.db\n"
    "Keys and texts write tab, newline, carriage return and backslash as \\t \\n \\r \\\\;\n"
    "an intarray is written as comma-separated ints, such as 1,2,3.\n";

constexpr const char* kBadEscape = "a backslash must start \\t, \\n, \\r or \\\\";

int Usage(std::ostream& err) {
  err << kUsage;
  return 2;
}

// ---------------------------------------------------------------------------
// Text forms of keys and values

std::string Escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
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

std::optional<std::string> Unescape(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      plain += text[i];
      continue;
    }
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

std::string ValueText(const PrefValue& value) {
  switch (TypeOf(value)) {
    case PrefType::Int:
      return std::to_string(std::get<std::int32_t>(value));
    case PrefType::Float:
      return PrefFloatText(std::get<float>(value));
    case PrefType::String:
      return Escape(std::get<std::string>(value));
    case PrefType::IntArray: {
      std::string text;
      for (std::int32_t number : std::get<std::vector<std::int32_t>>(value)) {
        if (!text.empty()) text += ',';
        text += std::to_string(number);
      }
      return text;
    }
  }
  return {};
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  std::int32_t number = 0;
  const char* end = text.data() + text.size();
  std::from_chars_result read = std::from_chars(text.data(), end, number);
  if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
  return number;
}

std::optional<std::vector<std::int32_t>> ParseIntArray(std::string_view text) {
  std::vector<std::int32_t> numbers;
  if (text.empty()) return numbers;
  while (true) {
    const std::size_t comma = text.find(',');
    std::optional<std::int32_t> number = ParseInt(text.substr(0, comma));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    if (comma == std::string_view::npos) return numbers;
    text.remove_prefix(comma + 1);
  }
}

std::optional<PrefType> ParseType(std::string_view name) {
  for (PrefType type : {PrefType::Int, PrefType::Float, PrefType::String, PrefType::IntArray}) {
    if (name == PrefTypeName(type)) return type;
  }
  return std::nullopt;
}

// The value a text names for a type, or the reason it names none.
std::optional<PrefValue> ParseValue(PrefType type, std::string_view text, std::string& why) {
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
      if (std::optional<std::string> plain = Unescape(text)) return *std::move(plain);
      why = kBadEscape;
      break;
    case PrefType::IntArray:
      if (std::optional<std::vector<std::int32_t>> numbers = ParseIntArray(text)) return *std::move(numbers);
      why = "an intarray is comma-separated ints, such as 1,2,3";
      break;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// The save

// The save, and for a write the folder's lock, held until the write is in:
// a game holding it would overwrite the edit with its own state, or mix
// the two. Reading needs no lock; SQLite shows the last commit.
std::unique_ptr<SqlitePrefsStore> OpenSave(const fs::path& dataDir, std::ostream& err,
                                           std::unique_ptr<SaveLock>* lock = nullptr) {
  if (dataDir.empty()) {
    err << "garrison prefs: no folder for the save is known; name one with --data-dir\n";
    return nullptr;
  }
  // A mistyped folder must not gain an empty save that the game would then
  // take for the player's.
  const fs::path file = dataDir / kPrefsFileName;
  std::error_code missing;
  if (!fs::exists(file, missing)) {
    err << "garrison prefs: no saved game in " << dataDir.string()
        << " (the game writes one there when it first runs with this folder)\n";
    return nullptr;
  }
  if (lock != nullptr) {
    SaveLock::Result locked = SaveLock::Acquire(dataDir);
    if (locked.outcome == SaveLock::Outcome::Busy) {
      err << "garrison prefs: " << locked.message << "; nothing was written\n";
      return nullptr;
    }
    *lock = std::move(locked.lock);
  }
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
  if (!opened.store) {
    err << "garrison prefs: cannot read " << file.string() << ": " << opened.error;
    if (opened.damaged) err << " (left untouched; the game moves it aside when it next starts)";
    err << "\n";
  }
  return std::move(opened.store);
}

int SaveNow(SqlitePrefsStore& store, std::ostream& err) {
  store.Close();
  if (!store.HasUnsavedChanges()) return 0;
  err << "garrison prefs: nothing was written to " << store.File().string() << "\n";
  return 1;
}

std::optional<std::string> KeyOperand(const std::string& word, std::ostream& err) {
  std::optional<std::string> key = Unescape(word);
  if (!key) err << "garrison prefs: bad key \"" << word << "\": " << kBadEscape << "\n";
  return key;
}

int NoKey(const std::string& key, const SqlitePrefsStore& store, std::ostream& err) {
  err << "garrison prefs: no key \"" << Escape(key) << "\" in " << store.File().string() << "\n";
  return 1;
}

// ---------------------------------------------------------------------------
// Subcommands; operands are checked before the save is opened, so a bad
// command never changes a file, and none creates one.

int List(const Words&, const fs::path& dataDir, std::ostream& out, std::ostream& err) {
  std::unique_ptr<SqlitePrefsStore> store = OpenSave(dataDir, err);
  if (!store) return 1;
  for (const auto& [key, value] : store->All()) {
    out << Escape(key) << '\t' << PrefTypeName(TypeOf(value)) << '\t' << ValueText(value) << '\n';
  }
  return 0;
}

int Get(const Words& operands, const fs::path& dataDir, std::ostream& out, std::ostream& err) {
  std::optional<std::string> key = KeyOperand(operands[0], err);
  if (!key) return 2;
  std::unique_ptr<SqlitePrefsStore> store = OpenSave(dataDir, err);
  if (!store) return 1;
  std::optional<PrefValue> value = store->Get(*key);
  if (!value) return NoKey(*key, *store, err);
  out << ValueText(*value) << '\n';
  return 0;
}

int Set(const Words& operands, const fs::path& dataDir, std::ostream&, std::ostream& err) {
  std::optional<std::string> key = KeyOperand(operands[0], err);
  if (!key) return 2;
  std::optional<PrefType> type = ParseType(operands[1]);
  if (!type) {
    err << "garrison prefs: unknown type \"" << operands[1] << "\"; use int, float, string or intarray\n";
    return 2;
  }
  std::string why;
  std::optional<PrefValue> value = ParseValue(*type, operands[2], why);
  if (!value) {
    err << "garrison prefs: bad " << PrefTypeName(*type) << " value \"" << operands[2] << "\": " << why
        << "; nothing was written\n";
    return 2;
  }
  std::unique_ptr<SaveLock> lock;
  std::unique_ptr<SqlitePrefsStore> store = OpenSave(dataDir, err, &lock);
  if (!store) return 1;
  store->Set(*key, *std::move(value));
  return SaveNow(*store, err);
}

int Delete(const Words& operands, const fs::path& dataDir, std::ostream&, std::ostream& err) {
  std::optional<std::string> key = KeyOperand(operands[0], err);
  if (!key) return 2;
  std::unique_ptr<SaveLock> lock;
  std::unique_ptr<SqlitePrefsStore> store = OpenSave(dataDir, err, &lock);
  if (!store) return 1;
  if (!store->HasKey(*key)) return NoKey(*key, *store, err);
  store->DeleteKey(*key);
  return SaveNow(*store, err);
}

struct Subcommand {
  std::string_view name;
  std::size_t operands;
  int (*run)(const Words& operands, const fs::path& dataDir, std::ostream& out, std::ostream& err);
};

constexpr Subcommand kSubcommands[] = {
    {"list", 0, List},
    {"get", 1, Get},
    {"set", 3, Set},
    {"delete", 1, Delete},
};

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err);
  for (const Subcommand& subcommand : kSubcommands) {
    if (args[0] != subcommand.name) continue;
    if (args.size() - 1 != subcommand.operands) return Usage(err);
    return subcommand.run(Words(args.begin() + 1, args.end()), dataDir, out, err);
  }
  return Usage(err);
}

}  // namespace garrison
