/*
 * Lists, reads, sets and deletes single values of a saved game from the command line.
 * RunPrefsCommand passes the words and the table of subcommands to RunSubcommand; each handler
 * decodes its operands, opens the save through OpenSave and, after a change, finishes through
 * SaveNow. Status 2 means the words were wrong, and 1 that the save or the key was not available
 * or the write failed.
 */
#include "app/PrefsCommand.h"

#include <memory>
#include <optional>
#include <system_error>

#include "app/SaveFolderCommand.h"
#include "platform/Prefs.h"
#include "platform/PrefsText.h"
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
  // With an error code, exists does not throw: a folder that cannot be examined is reported like
  // one without a save.
  std::error_code missing;
  if (!fs::exists(file, missing)) {
    err << "garrison prefs: no saved game in " << dataDir.string()
        << " (the game writes one there when it first runs with this folder)\n";
    return nullptr;
  }
  if (lock != nullptr) {
    SaveLock::Result locked = SaveLock::Acquire(dataDir);
    // Only a lock held by another game refuses the edit. Where no lock can be taken at all, the
    // command goes on and opening the store decides.
    if (locked.outcome == SaveLock::Outcome::Busy) {
      err << "garrison prefs: " << locked.message << "; nothing was written\n";
      return nullptr;
    }
    *lock = std::move(locked.lock);
  }
  return OpenSaveOrSay(file, "garrison prefs", err);
}

// The order matters: Close makes the last attempt to write, and changes still unsaved after it
// mean the edit did not reach the file. The caller still holds the folder's lock at this point.
int SaveNow(SqlitePrefsStore& store, std::ostream& err) {
  store.Close();
  if (!store.HasUnsavedChanges()) return 0;
  err << "garrison prefs: nothing was written to " << store.File().string() << "\n";
  return 1;
}

// Typed as a\tb, the key is looked up with a real tab in it, the reverse of how list prints it.
std::optional<std::string> KeyOperand(const std::string& word, std::ostream& err) {
  std::optional<std::string> key = UnescapePrefText(word);
  if (!key) err << "garrison prefs: bad key \"" << word << "\": " << kBadPrefEscape << "\n";
  return key;
}

int NoKey(const std::string& key, const SqlitePrefsStore& store, std::ostream& err) {
  err << "garrison prefs: no key \"" << EscapePrefText(key) << "\" in " << store.File().string() << "\n";
  return 1;
}

// ---------------------------------------------------------------------------
// Subcommands; operands are checked before the save is opened, so a bad
// command never changes a file, and none creates one.

int List(const Words&, const fs::path& dataDir, std::ostream& out, std::ostream& err) {
  std::unique_ptr<SqlitePrefsStore> store = OpenSave(dataDir, err);
  if (!store) return 1;
  for (const auto& [key, value] : store->All()) {
    // Escaping the key keeps a tab inside it from being taken for a column separator, so each line
    // splits into key, type and value.
    out << EscapePrefText(key) << '\t' << PrefTypeName(TypeOf(value)) << '\t' << PrefValueText(value) << '\n';
  }
  return 0;
}

int Get(const Words& operands, const fs::path& dataDir, std::ostream& out, std::ostream& err) {
  std::optional<std::string> key = KeyOperand(operands[0], err);
  if (!key) return 2;
  std::unique_ptr<SqlitePrefsStore> store = OpenSave(dataDir, err);
  if (!store) return 1;
  std::optional<PrefValue> value = store->Get(*key);
  // A missing key gives status 1 and a message, so a script can tell it from an empty string,
  // which prints an empty line with status 0.
  if (!value) return NoKey(*key, *store, err);
  out << PrefValueText(*value) << '\n';
  return 0;
}

int Set(const Words& operands, const fs::path& dataDir, std::ostream&, std::ostream& err) {
  std::optional<std::string> key = KeyOperand(operands[0], err);
  if (!key) return 2;
  std::optional<PrefType> type = ParsePrefType(operands[1]);
  if (!type) {
    err << "garrison prefs: unknown type \"" << operands[1] << "\"; use int, float, string or intarray\n";
    return 2;
  }
  std::string why;
  // The text is parsed as the type named on the command line; the type the key has in the save is
  // not consulted, so set can change it.
  std::optional<PrefValue> value = ParsePrefValue(*type, operands[2], why);
  if (!value) {
    err << "garrison prefs: bad " << PrefTypeName(*type) << " value \"" << operands[2] << "\": " << why
        << "; nothing was written\n";
    return 2;
  }
  // Declared before the store so that it is destroyed after it: the folder stays locked until the
  // store is gone.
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
  // Deleting an absent key is reported as an error and not passed over as done.
  if (!store->HasKey(*key)) return NoKey(*key, *store, err);
  store->DeleteKey(*key);
  return SaveNow(*store, err);
}

// The number is the count of operands. The handlers index operands without checking its size, so
// Set, which reads operands[2], needs its 3 here; change the two together.
constexpr Subcommand kSubcommands[] = {
    {"list", 0, List},
    {"get", 1, Get},
    {"set", 3, Set},
    {"delete", 1, Delete},
};

}  // namespace

// Empty operands are let through because an empty text is a valid value, as in: prefs set KEY
// string "".
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err) {
  return RunSubcommand(kSubcommands, args, dataDir, kUsage, EmptyOperand::Allowed, out, err);
}

}  // namespace garrison
