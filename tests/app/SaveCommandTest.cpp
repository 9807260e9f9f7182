/*
 * Runs RunSaveCommand in-process against throwaway data folders and checks its exit status, its
 * printed text and the files it leaves behind. Saves are written and read back directly through
 * SqlitePrefsStore, so the command is judged by what is on disk and not by its own report. A
 * manual clock, installed before each test, fixes the times that backups are stamped with. Status
 * 0 means done and 2 means refused; after a refusal the tests compare the save byte for byte with
 * what it was.
 */
#include "app/SaveCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/Clock.h"
#include "platform/PrefsTestSupport.h"
#include "platform/SaveBackups.h"
#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// 2026-12-20 10:00:00 UTC
constexpr DateTime kMorning{kUnixEpochTicks + 1797760800LL * kTicksPerSecond};

class SaveCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::SetSource(&clock_); }
  // The clock source is a pointer into this fixture, so it has to be cleared before the fixture is
  // destroyed, or later code would read a dead clock.
  void TearDown() override { Clock::SetSource(nullptr); }

  Outcome Run(const std::vector<std::string>& args, const fs::path& dataDir) {
    std::ostringstream out, err;
    const int status = RunSaveCommand(args, dataDir, out, err);
    return {status, out.str(), err.str()};
  }
  Outcome Run(const std::vector<std::string>& args) { return Run(args, dir_.Path()); }

  // Replaces the whole save: keys left from an earlier Write are deleted first. The assertion
  // returns only from this helper, so after a failed open the calling test still goes on.
  void Write(const fs::path& dataDir, const std::vector<std::pair<std::string, PrefValue>>& values) {
    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(dataDir / kPrefsFileName);
    ASSERT_TRUE(opened.store) << opened.error;
    opened.store->DeleteAll();
    for (const auto& [key, value] : values)
      opened.store->Set(key, value);
    // Closed before returning, because the tests go on to read the file's bytes or hand the folder
    // to the command.
    opened.store->Close();
  }

  // A start of the game: the save is opened and backed up.
  std::string Start() {
    std::unique_ptr<PrefsStore> store = OpenPrefsStore(dir_.Path());
    std::string why;
    const std::optional<std::string> kept = store->KeepBackup(why);
    EXPECT_TRUE(kept) << why;
    store->Close();
    // Moves time on only after the backup is stamped: the first backup reads 10:00:00, and
    // whatever runs next in the test sees 11:00:00.
    clock_.AdvanceSeconds(3600);
    // Only the file name is returned, since that is the form `restore` accepts; a path is refused.
    return kept ? fs::path(*kept).filename().string() : "";
  }

  // Pairs come in the order the read yields them, so expected lists must use it too: the last test
  // writes numberOfOpenedScenarios first but expects kIsSoundOn first. A failed read is recorded
  // as a failure and gives an empty list.
  std::vector<std::pair<std::string, PrefValue>> Saved(const fs::path& dataDir) {
    const SqlitePrefsStore::ReadResult read = SqlitePrefsStore::Read(dataDir / kPrefsFileName);
    EXPECT_TRUE(read.values) << read.error;
    return read.values
               ? std::vector<std::pair<std::string, PrefValue>>(read.values->begin(), read.values->end())
               : std::vector<std::pair<std::string, PrefValue>>{};
  }

  ManualClock clock_{kMorning};
  TempDir dir_;
};

TEST_F(SaveCommandTest, BackupsListTimeMoneyAndAreas) {
  // The money column joins the first two keys, "12.5" and 1 giving 12.5k, and the third key fills
  // the areas column.
  Write(dir_.Path(), {{"totalMoney_baseValueval", std::string("12.5")},
                      {"totalMoney_baseValuezzo", 1},
                      {"numberOfOpenedScenarios", 3}});
  const std::string name = Start();
  const Outcome list = Run({"backups"});
  EXPECT_EQ(list.status, 0) << list.err;
  // The time shown is the backup's own, 10:00:00, although the clock already stands at 11:00:00
  // when the list is printed.
  EXPECT_EQ(list.out, name + "\t2026-12-20 10:00:00 UTC\tmoney 12.5k\tareas 3\n");
}

// The save the restore replaces is moved aside whole, never deleted.
TEST_F(SaveCommandTest, RestoreMovesTheCurrentSaveAsideAndBringsTheBackupBack) {
  Write(dir_.Path(), {{"money", 100}});
  const std::string monday = Start();
  // Differs from the backup both in a value and by an extra key, so a restore that merged the two
  // saves, leaving "later" behind, would fail the comparison below.
  Write(dir_.Path(), {{"money", 7}, {"later", 1}});

  const Outcome restore = Run({"restore", monday});
  ASSERT_EQ(restore.status, 0) << restore.err;
  EXPECT_EQ(Saved(dir_.Path()), (std::vector<std::pair<std::string, PrefValue>>{{"money", 100}}));
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(dir_.Path())) {
    if (entry.path().filename().string().starts_with("prefs.db.before-restore-"))
      aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(restore.out.find(aside[0].string()), std::string::npos) << restore.out;
  const SqlitePrefsStore::ReadResult old = SqlitePrefsStore::Read(aside[0]);
  ASSERT_TRUE(old.values) << old.error;
  // "later" was only ever in the replaced save, so finding it proves the file set aside is that
  // save and not a copy of the backup.
  EXPECT_EQ(old.values->at("later"), PrefValue(1));
  EXPECT_TRUE(SqlitePrefsStore::Open(dir_.Path() / kPrefsFileName).store);
}

// A name must be one from the list: a path that leaves backups/ is refused
// before anything is read or moved.
TEST_F(SaveCommandTest, RestoreRefusesNamesNotInTheList) {
  Write(dir_.Path(), {{"money", 1}});
  Start();
  TempDir elsewhere;
  Write(elsewhere.Path(), {{"money", 666}});
  // Puts a real store where the first name's "../" leads, so that name is refused for its form and
  // not because the file is missing. The others are an absolute path to a real store, a
  // well-formed name with no backup behind it, and the live save's own name.
  fs::copy_file(elsewhere.Path() / kPrefsFileName, dir_.Path() / "prefs-20261220T100000Z.db");
  const std::string before = ReadBytes(dir_.Path() / kPrefsFileName);
  for (const std::string& name :
       std::vector<std::string>{"../prefs-20261220T100000Z.db", (elsewhere.Path() / kPrefsFileName).string(),
                                std::string("prefs-20991220T100000Z.db"), std::string("prefs.db")}) {
    const Outcome restore = Run({"restore", name});
    EXPECT_EQ(restore.status, 2) << name;
    EXPECT_NE(restore.err.find("no backup named"), std::string::npos) << restore.err;
  }
  EXPECT_EQ(ReadBytes(dir_.Path() / kPrefsFileName), before);
}

TEST_F(SaveCommandTest, ExportThenImportReproducesEveryKeyExactly) {
  std::vector<std::pair<std::string, PrefValue>> sample = SampleValues();
  Write(dir_.Path(), sample);
  const fs::path file = dir_.Path() / "base.txt";
  const Outcome exported = Run({"export", file.string()});
  ASSERT_EQ(exported.status, 0) << exported.err;

  TempDir other;
  // A key the import has to remove: if it stayed, the copy would hold one entry more than the
  // original.
  Write(other.Path(), {{"old", 1}});
  const Outcome imported = Run({"import", file.string()}, other.Path());
  ASSERT_EQ(imported.status, 0) << imported.err;
  const auto original = Saved(dir_.Path());
  const auto copy = Saved(other.Path());
  ASSERT_EQ(copy.size(), original.size());
  // Entries are compared by position, which works because both lists come from the same kind of
  // read; the size check above keeps the index in range.
  for (std::size_t i = 0; i < copy.size(); ++i) {
    EXPECT_EQ(copy[i].first, original[i].first);
    EXPECT_TRUE(SameValue(original[i].second, copy[i].second)) << copy[i].first;
  }
  // The save it replaced is kept as a backup.
  const std::vector<std::string> backups = ListBackups(other.Path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(SqlitePrefsStore::Read(BackupsFolder(other.Path()) / backups[0]).values->at("old"), PrefValue(1));
  // And a save exported again is the same text.
  const fs::path again = dir_.Path() / "again.txt";
  // Exported from the other folder, so text that depended on where the save lives would differ
  // here.
  ASSERT_EQ(Run({"export", again.string()}, other.Path()).status, 0);
  EXPECT_EQ(ReadBytes(again), ReadBytes(file));
}

TEST_F(SaveCommandTest, ARefusedImportChangesNothingAndNamesTheLine) {
  // The line numbers expected below depend on the save holding just these two keys; another key
  // would shift them.
  Write(dir_.Path(), {{"gems", 5}, {"money", std::string("1E+20")}});
  const fs::path good = dir_.Path() / "good.txt";
  ASSERT_EQ(Run({"export", good.string()}).status, 0);
  const std::string text = ReadBytes(good);
  std::string edited = text;
  edited.replace(edited.find("\t5\n"), 3, "\t500\n");
  std::string versioned = text;
  // 15 is the length of "garrison-save 9", so the replacement overwrites the start of the header
  // without shifting the text after it.
  versioned.replace(0, 15, "garrison-save 9");
  const struct {
    const char* what;
    std::string text;
    const char* line;
  } cases[] = {{"edited", edited, "line 4:"},
               {"truncated", text.substr(0, text.find("money")), "line 3:"},
               {"wrong version", versioned, "line 1:"}};
  // The live save now differs from the exported one, so even a partly applied import would change
  // the bytes compared below.
  Write(dir_.Path(), {{"gems", 1}});
  const std::string before = ReadBytes(dir_.Path() / kPrefsFileName);
  for (const auto& c : cases) {
    const fs::path file = dir_.Path() / "bad.txt";
    WriteBytes(file, c.text);
    const Outcome imported = Run({"import", file.string()});
    EXPECT_EQ(imported.status, 2) << c.what;
    EXPECT_NE(imported.err.find(c.line), std::string::npos) << c.what << ": " << imported.err;
    EXPECT_NE(imported.err.find("the save is unchanged"), std::string::npos) << imported.err;
  }
  EXPECT_EQ(ReadBytes(dir_.Path() / kPrefsFileName), before);
  // Write makes no backups itself, so one found here could only come from an import that backed up
  // the save before it had checked the file.
  EXPECT_TRUE(ListBackups(dir_.Path()).empty());
}

// The load's own checks run on what is imported: a count of areas no base
// can have is pulled back in, with the load's message, and the rest of the
// file comes in as it was.
TEST_F(SaveCommandTest, ImportMendsWhatTheLoadWouldMendWithItsMessage) {
  TempDir source;
  // Written straight to the store, so 99 reaches the export file unmended and it is the import
  // that meets it.
  Write(source.Path(), {{"numberOfOpenedScenarios", 99}, {"kIsSoundOn", 0}});
  const fs::path file = dir_.Path() / "hostile.txt";
  ASSERT_EQ(Run({"export", file.string()}, source.Path()).status, 0);
  const Outcome imported = Run({"import", file.string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_NE(imported.err.find("numberOfOpenedScenarios: saved 99 is outside 1..16; using 16"),
            std::string::npos)
      << imported.err;
  // Two values come in but one is counted: 99 is cut to 16, the top of the range, while kIsSoundOn
  // passes untouched.
  EXPECT_NE(imported.out.find("1 of them mended"), std::string::npos) << imported.out;
  EXPECT_EQ(Saved(dir_.Path()), (std::vector<std::pair<std::string, PrefValue>>{
                                    {"kIsSoundOn", 0}, {"numberOfOpenedScenarios", 16}}));
}

}  // namespace
}  // namespace garrison
