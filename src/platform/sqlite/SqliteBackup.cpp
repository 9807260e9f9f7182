/*
 * Copies a database through a single path, whether it starts from an open connection or from a
 * file that is opened just for the copy. The pages go into a partial file beside the target, which
 * takes the final name only after it has been closed. Failures come back as text, and an empty
 * optional means success.
 */
#include "platform/sqlite/SqliteBackup.h"

#include <sqlite3.h>

#include <memory>
#include <system_error>

namespace garrison {
namespace {

namespace fs = std::filesystem;

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

// A failed open may leave no handle to ask, so the bare code then supplies the text.
std::string ErrorOf(sqlite3* db, int code) {
  return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

// A file that is not there counts as success, so this can run before and after a copy alike.
void RemoveQuietly(const fs::path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
  fs::remove(fs::path(file.native() + "-journal"), ignored);
}

std::optional<std::string> CopyInto(sqlite3* from, const fs::path& partial) {
  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(partial.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned before the result is checked, because SQLite can hand back a handle that needs closing
  // even when the open fails.
  Database to(raw);
  if (opened != SQLITE_OK) return "cannot create " + partial.string() + ": " + ErrorOf(raw, opened);
  sqlite3_backup* backup = sqlite3_backup_init(raw, "main", from, "main");
  if (backup == nullptr) return std::string("cannot start the copy: ") + sqlite3_errmsg(raw);
  // -1 copies all pages in one step. The finish must follow whatever the step returned, since it
  // releases the backup object.
  const int stepped = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE) return std::string("the copy failed: ") + sqlite3_errstr(stepped);
  if (finished != SQLITE_OK) return "the copy failed: " + ErrorOf(raw, finished);
  // The source keeps a write-ahead log; the copy is a single file.
  if (sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return std::string("cannot make the copy self-contained: ") + sqlite3_errmsg(raw);
  // Closes the copy before the caller renames it.
  to.reset();
  return std::nullopt;
}

}  // namespace

std::optional<std::string> BackUpDatabase(sqlite3* from, const fs::path& to) {
  const fs::path partial(to.native() + ".partial");
  // Remains of an interrupted copy would otherwise be opened as the destination.
  RemoveQuietly(partial);
  if (std::optional<std::string> error = CopyInto(from, partial)) {
    RemoveQuietly(partial);
    return error;
  }
  std::error_code renamed;
  fs::rename(partial, to, renamed);
  if (renamed) {
    RemoveQuietly(partial);
    return "cannot name the copy " + to.string() + ": " + renamed.message();
  }
  return std::nullopt;
}

std::optional<std::string> CopySaveFile(const fs::path& from, const fs::path& to) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(from.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  Database source(raw);
  if (opened != SQLITE_OK) return "cannot open " + from.string() + ": " + ErrorOf(raw, opened);
  // The file may come from anywhere: none of its schema code runs.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  return BackUpDatabase(raw, to);
}

}  // namespace garrison
