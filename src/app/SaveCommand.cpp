// Sections: reading the save and files; the subcommands.
#include "app/SaveCommand.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "app/AppPaths.h"
#include "app/ImportCheck.h"
#include "app/SaveFolderCommand.h"
#include "economy/Formatter.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyUnit.h"
#include "platform/Prefs.h"
#include "platform/SaveBackups.h"
#include "platform/SaveLock.h"
#include "platform/SaveText.h"
#include "platform/sqlite/SqliteBackup.h"
#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;
using Values = std::map<std::string, PrefValue>;

constexpr const char* kUsage =
    "usage: garrison save backups\n"
    "       garrison save restore NAME     NAME: a backup from the list\n"
    "       garrison save export FILE\n"
    "       garrison save import FILE\n"
    "options: --data-dir D   the folder that holds prefs.db\n";

// ---------------------------------------------------------------------------
// Reading the save and files

bool HasSave(const fs::path& dataDir) {
  // The error code keeps exists() from throwing; a folder that cannot be examined counts as having
  // no save.
  std::error_code missing;
  return fs::exists(dataDir / kPrefsFileName, missing);
}

int NoSave(const fs::path& dataDir, std::ostream& err) {
  err << "garrison save: no saved game in " << dataDir.string()
      << " (the game writes one there when it first runs with this folder)\n";
  return 1;
}

// On null the reason is already on err, so callers just return 1.
std::unique_ptr<SqlitePrefsStore> OpenSave(const fs::path& dataDir, std::ostream& err) {
  return OpenSaveOrSay(dataDir / kPrefsFileName, "garrison save", err);
}

// The amount lies under two keys, the mantissa as text and the exponent as an Int. A part that is
// missing, of another type or not a number stays 0, so a listing can still print its line.
std::string MoneyText(const Values& values) {
  const auto mantissa = values.find("totalMoney_baseValueval");
  const auto groups = values.find("totalMoney_baseValuezzo");
  MoneyUnit money = MoneyUnit::Init(0.0, 0);
  if (mantissa != values.end() && TypeOf(mantissa->second) == PrefType::String) {
    money.value = Formatter::TryParseDouble(std::get<std::string>(mantissa->second)).value_or(0.0);
  }
  if (groups != values.end() && TypeOf(groups->second) == PrefType::Int)
    money.numberOfThreeZeros = std::get<std::int32_t>(groups->second);
  return Formatter::StringFormat(money);
}

// A save without the key, or with another type under it, is shown with one open area.
std::string AreasText(const Values& values) {
  const auto opened = values.find(GameItemsDataManager::kOpenedKey);
  if (opened == values.end() || TypeOf(opened->second) != PrefType::Int) return "1";
  return std::to_string(std::get<std::int32_t>(opened->second));
}

// The whole file, or nothing after saying why.
std::optional<std::string> ReadTextFile(const fs::path& file, std::ostream& err) {
  std::error_code error;
  // Folders, missing files, pipes and devices all fail this test, so a source without an end is
  // refused before any reading starts. A link to a regular file passes.
  if (!fs::is_regular_file(file, error)) {
    err << "garrison save: " << file.string() << " is not a file\n";
    return std::nullopt;
  }
  // file_size returns the largest possible value when it fails, so a size that cannot be read is
  // refused here too. The limit is tested before the text is loaded into memory.
  if (fs::file_size(file, error) > kSaveTextMaxBytes) {
    err << "garrison save: " << file.string() << " is larger than an export can be; the save is unchanged\n";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) {
    err << "garrison save: cannot read " << file.string() << "\n";
    return std::nullopt;
  }
  return text;
}

// ---------------------------------------------------------------------------
// The subcommands; operands are checked before the save is touched.

int Backups(const Words&, const fs::path& dataDir, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> names = ListBackups(dataDir);
  if (names.empty()) {
    // Having no backups is not a failure: the notice goes to err with status 0, and out stays
    // empty for a script that reads the list.
    err << "garrison save: no backups in " << BackupsFolder(dataDir).string()
        << " (the game keeps one each time it starts with a saved base)\n";
    return 0;
  }
  for (const std::string& name : names) {
    // The dereference needs ListBackups to return only names whose time BackupTime can read.
    out << name << '\t' << BackupTimeText(*BackupTime(name)) << '\t';
    // Each backup is opened on its own, so a damaged one shows its error in place of the figures
    // and the listing goes on.
    const SqlitePrefsStore::ReadResult read = SqlitePrefsStore::Read(BackupsFolder(dataDir) / name);
    if (read.values) {
      out << "money " << MoneyText(*read.values) << "\tareas " << AreasText(*read.values) << '\n';
    } else {
      out << "damaged: " << read.error << '\n';
    }
  }
  return 0;
}

// A game holding the save would write its own state over the restored or
// imported one at its next autosave: both wait until it has quit. The lock
// is held until the command has written the save.
std::optional<std::unique_ptr<SaveLock>> LockTheSave(const fs::path& dataDir, std::ostream& err) {
  SaveLock::Result locked = SaveLock::Acquire(dataDir);
  // Only Busy refuses. Any other outcome passes on whatever Acquire gave, so callers test the
  // optional and not the pointer inside it.
  if (locked.outcome == SaveLock::Outcome::Busy) {
    err << "garrison save: " << locked.message << "; the save is unchanged\n";
    return std::nullopt;
  }
  return std::move(locked.lock);
}

// The lock, the name and the backup's content are settled before the current save is touched. Once
// it has been moved, a failure does not put it back: the message says where it now lies, so it can
// be recovered by hand.
int Restore(const Words& operands, const fs::path& dataDir, std::ostream& out, std::ostream& err) {
  const std::optional<std::unique_ptr<SaveLock>> lock = LockTheSave(dataDir, err);
  if (!lock) return 1;
  const std::string& name = operands[0];
  // Only a name from the list: never a path, so nothing outside backups/ is read.
  const std::vector<std::string> names = ListBackups(dataDir);
  // Both tests must pass. The first also makes the later dereference of BackupTime(name) valid.
  if (!BackupTime(name) || std::find(names.begin(), names.end(), name) == names.end()) {
    err << "garrison save: no backup named \"" << name << "\" in " << BackupsFolder(dataDir).string()
        << "; `garrison save backups` lists them\n";
    return 2;
  }
  const fs::path backup = BackupsFolder(dataDir) / name;
  // Read now, while the current save is still in place, so a damaged backup costs the player
  // nothing.
  const SqlitePrefsStore::ReadResult read = SqlitePrefsStore::Read(backup);
  if (!read.values) {
    err << "garrison save: the backup " << name << " is damaged (" << read.error
        << "); the save is unchanged\n";
    return 1;
  }
  const fs::path file = dataDir / kPrefsFileName;
  std::optional<fs::path> aside;
  // With no save to replace, aside stays empty, and the messages below leave out the part about
  // it.
  if (HasSave(dataDir)) {
    std::string why;
    aside = MoveSaveAside(file, "before-restore", why);
    if (!aside) {
      err << "garrison save: cannot move the current save aside (" << why << "); nothing was restored\n";
      return 1;
    }
  }
  // An empty result means the copy succeeded. The copy is then opened as a store to prove that it
  // works in its new place, and a failure to open takes the same error path as a failed copy.
  std::optional<std::string> copyError = CopySaveFile(backup, file);
  std::unique_ptr<SqlitePrefsStore> restored;
  if (!copyError) {
    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
    restored = std::move(opened.store);
    if (!restored) copyError = opened.error;
  }
  if (copyError) {
    err << "garrison save: the backup could not be restored (" << *copyError << ")";
    if (aside) err << "; the save it was to replace is at " << aside->string();
    err << "\n";
    return 1;
  }
  restored->Close();
  out << "Restored " << name << " (" << BackupTimeText(*BackupTime(name)) << ")";
  if (aside) out << "; the save before it is kept as " << aside->string();
  out << "\n";
  return 0;
}

// Takes no lock, unlike Restore and Import, because it sets no key in the save and writes only
// beside and over the target.
int Export(const Words& operands, const fs::path& dataDir, std::ostream& out, std::ostream& err) {
  const fs::path target(operands[0]);
  // Tested before OpenSave, which Import also calls on a folder that may hold no save yet.
  if (!HasSave(dataDir)) return NoSave(dataDir, err);
  std::unique_ptr<SqlitePrefsStore> store = OpenSave(dataDir, err);
  if (!store) return 1;
  const std::vector<std::pair<std::string, PrefValue>> values = store->All();
  // Written whole under another name first, so a failed export never
  // leaves half a file under the name asked for.
  const fs::path partial(target.native() + ".partial");
  std::ofstream file(partial, std::ios::binary | std::ios::trunc);
  file << SaveToText(values);
  // Closing writes out the buffered bytes, so a full disk may show only now; the stream is tested
  // after this, not before.
  file.close();
  std::error_code renamed;
  // A failed write skips the rename and leaves the error code clear, so the test below needs both:
  // the stream for the write, the code for the rename.
  if (file) fs::rename(partial, target, renamed);
  if (!file || renamed) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    err << "garrison save: cannot write " << target.string() << "\n";
    return 1;
  }
  out << "Exported " << values.size() << " keys to " << target.string() << "\n";
  return 0;
}

// The text is parsed and checked in memory first; only then is the folder created, the store
// opened and its content backed up. Every return before DeleteAll leaves the stored keys as they
// were, so new checks belong above it.
int Import(const Words& operands, const fs::path& dataDir, std::ostream& out, std::ostream& err) {
  const std::optional<std::unique_ptr<SaveLock>> lock = LockTheSave(dataDir, err);
  if (!lock) return 1;
  const fs::path source(operands[0]);
  const std::optional<std::string> text = ReadTextFile(source, err);
  if (!text) return 1;
  SaveTextRead read = SaveFromText(*text);
  if (!read.ok) {
    err << "garrison save: " << source.string() << " is refused, " << read.error
        << "; the save is unchanged\n";
    return 2;
  }
  // Values are checked before the store is opened, and read.values as it stands after the check is
  // what gets stored below. A base that fails to load for the check brings a warning, not a
  // refusal.
  const ImportCheckResult checked = CheckLikeALoad(read.values, ResolveContentDir(""));
  if (!checked.loaded) {
    err << "garrison save: the base could not be loaded to check its values; they are imported as they are "
           "and checked when the game loads them\n";
  }
  for (const std::string& message : checked.messages)
    err << "garrison save: " << source.string() << ": " << message << "\n";
  std::error_code folderError;
  fs::create_directories(dataDir, folderError);
  if (folderError) {
    err << "garrison save: cannot create " << dataDir.string() << ": " << folderError.message() << "\n";
    return 1;
  }
  std::unique_ptr<SqlitePrefsStore> store = OpenSave(dataDir, err);
  if (!store) return 1;
  // An empty store has nothing to keep, so a first import on a new machine makes no backup.
  // Otherwise a backup that fails stops the import.
  if (!store->All().empty()) {
    std::string why;
    const std::optional<std::string> kept = store->KeepBackup(why);
    if (!kept) {
      err << "garrison save: cannot back up the current save (" << why << "); the save is unchanged\n";
      return 1;
    }
    out << "The save before the import is kept as " << *kept << "\n";
  }
  // One commit: the old keys go and the new ones come together, or not at all.
  store->DeleteAll();
  // Only the values are moved out; the entries remain, so read.values.size() still gives the right
  // count in the final message.
  for (auto& [key, value] : read.values)
    store->Set(key, std::move(value));
  store->Close();
  // Changes still unsaved after Close mean that the commit failed, so success is reported only
  // past this test.
  if (store->HasUnsavedChanges()) {
    err << "garrison save: nothing was written to " << store->File().string() << "\n";
    return 1;
  }
  out << "Imported " << read.values.size() << " keys from " << source.string();
  if (!checked.mended.empty()) out << ", " << checked.mended.size() << " of them mended as a load mends them";
  out << "\n";
  return 0;
}

// The number is how many operands must follow the name. RunSubcommand enforces it before the call,
// which is why the handlers read operands[0] without a test; a handler that reads more needs a
// higher number here.
constexpr Subcommand kSubcommands[] = {
    {"backups", 0, Backups},
    {"restore", 1, Restore},
    {"export", 1, Export},
    {"import", 1, Import},
};

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                   std::ostream& out, std::ostream& err) {
  // With no arguments the usage text is wanted even when no folder is known, so that case goes on
  // to RunSubcommand.
  if (!args.empty() && dataDir.empty()) {
    err << "garrison save: no folder for the save is known; name one with --data-dir\n";
    return 2;
  }
  // EmptyOperand::Usage turns `export ""` into a usage error, so no handler gets an empty name or
  // path.
  return RunSubcommand(kSubcommands, args, dataDir, kUsage, EmptyOperand::Usage, out, err);
}

}  // namespace garrison
