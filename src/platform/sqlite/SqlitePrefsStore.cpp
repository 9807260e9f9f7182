// Sections: errors and statement helpers; value encoding; opening and
// checking the file; the store; recovery of a damaged save; backups.
//
// The table is prefs(key TEXT PRIMARY KEY, type INTEGER, value BLOB), kept WITHOUT ROWID as the key is
// the only way in. The value column has BLOB affinity, so SQLite keeps every value exactly as bound: ints
// as INTEGER, texts as TEXT, int arrays as a BLOB of little-endian int32s, and floats as their round-trip
// TEXT (a REAL column would turn a NaN into NULL).
#include "platform/sqlite/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/SaveBackups.h"
#include "platform/sqlite/SqliteBackup.h"
#include "platform/sqlite/WriteAheadLog.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

// Another process (the save inspector) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 1000;

// ---------------------------------------------------------------------------
// Errors and statement helpers

struct StoreError {
  bool damaged;
  std::string message;
};

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

[[noreturn]] void Fail(sqlite3* db, int code) {
  throw StoreError{IsDamage(code), db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

[[noreturn]] void Damaged(std::string message) {
  throw StoreError{true, std::move(message)};
}

void Check(sqlite3* db, int code) {
  if (code != SQLITE_OK) Fail(db, code);
}

void Exec(sqlite3* db, const char* sql) {
  Check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  Check(db, sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
  return statement;
}

// Runs a statement that yields no rows and leaves it ready for its next run.
void Run(sqlite3* db, sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  const std::string message = code == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code != SQLITE_DONE) throw StoreError{IsDamage(code), message};
}

std::string_view ColumnText(sqlite3_stmt* row, int column) {
  const unsigned char* text = sqlite3_column_text(row, column);
  const int bytes = sqlite3_column_bytes(row, column);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)};
}

// Runs a statement that yields rows, calling onRow for each.
template <typename OnRow>
void ForEachRow(sqlite3* db, const char* sql, OnRow onRow) {
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(Prepare(db, sql), &sqlite3_finalize);
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(statement.get())) == SQLITE_ROW)
    onRow(statement.get());
  if (code != SQLITE_DONE) Fail(db, code);
}

// ---------------------------------------------------------------------------
// Value encoding

std::vector<unsigned char> EncodeInts(const std::vector<std::int32_t>& values) {
  std::vector<unsigned char> bytes;
  bytes.reserve(values.size() * 4);
  for (std::int32_t value : values) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<unsigned char>(bits >> shift));
  }
  return bytes;
}

std::vector<std::int32_t> DecodeInts(const unsigned char* bytes, std::size_t size) {
  std::vector<std::int32_t> values(size / 4);
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::uint32_t bits = 0;
    for (int b = 0; b < 4; ++b)
      bits |= static_cast<std::uint32_t>(bytes[4 * i + b]) << (8 * b);
    values[i] = static_cast<std::int32_t>(bits);
  }
  return values;
}

int BindText(sqlite3_stmt* statement, int parameter, std::string_view text) {
  return sqlite3_bind_text64(statement, parameter, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Binds the type code and the value of one key to parameters 2 and 3, then
// runs the statement; the bound bytes live until the run is over.
void BindValueAndRun(sqlite3* db, sqlite3_stmt* statement, const PrefValue& value) {
  Check(db, sqlite3_bind_int(statement, 2, static_cast<int>(TypeOf(value))));
  std::string floatText;
  std::vector<unsigned char> blob;
  switch (TypeOf(value)) {
    case PrefType::Int:
      Check(db, sqlite3_bind_int64(statement, 3, std::get<std::int32_t>(value)));
      break;
    case PrefType::Float:
      floatText = PrefFloatText(std::get<float>(value));
      Check(db, BindText(statement, 3, floatText));
      break;
    case PrefType::String:
      Check(db, BindText(statement, 3, std::get<std::string>(value)));
      break;
    case PrefType::IntArray:
      blob = EncodeInts(std::get<std::vector<std::int32_t>>(value));
      // An empty array is still a BLOB; a null pointer would bind NULL.
      Check(db, blob.empty() ? sqlite3_bind_zeroblob(statement, 3, 0)
                             : sqlite3_bind_blob64(statement, 3, blob.data(), blob.size(), SQLITE_STATIC));
      break;
  }
  Run(db, statement);
}

// Keys in messages come from the file: a long one is cut short.
std::string Quoted(std::string_view key) {
  constexpr std::size_t kShown = 64;
  std::string quoted(1, '"');
  quoted.append(key.substr(0, kShown));
  if (key.size() > kShown) quoted.append("...");
  quoted.push_back('"');
  return quoted;
}

PrefValue DecodeValue(sqlite3_stmt* row, const std::string& key) {
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) Damaged("key " + Quoted(key) + " has no type code");
  const sqlite3_int64 code = sqlite3_column_int64(row, 1);
  if (code < static_cast<int>(PrefType::Int) || code > static_cast<int>(PrefType::IntArray)) {
    Damaged("key " + Quoted(key) + " has the unknown type code " + std::to_string(code));
  }
  const int stored = sqlite3_column_type(row, 2);
  if (code == static_cast<int>(PrefType::Int) && stored == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
    if (number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max())
      return static_cast<std::int32_t>(number);
  } else if (code == static_cast<int>(PrefType::Float) && stored == SQLITE_TEXT) {
    if (std::optional<float> real = ParsePrefFloat(ColumnText(row, 2))) return *real;
  } else if (code == static_cast<int>(PrefType::String) && stored == SQLITE_TEXT) {
    return std::string(ColumnText(row, 2));
  } else if (code == static_cast<int>(PrefType::IntArray) && stored == SQLITE_BLOB) {
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, 2));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 2));
    if (size % 4 == 0) return DecodeInts(bytes, size);
  }
  Damaged("key " + Quoted(key) + " does not hold a valid " + PrefTypeName(static_cast<PrefType>(code)));
}

// ---------------------------------------------------------------------------
// Opening and checking the file

// The file may come from anywhere: no schema code of its own may run with
// more trust than plain data.
void Configure(sqlite3* db) {
  // Closing the last connection would otherwise fold the journal into the
  // file and delete it: a damaged save must reach its new name untouched.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  int defensive = 0;
  int trustedSchema = 1;
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensive);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &trustedSchema);
  if (defensive != 1 || trustedSchema != 0)
    throw StoreError{false, "this SQLite cannot open a save without trusting it"};
}

// Only once the file has proved to be a save: switching the journal writes
// to the file, and a damaged one must be moved aside exactly as it was.
void UseWriteAheadJournal(sqlite3* db) {
  std::string journal;
  ForEachRow(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) { journal = ColumnText(row, 0); });
  if (journal != "wal") throw StoreError{false, "the write-ahead journal cannot be used here"};
  Exec(db, "PRAGMA synchronous=FULL");
  // A journal restarted after a checkpoint is cut to what the commit wrote,
  // so the journal a crash leaves holds no stale frames past its end and
  // only a damaged one is kept aside at the next start.
  Exec(db, "PRAGMA journal_size_limit=0");
}

// The full check: the quick one passes a file whose keys are out of order
// after one flipped bit, and the key it hides would then read as missing.
// SQLite reports over several rows, some of them several lines long; the
// report is folded into one line, cut short after a few problems.
void CheckIntegrity(sqlite3* db) {
  constexpr int kShownProblems = 5;
  std::string report;
  int problems = 0;
  ForEachRow(db, "PRAGMA integrity_check(100)", [&](sqlite3_stmt* row) {
    const std::string_view text = ColumnText(row, 0);
    if (text == "ok") return;
    if (++problems > kShownProblems) return;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      if (end > start) report += (report.empty() ? "" : "; ") + std::string(text.substr(start, end - start));
      start = end + 1;
    }
  });
  if (problems == 0) return;
  if (problems > kShownProblems)
    report += "; and " + std::to_string(problems - kShownProblems) + " more problems";
  Damaged("integrity check failed: " + report);
}

// The game's save holds its table and, in files of older shape, the index
// SQLite made for its key. A trigger, a view or any other object is schema
// code the game did not write, and would run on the next save.
void RefuseForeignSchema(sqlite3* db) {
  ForEachRow(db, "SELECT type, name, tbl_name FROM sqlite_schema", [&](sqlite3_stmt* row) {
    const std::string_view type = ColumnText(row, 0);
    const std::string_view name = ColumnText(row, 1);
    const bool ownTable = type == "table" && name == "prefs";
    const bool ownIndex =
        type == "index" && name.starts_with("sqlite_autoindex_prefs_") && ColumnText(row, 2) == "prefs";
    if (!ownTable && !ownIndex) Damaged("it holds a foreign " + std::string(type) + " " + Quoted(name));
  });
}

// Creates the table in a new, empty database when asked to; refuses a
// database that holds anything else, or a prefs table of another shape.
void EnsureTable(sqlite3* db, bool create) {
  struct Column {
    std::string name;
    int primaryKey;
  };
  std::vector<Column> columns;
  ForEachRow(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
    columns.push_back({std::string(ColumnText(row, 1)), sqlite3_column_int(row, 5)});
  });
  if (columns.empty()) {
    int objects = 0;
    ForEachRow(db, "SELECT count(*) FROM sqlite_schema",
               [&](sqlite3_stmt* row) { objects = sqlite3_column_int(row, 0); });
    if (objects != 0 || !create) Damaged("it is a database without a prefs table");
    Exec(
        db,
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value BLOB) WITHOUT ROWID");
    return;
  }
  const bool expected = columns.size() == 3 && columns[0].name == "key" && columns[0].primaryKey == 1 &&
                        columns[1].name == "type" && columns[1].primaryKey == 0 &&
                        columns[2].name == "value" && columns[2].primaryKey == 0;
  if (!expected) Damaged("its prefs table is not (key PRIMARY KEY, type, value)");
}

std::map<std::string, PrefValue> LoadAll(sqlite3* db) {
  std::map<std::string, PrefValue> values;
  ForEachRow(db, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) Damaged("a key is not a text");
    std::string key(ColumnText(row, 0));
    PrefValue value = DecodeValue(row, key);
    if (!values.emplace(key, std::move(value)).second) Damaged("key " + Quoted(key) + " is stored twice");
  });
  return values;
}

// A float compares equal to its negative zero and never to its NaN; the
// save must keep both exactly, so floats compare by their bits.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* real = std::get_if<float>(&a)) {
    float other = std::get<float>(b);
    return std::memcmp(real, &other, sizeof other) == 0;
  }
  return a == b;
}

}  // namespace

// ---------------------------------------------------------------------------
// The store

void SqlitePrefsStore::Closer::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void SqlitePrefsStore::Closer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Open(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  // The frame and the writer take turns with the connection, never at once,
  // so SQLite's own locking is left out.
  const int code = sqlite3_open_v2(file.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Database db(raw);
  try {
    Check(raw, code);
    Configure(raw);
    if (sqlite3_db_readonly(raw, "main") == 1) throw StoreError{false, "the file is read-only"};
    CheckIntegrity(raw);
    RefuseForeignSchema(raw);
    EnsureTable(raw, true);
    std::map<std::string, PrefValue> values = LoadAll(raw);
    UseWriteAheadJournal(raw);
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(file, std::move(db)));
    store->values_ = std::move(values);
    return {std::move(store), false, {}};
  } catch (const StoreError& error) {
    return {nullptr, error.damaged, error.message};
  }
}

SqlitePrefsStore::ReadResult SqlitePrefsStore::Read(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  Database db(raw);
  try {
    Check(raw, code);
    Configure(raw);
    CheckIntegrity(raw);
    RefuseForeignSchema(raw);
    EnsureTable(raw, false);
    return {LoadAll(raw), {}};
  } catch (const StoreError& error) {
    return {std::nullopt, error.message};
  }
}

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, Database db)
    : file_(std::move(file)), db_(std::move(db)) {
  sqlite3* raw = db_.get();
  // The file is a save: a normal close may fold the journal in again.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  begin_.reset(Prepare(raw, "BEGIN IMMEDIATE"));
  commit_.reset(Prepare(raw, "COMMIT"));
  rollback_.reset(Prepare(raw, "ROLLBACK"));
  write_.reset(Prepare(raw,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE "
                       "SET type = excluded.type, value = excluded.value"));
  erase_.reset(Prepare(raw, "DELETE FROM prefs WHERE key = ?1"));
  eraseAll_.reset(Prepare(raw, "DELETE FROM prefs"));
  writer_ = std::thread(&SqlitePrefsStore::RunWriter, this);
}

SqlitePrefsStore::~SqlitePrefsStore() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

std::optional<PrefValue> SqlitePrefsStore::Get(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void SqlitePrefsStore::Set(const std::string& key, PrefValue value) {
  auto found = values_.find(key);
  if (found != values_.end() && SameValue(found->second, value)) return;
  values_.insert_or_assign(key, value);
  pending_.values.insert_or_assign(key, std::move(value));
}

bool SqlitePrefsStore::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

void SqlitePrefsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0) return;
  pending_.values.insert_or_assign(key, std::nullopt);
}

void SqlitePrefsStore::DeleteAll() {
  values_.clear();
  pending_.values.clear();
  pending_.clearAll = true;
}

std::vector<std::pair<std::string, PrefValue>> SqlitePrefsStore::All() const {
  return {values_.begin(), values_.end()};
}

void SqlitePrefsStore::Changes::Append(Changes&& later) {
  if (later.clearAll || empty()) {
    *this = std::move(later);
    return;
  }
  for (auto& [key, value] : later.values)
    values.insert_or_assign(key, std::move(value));
}

std::optional<std::string> SqlitePrefsStore::Write(const Changes& changes) {
  sqlite3* db = db_.get();
  try {
    Run(db, begin_.get());
    try {
      if (changes.clearAll) Run(db, eraseAll_.get());
      for (const auto& [key, value] : changes.values) {
        sqlite3_stmt* statement = value ? write_.get() : erase_.get();
        Check(db, BindText(statement, 1, key));
        if (value) {
          BindValueAndRun(db, statement, *value);
        } else {
          Run(db, statement);
        }
      }
      Run(db, commit_.get());
    } catch (const StoreError&) {
      // A failed COMMIT can leave the transaction open; nothing of it may stay.
      if (sqlite3_get_autocommit(db) == 0) {
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
      }
      throw;
    }
  } catch (const StoreError& error) {
    return error.message;
  }
  return std::nullopt;
}

// Sleeps until commits are handed over (or a retry is asked for), writes
// them with whatever failed before, and goes back to sleep. On the way out
// it writes what it was handed, once.
void SqlitePrefsStore::RunWriter() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || retry_ || !handedOver_.empty(); });
    if (handedOver_.empty() && (stopping_ || unsaved_.empty())) {
      retry_ = false;
      done_.notify_all();
      if (stopping_) return;
      continue;
    }
    // Merged outside the lock: a commit handed over meanwhile never waits.
    std::deque<Changes> taken;
    taken.swap(handedOver_);
    retry_ = false;
    writing_ = true;
    lock.unlock();
    for (Changes& changes : taken)
      unsaved_.Append(std::move(changes));
    taken.clear();
    std::optional<std::string> error = Write(unsaved_);
    if (!error) unsaved_ = Changes{};
    lock.lock();
    writing_ = false;
    if (error && !failing_) failure_ = std::move(error);
    failing_ = error.has_value();
    done_.notify_all();
  }
}

void SqlitePrefsStore::ReportFailure() {
  std::optional<std::string> failure;
  {
    std::lock_guard lock(mutex_);
    failure.swap(failure_);
  }
  if (failure) {
    Log::Error("Could not save the preferences to " + file_.string() + ": " + *failure +
               "; the changes are kept and saved again at the next commit");
  }
}

bool SqlitePrefsStore::HasUnsavedChanges() const {
  if (!pending_.empty()) return true;
  std::lock_guard lock(mutex_);
  return writing_ || failing_ || !handedOver_.empty();
}

void SqlitePrefsStore::Commit() {
  ReportFailure();
  {
    std::lock_guard lock(mutex_);
    if (!pending_.empty()) {
      handedOver_.push_back(std::move(pending_));
      pending_ = Changes{};
    } else if (failing_) {
      retry_ = true;
    } else {
      return;
    }
  }
  wake_.notify_one();
}

void SqlitePrefsStore::Flush() {
  Commit();
  {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !writing_ && !retry_ && handedOver_.empty(); });
  }
  ReportFailure();
}

void SqlitePrefsStore::Close() {
  Flush();
  // The writer is idle and waits for the lock: the connection is ours.
  std::lock_guard lock(mutex_);
  const int code =
      sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (code != SQLITE_OK) {
    Log::Warning("Could not fold the journal into " + file_.string() + ": " + sqlite3_errmsg(db_.get()) +
                 "; the committed save is safe in its -wal file");
  }
}

// ---------------------------------------------------------------------------
// Recovery of a damaged save

namespace {

constexpr const char* kMemoryFallback = "; the game plays on with an in-memory save that will not be kept";
// The journals and the log's index go with the database: left behind, a
// stale journal would be replayed into the fresh save.
constexpr const char* kCompanions[] = {"", "-wal", "-shm", "-journal"};
constexpr int kMaxAsideAttempts = 1000;

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  return fs::path(path.native() + std::string(suffix));
}

bool Taken(const fs::path& path) {
  std::error_code ignored;
  return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// prefs.db.<tag>-<UTC time>, or with -2, -3... when an earlier file of the
// same second already holds that name.
std::optional<fs::path> FreeAsideName(const fs::path& file, std::string_view tag) {
  const std::string base = file.native() + "." + std::string(tag) + "-" + UtcStamp();
  for (int attempt = 1; attempt <= kMaxAsideAttempts; ++attempt) {
    fs::path candidate(attempt == 1 ? base : base + "-" + std::to_string(attempt));
    bool free = true;
    for (const char* suffix : kCompanions)
      free = free && !Taken(WithSuffix(candidate, suffix));
    if (free) return candidate;
  }
  return std::nullopt;
}

bool MoveAside(const fs::path& file, const fs::path& aside, std::string& why) {
  for (const char* suffix : kCompanions) {
    const fs::path from = WithSuffix(file, suffix);
    if (*suffix != '\0' && !Taken(from)) continue;
    std::error_code error;
    fs::rename(from, WithSuffix(aside, suffix), error);
    if (error) {
      why = "cannot move " + from.string() + ": " + error.message();
      return false;
    }
  }
  return true;
}

std::unique_ptr<PrefsStore> InMemory(const std::string& message) {
  Log::Error(message + kMemoryFallback);
  return std::make_unique<MemoryPrefsStore>();
}

bool IsDatabaseFile(const fs::path& file) {
  constexpr std::string_view kHeader("SQLite format 3\0", 16);
  std::ifstream in(file, std::ios::binary);
  std::string start(kHeader.size(), '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  return in && start == kHeader;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Journals beside the save that SQLite would drop: a write-ahead log it
// cannot replay in full, and any rollback journal, which the game (always
// on the write-ahead log) leaves only when it dies while creating the file.
std::vector<const char*> UnusableJournals(const fs::path& file) {
  std::vector<const char*> unusable;
  std::error_code error;
  const fs::path log = WithSuffix(file, "-wal");
  const std::uintmax_t logBytes = fs::file_size(log, error);
  if (!error && logBytes > UsableWriteAheadLogBytes(ReadFile(log))) unusable.push_back("-wal");
  const std::uintmax_t rollbackBytes = fs::file_size(WithSuffix(file, "-journal"), error);
  if (!error && rollbackBytes > 0) unusable.push_back("-journal");
  return unusable;
}

// Copies the save and the journals SQLite would drop to
// prefs.db.leftover-<UTC time>, before SQLite opens (and so rewrites) them.
// A file that is no database at all is left to the recovery, which moves
// it aside whole with its journals. False, with why, when no copy was made.
bool KeepUnusableJournalsAside(const fs::path& file, std::string& why) {
  std::error_code error;
  const bool present = Taken(file);
  if (present &&
      !(fs::is_regular_file(file, error) && (fs::file_size(file, error) == 0 || IsDatabaseFile(file))))
    return true;
  const std::vector<const char*> journals = UnusableJournals(file);
  if (journals.empty()) return true;
  const std::optional<fs::path> aside = FreeAsideName(file, "leftover");
  if (!aside) {
    why = "every name for a copy is taken";
    return false;
  }
  std::vector<const char*> copied = journals;
  if (present) copied.insert(copied.begin(), "");
  std::string names;
  for (const char* suffix : copied) {
    fs::copy_file(WithSuffix(file, suffix), WithSuffix(*aside, suffix), error);
    if (error) {
      why = "cannot copy " + WithSuffix(file, suffix).string() + ": " + error.message();
      return false;
    }
    if (*suffix != '\0')
      names += (names.empty() ? "" : " and ") + WithSuffix(file, suffix).filename().string();
  }
  Log::Warning("The journal " + names +
               " beside the save holds changes SQLite cannot use; it was kept with its database as " +
               aside->string());
  return true;
}

// Where a damaged save's message sends the player.
std::string NewestBackupNote(const fs::path& dataDir) {
  const std::optional<std::string> newest = NewestSoundBackup(dataDir);
  if (!newest) return "; there is no sound backup of it";
  return "; the newest sound backup is " + (BackupsFolder(dataDir) / *newest).string() +
         " (garrison save restore " + *newest + ")";
}

}  // namespace

std::optional<fs::path> MoveSaveAside(const fs::path& file, std::string_view tag, std::string& why) {
  why = "every name for it is taken";
  const std::optional<fs::path> aside = FreeAsideName(file, tag);
  if (!aside || !MoveAside(file, *aside, why)) return std::nullopt;
  return aside;
}

std::optional<std::string> NewestSoundBackup(const fs::path& dataDir) {
  for (const std::string& name : ListBackups(dataDir)) {
    if (SqlitePrefsStore::Read(BackupsFolder(dataDir) / name).values) return name;
  }
  return std::nullopt;
}

std::unique_ptr<PrefsStore> OpenPrefsStore(const std::filesystem::path& dataDir) {
  if (dataDir.empty())
    return InMemory("No folder for the save is known (neither XDG_DATA_HOME nor HOME is set)");
  std::error_code folderError;
  fs::create_directories(dataDir, folderError);
  if (folderError) {
    return InMemory("Cannot create the save folder " + dataDir.string() + ": " + folderError.message());
  }
  const fs::path file = dataDir / kPrefsFileName;
  std::string why;
  if (!KeepUnusableJournalsAside(file, why)) {
    return InMemory("The save " + file.string() +
                    " has a journal SQLite cannot use, and it could not be kept (" + why +
                    "); the save is left as it is");
  }
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
  if (opened.store) return std::move(opened.store);
  if (!opened.damaged) return InMemory("Cannot open the save " + file.string() + ": " + opened.error);

  const std::string damage =
      "The save " + file.string() + " is damaged (" + opened.error + ")" + NewestBackupNote(dataDir);
  const std::optional<fs::path> aside = MoveSaveAside(file, "corrupt", why);
  if (!aside) {
    return InMemory(damage + " and could not be moved aside (" + why + "); it is left where it is");
  }
  SqlitePrefsStore::OpenResult fresh = SqlitePrefsStore::Open(file);
  if (!fresh.store) {
    return InMemory(damage + "; it was moved to " + aside->string() +
                    ", but a fresh save could not be created (" + fresh.error + ")");
  }
  Log::Error(damage + "; it was moved to " + aside->string() + " and the game starts with a fresh save");
  return std::move(fresh.store);
}

// ---------------------------------------------------------------------------
// Backups

std::optional<std::string> SqlitePrefsStore::KeepBackup(std::string& why) {
  Flush();
  const fs::path dataDir = file_.parent_path();
  const fs::path folder = BackupsFolder(dataDir);
  std::error_code folderError;
  fs::create_directories(folder, folderError);
  if (folderError) {
    why = "cannot create " + folder.string() + ": " + folderError.message();
    return std::nullopt;
  }
  const DateTime now = Clock::UtcNow();
  std::optional<fs::path> target;
  for (int attempt = 1; attempt <= kMaxAsideAttempts && !target; ++attempt) {
    const fs::path candidate = folder / BackupFileName(now, attempt);
    if (!Taken(candidate)) target = candidate;
  }
  if (!target) {
    why = "every name for a backup of this second is taken";
    return std::nullopt;
  }
  {
    // The writer is idle after the flush, and waits for the lock: the
    // connection is ours while the pages are copied.
    std::lock_guard lock(mutex_);
    if (std::optional<std::string> error = BackUpDatabase(db_.get(), *target)) {
      why = *error;
      return std::nullopt;
    }
  }
  for (const std::string& name : BackupsToRemove(ListBackups(dataDir), now)) {
    std::error_code removeError;
    fs::remove(folder / name, removeError);
    if (removeError)
      Log::Warning("Could not remove the old backup " + (folder / name).string() + ": " +
                   removeError.message());
  }
  return target->string();
}

}  // namespace garrison
