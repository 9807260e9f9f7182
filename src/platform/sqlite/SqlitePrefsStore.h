#pragma once
// The preference store on disk: one SQLite database, prefs.db, in the
// player's data folder.
//
// Reads come from a map loaded at open; writes go to that map at once and
// reach the file only through Commit, all in one transaction, so a save is
// all-or-nothing. The journal is a write-ahead log with full sync, so a
// committed save survives a killed process and a power cut.
//
// Commit hands a copy of the frame's changes to a writer thread of the
// store and returns: the frame never waits for the disk. The writer takes
// the commits in the order they were made; commits that queued up while it
// was busy go to the file together in one transaction, so each stays
// all-or-nothing and a later one never lands before an earlier one.
//
// The file is untrusted: Open checks its shape and every stored value, and
// reports a file it cannot use as damaged rather than guessing.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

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

  struct ReadResult {
    std::optional<std::map<std::string, PrefValue>> values;  // nothing when the file is no sound save
    std::string error;
  };
  // Reads a save (a backup, say) without writing to it, with the same checks
  // as Open. Never throws.
  static ReadResult Read(const std::filesystem::path& file);

  // Closes the file WITHOUT committing the changes made since the last
  // commit: a crash would not commit either, and the game must not save
  // half a frame's changes on its way down. Commits already handed to the
  // writer are whole and are written first. Call Close() on quit.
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

  // Free when nothing changed. A failed commit is rolled back and its
  // changes are kept, and tried again with the next commit; the failure is
  // logged here on the caller's thread, once per run of failures, at the
  // first Commit or Flush after the writer met it.
  void Commit() override;
  // Commit, then wait until the writer has written it or failed.
  void Flush() override;
  // Flush, then fold the journal into the database file.
  void Close() override;

  // True while some change has not reached the file: before a commit, while
  // the writer has it, or after a commit that failed.
  bool HasUnsavedChanges() const;
  // In backups/ beside the file, named by the UTC time of the clock.
  std::optional<std::string> KeepBackup(std::string& why) override;
  const std::filesystem::path& File() const { return file_; }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, Closer>;
  using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

  // The changes of one commit, or of several in a row.
  struct Changes {
    bool clearAll = false;                                   // every key is deleted first
    std::map<std::string, std::optional<PrefValue>> values;  // nullopt: delete the key
    bool empty() const { return !clearAll && values.empty(); }
    // These changes, then `later` on top.
    void Append(Changes&& later);
  };

  SqlitePrefsStore(std::filesystem::path file, Database db);
  void RunWriter();
  // One transaction; the error message when it failed.
  std::optional<std::string> Write(const Changes& changes);
  void ReportFailure();

  std::filesystem::path file_;
  Database db_;  // declared before the statements, so it is closed after them
  Statement begin_, commit_, rollback_, write_, erase_, eraseAll_;

  // The frame's side.
  std::map<std::string, PrefValue> values_;
  Changes pending_;

  // Shared with the writer, under mutex_. The connection is the writer's
  // while writing_ is set, the caller's otherwise.
  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Changes> handedOver_;
  bool writing_ = false;
  bool retry_ = false;  // try the failed changes again
  bool failing_ = false;
  bool stopping_ = false;
  std::optional<std::string> failure_;  // not yet reported

  Changes unsaved_;  // the writer's: changes of failed commits
  std::thread writer_;
};

// Moves the save and its journals to <file>.<tag>-<UTC time> (with -2, -3...
// when that name is taken) and returns the new name; nothing, with why, when
// it could not. Nothing is deleted.
std::optional<std::filesystem::path> MoveSaveAside(const std::filesystem::path& file, std::string_view tag,
                                                   std::string& why);

// The name of the newest backup in dataDir/backups that reads as a sound
// save, or nothing.
std::optional<std::string> NewestSoundBackup(const std::filesystem::path& dataDir);

// The game's store: the save in dataDir, recovered when it cannot be used.
// A damaged file (with its -wal and -shm companions) is moved aside to
// prefs.db.corrupt-<UTC time> and the game starts with an empty save (the
// message names the newest sound backup, to restore it from); when
// the folder or the file cannot be used at all, the game plays on with an
// in-memory store. Either way one Log::Error says what happened and where
// the old file is. Nothing is ever deleted.
std::unique_ptr<PrefsStore> OpenPrefsStore(const std::filesystem::path& dataDir);

}  // namespace garrison
