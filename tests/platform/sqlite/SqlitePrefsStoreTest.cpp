// The SQLite store on its own: what a crash keeps, what a commit costs, and
// what happens to a save file that cannot be used. Damaged files are made
// here with SQLite itself, as only a real database can be wrong in the ways
// that matter.
#include "platform/sqlite/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <regex>
#include <set>
#include <thread>

#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/PrefsTestSupport.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

// Runs SQL through a connection of its own, so that a case can build a database the store would
// not write itself. sqlite3_open creates a missing file, and sqlite3_exec runs the statements in
// order and stops at the first that fails. A failed ASSERT leaves this helper but not the test
// that called it.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  EXPECT_EQ(code, SQLITE_OK) << (message ? message : "");
  // SQLite allocates the message only on an error; sqlite3_free accepts the null of a success.
  sqlite3_free(message);
  sqlite3_close(db);
}

// The sound table that the bad rows and foreign objects are added to, so that each such case has
// one fault. A BLOB column converts nothing, so a value keeps the storage class it was inserted
// with.
constexpr const char* kGoodTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value BLOB);";

class SqlitePrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  void TearDown() override { Log::SetConsoleEnabled(true); }

  fs::path File() const { return dir_.Path() / kPrefsFileName; }

  // A failed open is reported but still returns null, and the test would then crash at its first
  // use. Tests reset the old store before they assign a new one, since the assignment would
  // otherwise open the second store while the first still holds the file.
  std::unique_ptr<SqlitePrefsStore> Open() {
    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(File());
    EXPECT_TRUE(opened.store) << opened.error;
    return std::move(opened.store);
  }

  TempDir dir_;
};

TEST_F(SqlitePrefsStoreTest, OnlyCommittedChangesSurviveACrash) {
  auto store = Open();
  store->Set("money", 100);
  store->Set("name", std::string("base"));
  store->Commit();

  store->Set("money", 250);
  store->Set("new", 1.5f);
  store->DeleteKey("name");
  EXPECT_TRUE(store->HasUnsavedChanges());
  // Neither Commit nor Close comes first, so destroying the store must drop the pending changes,
  // not save them.
  store.reset();  // the process dies mid-frame

  store = Open();
  EXPECT_EQ(store->Get("money"), PrefValue(100));
  EXPECT_EQ(store->Get("name"), PrefValue(std::string("base")));
  EXPECT_FALSE(store->HasKey("new"));

  store->DeleteAll();
  store.reset();
  store = Open();
  // The two keys are "money" and "name": the DeleteAll before the reset was never committed
  // either.
  EXPECT_EQ(store->All().size(), 2u);
}

TEST_F(SqlitePrefsStoreTest, ResavingUnchangedValuesWritesNothingButASignChangeIsSaved) {
  auto store = Open();
  for (const auto& [key, value] : SampleValues())
    store->Set(key, value);
  store->Set("zero", 0.0f);
  store->Flush();
  // Measured after Flush, because after a mere Commit the writer might still be adding to the
  // journal.
  const auto walSize = fs::file_size(fs::path(File().native() + "-wal"));

  for (const auto& [key, value] : SampleValues())
    store->Set(key, value);
  store->Set("zero", 0.0f);
  EXPECT_FALSE(store->HasUnsavedChanges());
  store->Flush();
  // A commit appends pages to the journal, so an equal size shows that the second Flush wrote
  // none.
  EXPECT_EQ(fs::file_size(fs::path(File().native() + "-wal")), walSize);

  // -0.0f == 0.0f is true, so a store that compared floats with == would take this for an
  // unchanged value and lose the sign.
  store->Set("zero", -0.0f);
  EXPECT_TRUE(store->HasUnsavedChanges());
  store->Commit();
  store.reset();
  // The sign is read with signbit because an equality check would pass for either zero. No Flush
  // came before the reset, so the committed change must reach the file while the store is being
  // destroyed.
  EXPECT_TRUE(std::signbit(std::get<float>(*Open()->Get("zero"))));
}

TEST_F(SqlitePrefsStoreTest, CloseLeavesTheDatabaseFileComplete) {
  auto store = Open();
  store->Set("level", 12);
  // The store object outlives the copy below, so Close itself, not the destructor, has to complete
  // the file.
  store->Close();

  // The database file alone, without its journal, holds the save.
  TempDir copy;
  fs::copy_file(File(), copy.Path() / kPrefsFileName);
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(copy.Path() / kPrefsFileName);
  ASSERT_TRUE(opened.store) << opened.error;
  EXPECT_EQ(opened.store->Get("level"), PrefValue(12));
}

// Commit only hands the changes over; quitting right after must still find
// every commit in the file, the last one last.
TEST_F(SqlitePrefsStoreTest, CommitsHandedToTheWriterSurviveAQuitRightAfter) {
  auto store = Open();
  // PlayerPrefs is handed a plain pointer while the test keeps ownership, so it must be detached
  // again before the store is destroyed.
  PlayerPrefs::Use(store.get());
  FrameLoop loop;
  for (int frame = 1; frame <= 50; ++frame) {
    PlayerPrefs::SetInt("frame", frame);
    PlayerPrefs::SetInt("seen" + std::to_string(frame), frame);
    // "seen10" was set fifteen frames earlier, so its deletion belongs to a later commit than its
    // value. Commits written out of order could bring the key back.
    if (frame == 25) PlayerPrefs::DeleteKey("seen10");
    // The test calls no Commit or Flush of its own: stepping and quitting the loop have to save.
    loop.Step(1.0f / 60.0f);
  }
  loop.Quit();
  PlayerPrefs::Use(nullptr);
  EXPECT_FALSE(store->HasUnsavedChanges());
  store.reset();

  store = Open();
  EXPECT_EQ(store->Get("frame"), PrefValue(50));
  // "frame" plus fifty "seen" keys, less the deleted "seen10": 1 + 50 - 1 = 50.
  EXPECT_EQ(store->All().size(), 50u);
  EXPECT_FALSE(store->HasKey("seen10"));
}

// Another connection holds the write lock: the writer fails, keeps every
// change it was handed, says so once on the caller's thread, and saves them
// all once the lock is gone.
TEST_F(SqlitePrefsStoreTest, FailedCommitIsReportedOnceAndKeepsItsChanges) {
  auto store = Open();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first
  // write, and the store's commit would get through.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  LogCapture capture;
  store->Set("gems", 3);
  store->Commit();
  // Commit returns without reporting the writer's outcome, so no error may show yet.
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 0);
  // The same key changes again while its first value is still unsaved. The later value must win
  // when both are finally written, so the file has to end with 4, not 3.
  store->Set("gems", 4);
  store->Set("level", 2);
  store->Flush();
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
  EXPECT_TRUE(capture.ContainsFragment("saved again at the next commit"));
  EXPECT_TRUE(store->HasUnsavedChanges());

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Nothing was set since the failure, so this Flush has to write the changes that were kept from
  // it.
  store->Flush();
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
  store.reset();
  store = Open();
  EXPECT_EQ(store->Get("gems"), PrefValue(4));
  EXPECT_EQ(store->Get("level"), PrefValue(2));
}

// Flush must also wait for a commit the writer has already taken: pause and
// quit return only once the save is in the file, or closing the store would
// fold the journal in during the write. Another connection holds the write
// lock long enough for the writer to take the commit and wait on the lock.
TEST_F(SqlitePrefsStoreTest, FlushWaitsForTheCommitTheWriterIsWriting) {
  auto store = Open();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  constexpr int kKeys = 200;
  for (int key = 0; key < kKeys; ++key)
    store->Set("key" + std::to_string(key), key);
  store->Commit();
  // The lock is held for about 500 ms after the commit: 200 ms here, then 300 ms in the thread.
  // Flush is therefore called while the write is still blocked.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the writer takes it and waits
  // Destroying a thread that was not joined ends the process, so no ASSERT, which could return
  // early, may stand between here and the join.
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  });
  store->Flush();
  EXPECT_FALSE(store->HasUnsavedChanges());
  release.join();

  sqlite3_stmt* count = nullptr;
  // The count is read through the other connection, which sees what is committed to the file and
  // nothing of the store's own memory.
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*), sum(value) FROM prefs", -1, &count, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), kKeys);
  // The values 0 to 199 add up to 200 * 199 / 2 = 19900, so a wrong value shows even when the
  // number of rows is right.
  EXPECT_EQ(sqlite3_column_int(count, 1), kKeys * (kKeys - 1) / 2);
  sqlite3_finalize(count);
  sqlite3_close(other);
}

// ---------------------------------------------------------------------------
// Recovery

struct Damage {
  const char* name;
  // A plain function pointer, so the lambdas in the table may capture nothing and get the path as
  // their argument.
  void (*make)(const fs::path& file);
  // Puts made-up "-wal" and "-shm" files beside the save, which must move along with it.
  bool withCompanions;
  const char* reason = nullptr;  // a fragment the message must hold
};

// GoogleTest finds this by overload and prints the name in its messages instead of the raw bytes
// of the struct.
void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

// The values alone take 300 * 100 = 30,000 bytes, so the file spans many pages and cutting it in
// half loses whole ones. Close comes last so that the pages are in the database file and not in
// its journal.
void WriteSaveOfManyPages(const fs::path& file) {
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
  ASSERT_TRUE(opened.store);
  for (int i = 0; i < 300; ++i)
    opened.store->Set("key" + std::to_string(i), std::string(100, 'x'));
  opened.store->Close();
}

// Ten keys on one page, then one bit of the key "key03" flipped so that it
// reads "key0s" and sorts out of place: the quick check still passes.
void WriteSaveWithAKeyOutOfOrder(const fs::path& file) {
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
  ASSERT_TRUE(opened.store);
  for (int i = 0; i < 10; ++i)
    opened.store->Set("key0" + std::to_string(i), i);
  opened.store->Close();
  opened.store.reset();
  std::string bytes = ReadBytes(file);
  const std::size_t at = bytes.find("key03");
  ASSERT_NE(at, std::string::npos);
  // The key's bytes must occur once, so that the flip changes the sole copy and no other place
  // still holds the old key.
  ASSERT_EQ(bytes.find("key03", at + 1), std::string::npos);
  // The fifth character '3' is 0x33, and 0x33 ^ 0x40 = 0x73 is 's'. The length stays the same, so
  // the record still parses, but "key0s" now stands before "key04" although it sorts after
  // "key09".
  bytes[at + 4] ^= 0x40;
  WriteBytes(file, bytes);

  std::string quick;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The check gives one row, "ok", when it passes. The result code can be ignored: if the call
  // fails, the string stays empty and the assertion below stops the case.
  sqlite3_exec(
      db, "PRAGMA quick_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0];
        return 0;
      },
      &quick, nullptr);
  sqlite3_close(db);
  // Guards the point of this case: if the quick check found the damage, the case would no longer
  // show that the store looks deeper.
  ASSERT_EQ(quick, "ok") << "the damage should pass the quick check";
}

// From files that are no database, through wrong tables and rows that do not fit their type code,
// to sound tables with foreign objects beside them. A new entry runs through the same recovery
// test and needs a name of its own.
const Damage kDamages[] = {
    {"NotADatabase", [](const fs::path& file) { WriteBytes(file, std::string(5000, 'z')); }, false},
    {"NotADatabaseWithJournalFiles", [](const fs::path& file) { WriteBytes(file, "hello, not sqlite"); },
     true},
    {"TruncatedDatabase",
     [](const fs::path& file) {
       WriteSaveOfManyPages(file);
       fs::resize_file(file, fs::file_size(file) / 2);
     },
     false},
    {"TableWithoutTypeColumn",
     [](const fs::path& file) { Sql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"); }, false},
    {"TableWithoutPrimaryKey",
     [](const fs::path& file) { Sql(file, "CREATE TABLE prefs(key TEXT, type INTEGER, value BLOB);"); },
     false},
    {"AnotherDatabase",
     [](const fs::path& file) { Sql(file, "CREATE TABLE scores(name TEXT, points INT);"); }, false},
    {"IntHoldingText",
     [](const fs::path& file) {
       Sql(file, std::string(kGoodTable) + "INSERT INTO prefs VALUES('a', 0, 'ten');");
     },
     false},
    {"IntOutOfRange",
     [](const fs::path& file) {
       // The number is 2^40, which SQLite's 64-bit integers hold but a 32-bit int does not. Cut
       // down to 32 bits it would read as a believable 0.
       Sql(file, std::string(kGoodTable) + "INSERT INTO prefs VALUES('a', 0, 1099511627776);");
     },
     false},
    {"FloatNotANumber",
     [](const fs::path& file) {
       Sql(file, std::string(kGoodTable) + "INSERT INTO prefs VALUES('a', 1, 'abc');");
     },
     false},
    {"FloatStoredAsReal",
     [](const fs::path& file) {
       // A float could hold 1.5 exactly, yet a REAL in this column still counts as damage.
       Sql(file, std::string(kGoodTable) + "INSERT INTO prefs VALUES('a', 1, 1.5);");
     },
     false},
    {"StringHoldingInt",
     [](const fs::path& file) {
       // The value column keeps 42 an integer; a TEXT column would turn it into '42' and the fault
       // would be gone.
       Sql(file, std::string(kGoodTable) + "INSERT INTO prefs VALUES('a', 2, 42);");
     },
     false},
    {"IntArrayOfFiveBytes",
     [](const fs::path& file) {
       Sql(file, std::string(kGoodTable) + "INSERT INTO prefs VALUES('a', 3, x'0102030405');");
     },
     false},
    {"UnknownTypeCode",
     [](const fs::path& file) {
       Sql(file, std::string(kGoodTable) + "INSERT INTO prefs VALUES('a', 7, 1);");
     },
     false},
    {"TypeCodeNotAnInteger",
     [](const fs::path& file) {
       // SQLite lets text into an INTEGER column when it does not read as a number, so NOT NULL
       // and the declared type do not keep this row out.
       Sql(file, std::string(kGoodTable) + "INSERT INTO prefs VALUES('a', 'int', 1);");
     },
     false},
    {"KeyOutOfOrder", WriteSaveWithAKeyOutOfOrder, false, "integrity check failed"},
    {"TriggerThatDeletesKeys",
     [](const fs::path& file) {
       // Both rows are good; the trigger is the fault. Updating 'a' would delete 'b', so an
       // ordinary save would lose keys.
       Sql(file, std::string(kGoodTable) +
                     "INSERT INTO prefs VALUES('a', 0, 1), ('b', 0, 2);"
                     "CREATE TRIGGER keep_one AFTER UPDATE ON prefs BEGIN DELETE FROM prefs WHERE key <> "
                     "new.key; END;");
     },
     false, "foreign trigger \"keep_one\""},
    {"ViewBesideTheTable",
     [](const fs::path& file) {
       Sql(file, std::string(kGoodTable) + "CREATE VIEW keys AS SELECT key FROM prefs;");
     },
     false, "foreign view"},
    {"TableBesideTheTable",
     [](const fs::path& file) { Sql(file, std::string(kGoodTable) + "CREATE TABLE extra(x);"); }, false,
     "foreign table"},
    {"IndexOfItsOwn",
     [](const fs::path& file) {
       Sql(file, std::string(kGoodTable) + "CREATE INDEX by_type ON prefs(type);");
     },
     false, "foreign index"},
};

// Serves both TEST_P and TEST_F. The TEST_F cases run once, without a Damage, and must not call
// GetParam.
class PrefsRecoveryTest : public ::testing::TestWithParam<Damage> {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  void TearDown() override { Log::SetConsoleEnabled(true); }

  fs::path File() const { return dir_.Path() / kPrefsFileName; }

  // Every file the recovery moved the save to (its companions aside).
  std::vector<fs::path> AsideFiles() const {
    // The whole name must match, so a number such as "-2" at the end is accepted and "-wal" or
    // "-shm" is not. The pattern spells out the save's file name and has to follow kPrefsFileName
    // if that changes.
    const std::regex name(R"(prefs\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_.Path())) {
      if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    return found;
  }

  TempDir dir_;
};

TEST_P(PrefsRecoveryTest, DamagedSaveIsMovedAsideAndTheGameStartsFresh) {
  GetParam().make(File());
  // Read before the recovery runs, as the file at this path is a fresh save afterwards.
  const std::string original = ReadBytes(File());
  const std::string wal = "the journal of a damaged save";
  if (GetParam().withCompanions) {
    WriteBytes(File().native() + "-wal", wal);
    WriteBytes(File().native() + "-shm", "its index, which SQLite rebuilds");
  }

  LogCapture capture;
  std::unique_ptr<PrefsStore> store = OpenPrefsStore(dir_.Path());

  ASSERT_TRUE(store);
  EXPECT_TRUE(store->All().empty());
  // A store kept in memory would be empty as well, so its type is what tells a fresh save on disk
  // from the fallback.
  EXPECT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr) << "the fresh save should be on disk";
  ASSERT_EQ(capture.CountLevel(LogLevel::Error), 1);
  EXPECT_EQ(capture.Entries().size(), 1u);
  const std::vector<fs::path> aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
  EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the moved file differs from the damaged save";
  EXPECT_TRUE(capture.ContainsFragment("moved to " + aside[0].string()));
  EXPECT_EQ(capture.Entries()[0].text.find('\n'), std::string::npos) << "the report should be one line";
  if (GetParam().reason) {
    EXPECT_TRUE(capture.ContainsFragment(GetParam().reason)) << capture.Entries()[0].text;
  }
  if (GetParam().withCompanions) {
    EXPECT_EQ(ReadBytes(aside[0].native() + "-wal"), wal);
    EXPECT_TRUE(fs::exists(aside[0].native() + "-shm"));
  }

  // The fresh save must also last: a value written to it has to come back when the same folder is
  // opened again.
  store->Set("restarted", 1);
  store->Close();
  store.reset();
  EXPECT_EQ(OpenPrefsStore(dir_.Path())->Get("restarted"), PrefValue(1));
}

INSTANTIATE_TEST_SUITE_P(Damages, PrefsRecoveryTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& param) { return param.param.name; });

TEST_F(PrefsRecoveryTest, EarlierDamagedSavesAreNeverOverwritten) {
  // Names the recovery could pick in the next few seconds, already taken.
  std::set<fs::path> earlier;
  const auto now = std::chrono::system_clock::now();
  // Five names, from the current second to four seconds ahead, so that the recovery meets a taken
  // one even if it starts a little later.
  for (int second = 0; second < 5; ++second) {
    const std::time_t moment = std::chrono::system_clock::to_time_t(now + std::chrono::seconds(second));
    std::tm utc{};
    // The stamp ends in Z, so it has to be in UTC; local time would give names the recovery does
    // not pick.
    gmtime_r(&moment, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const fs::path taken = File().native() + ".corrupt-" + stamp;
    WriteBytes(taken, "an earlier damaged save");
    earlier.insert(taken);
  }
  WriteBytes(File(), "not a database either");

  std::unique_ptr<PrefsStore> store = OpenPrefsStore(dir_.Path());

  int moved = 0;
  for (const fs::path& file : AsideFiles()) {
    if (earlier.count(file)) {
      EXPECT_EQ(ReadBytes(file), "an earlier damaged save");
    } else {
      EXPECT_EQ(ReadBytes(file), "not a database either");
      // The first name tried is taken, and numbering goes on from 2.
      EXPECT_TRUE(file.native().ends_with("-2")) << file;
      ++moved;
    }
  }
  EXPECT_EQ(moved, 1);
}

TEST_F(PrefsRecoveryTest, UnusableFolderOrFileFallsBackToMemoryAndMovesNothing) {
  WriteBytes(dir_.Path() / "a file", "");
  fs::create_directories(File());  // a folder where the save should be

  // The first folder cannot be created, as its parent is a regular file. The second exists, but a
  // folder stands at the save's own path.
  for (const fs::path& dataDir : {dir_.Path() / "a file" / "garrison", dir_.Path()}) {
    LogCapture capture;
    std::unique_ptr<PrefsStore> store = OpenPrefsStore(dataDir);
    ASSERT_TRUE(store);
    EXPECT_EQ(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr) << dataDir;
    // The fallback has to work as a store for the session, not merely exist.
    store->Set("still playing", 1);
    EXPECT_TRUE(store->HasKey("still playing"));
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1) << dataDir;
    EXPECT_TRUE(capture.ContainsFragment("in-memory save")) << dataDir;
  }
  EXPECT_TRUE(fs::is_directory(File()));
  EXPECT_TRUE(AsideFiles().empty());
}

// A journal beside the save that SQLite would drop is copied, with its
// database, before SQLite overwrites it; a journal it can use is not.
TEST_F(PrefsRecoveryTest, JournalsSQLiteCannotUseAreKeptWithTheirDatabase) {
  struct Case {
    const char* name;
    void (*spoil)(const fs::path& file);
    // Empty means that nothing may be copied and nothing logged.
    std::vector<std::string> kept;  // the companions copied with the database
    // Whether "second", the later of the two commits, can still be read.
    bool lastCommitRead;
  };
  const std::vector<Case> cases = {
      {"the journal of a crash", [](const fs::path&) {}, {}, true},
      {"a bit flipped in the last commit",
       [](const fs::path& file) {
         const fs::path log = file.native() + "-wal";
         std::string bytes = ReadBytes(log);
         // A hundred bytes from the end lies inside the last page written to the journal. Its
         // checksum no longer matches, so SQLite drops the last commit and still reads the first.
         bytes[bytes.size() - 100] ^= 0x01;
         WriteBytes(log, bytes);
       },
       {"-wal"},
       false},
      {"a rollback journal",
       [](const fs::path& file) { WriteBytes(file.native() + "-journal", "left by a foreign program"); },
       {"-journal"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store runs in one folder and its files are copied to another while it is open. When it
    // is destroyed, whatever it does to its journal leaves the copy alone.
    TempDir running;
    TempDir crashed;
    const fs::path file = crashed.Path() / kPrefsFileName;
    {
      // The files as a killed game leaves them: both commits in the journal.
      SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(running.Path() / kPrefsFileName);
      ASSERT_TRUE(opened.store);
      opened.store->Set("first", 1);
      // Flushed separately so that the journal holds two commits, and damage to the last leaves
      // the first whole.
      opened.store->Flush();
      opened.store->Set("second", 2);
      opened.store->Flush();
      // The "-shm" file is left out, since SQLite rebuilds it from the journal.
      for (const char* suffix : {"", "-wal"})
        fs::copy_file(running.Path() / (std::string(kPrefsFileName) + suffix),
                      crashed.Path() / (std::string(kPrefsFileName) + suffix));
    }
    c.spoil(file);
    // Taken after the spoiling and before the open, so the copies are held against the very bytes
    // SQLite was about to drop.
    std::map<std::string, std::string> before;
    for (const char* suffix : {"", "-wal", "-journal"}) {
      if (fs::exists(file.native() + suffix)) before[suffix] = ReadBytes(file.native() + suffix);
    }

    LogCapture capture;
    std::unique_ptr<PrefsStore> store = OpenPrefsStore(crashed.Path());
    ASSERT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);
    EXPECT_EQ(store->Get("first"), PrefValue(1));
    EXPECT_EQ(store->HasKey("second"), c.lastCommitRead);

    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(crashed.Path())) {
      // Matches the database copy alone; its companions carry a further suffix and are looked up
      // by name below.
      if (std::regex_match(entry.path().filename().string(),
                           std::regex(R"(prefs\.db\.leftover-\d{8}T\d{6}Z)")))
        copies.push_back(entry.path());
    }
    if (c.kept.empty()) {
      EXPECT_TRUE(copies.empty());
      EXPECT_TRUE(capture.Entries().empty());
      continue;
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadBytes(copies[0]) == before[""]) << "the database copy differs";
    for (const std::string& suffix : c.kept)
      EXPECT_TRUE(ReadBytes(copies[0].native() + suffix) == before[suffix]) << suffix << " copy differs";
    ASSERT_EQ(capture.Entries().size(), 1u);
    // A warning and not an error, since the save itself opened and the game goes on with it.
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Warning);
    EXPECT_TRUE(capture.ContainsFragment("kept with its database as " + copies[0].string()));
  }
}

}  // namespace
}  // namespace garrison
