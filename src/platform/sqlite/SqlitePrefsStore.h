#pragma once
// The preference store on disk: one SQLite database, prefs.db, in the
// player's data folder.
//
// Reads come from a map loaded at open; writes go to that map at once and
// reach the file only in Commit, all in one transaction, so a save is
// all-or-nothing. The journal is a write-ahead log with full sync, so a
// committed save survives a killed process and a power cut.
//
// The file is untrusted: Open checks its shape and every stored value, and
// reports a file it cannot use as damaged rather than guessing.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace garrison {

inline constexpr const char* kPrefsFileName = "prefs.db";

class SqlitePrefsStore : public PrefsStore {
 public:
  struct OpenResult {
    std::unique_ptr<SqlitePrefsStore> store;  // null when the file could not be used
    // True when the file is not a usable save (not a database, corrupted,
    // of another shape, or holding a value that does not fit its type);
    // false when it could not be reached (permissions, disk, locks).
    bool damaged = false;
    std::string error;
  };

  // Opens the database at file, creating an empty one when there is none.
  // The folder must exist. Never throws.
  static OpenResult Open(const std::filesystem::path& file);

  // Closes the file WITHOUT committing: a crash would not commit either, and
  // the game must not save half a frame's changes on its way down. Call
  // Close() on quit.
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  std::optional<PrefValue> Get(const std::string& key) const override;
  // Setting a key to the value it already holds (bit for bit) changes
  // nothing, so re-saving unchanged state costs no write.
  void Set(const std::string& key, PrefValue value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, PrefValue>> All() const override;

  // Free when nothing changed. A failed commit is logged (once per run of
  // failures), rolled back, and its changes stay pending for the next one.
  void Commit() override;
  // Commit, then fold the journal into the database file.
  void Close() override;

  // True while some change has not reached the file: before a commit, or
  // after a commit that failed.
  bool HasUnsavedChanges() const { return clearAll_ || !pending_.empty(); }
  const std::filesystem::path& File() const { return file_; }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, Closer>;
  using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

  SqlitePrefsStore(std::filesystem::path file, Database db);
  void WritePending();

  std::filesystem::path file_;
  Database db_;  // declared before the statements, so it is closed after them
  Statement begin_, commit_, rollback_, write_, erase_, eraseAll_;
  std::map<std::string, PrefValue> values_;
  std::map<std::string, std::optional<PrefValue>> pending_;  // nullopt: delete the key
  bool clearAll_ = false;
  bool failing_ = false;
};

// The game's store: the save in dataDir, recovered when it cannot be used.
// A damaged file (with its -wal and -shm companions) is moved aside to
// prefs.db.corrupt-<UTC time> and the game starts with an empty save; when
// the folder or the file cannot be used at all, the game plays on with an
// in-memory store. Either way one Log::Error says what happened and where
// the old file is. Nothing is ever deleted.
std::unique_ptr<PrefsStore> OpenPrefsStore(const std::filesystem::path& dataDir);

}  // namespace garrison
