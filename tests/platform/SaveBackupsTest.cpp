/*
 * Checks how backups of the save are named, which of them are kept, and how a damaged save points
 * to one that can be read. A ManualClock supplies the time that goes into the names, so a test can
 * run through weeks of starts at once and compare exact file names. Each test that touches files
 * works in its own temporary folder with real SQLite stores.
 */
#include "platform/SaveBackups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PrefsTestSupport.h"
#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {
namespace {

constexpr std::int64_t kHour = 3600 * kTicksPerSecond;
constexpr std::int64_t kDay = 24 * kHour;
// 2026-12-01 00:00:00 UTC
constexpr DateTime kFirstDay{kUnixEpochTicks + 1796083200LL * kTicksPerSecond};

TEST(BackupNamesTest, NamesCarryTheirUtcTimeAndNothingElseReadsAsOne) {
  // 6 h, 35 min and 7 s after midnight, which gives the 063507 in the names below.
  const DateTime at{kFirstDay.ticks + 6 * kHour + 35 * 60 * kTicksPerSecond + 7 * kTicksPerSecond};
  EXPECT_EQ(BackupFileName(at), "prefs-20261201T063507Z.db");
  EXPECT_EQ(BackupFileName(at, 3), "prefs-20261201T063507Z-3.db");
  EXPECT_EQ(BackupTimeText(at), "2026-12-01 06:35:07 UTC");
  // The number after the time only tells apart backups of the same second, so it doesn't change
  // the time read back.
  EXPECT_EQ(BackupTime("prefs-20261201T063507Z-3.db")->ticks, at.ticks);
  // Refused are names with any path part, month 13, hour 24 with minute 60, a suffix of 0 or none
  // after the dash, and a letter among the digits.
  for (const char* refused :
       {"../prefs-20261201T063507Z.db", "prefs-20261201T063507Z.db/..", "prefs.db",
        "prefs-20261301T063507Z.db", "prefs-20261201T246000Z.db", "prefs-20261201T063507Z-0.db",
        "prefs-20261201T063507Z-.db", "/tmp/prefs-20261201T063507Z.db", "", "prefs-2026120xT063507Z.db"}) {
    EXPECT_FALSE(BackupTime(refused)) << refused;
  }
}

// Three starts a day for twenty days, each keeping a backup through the
// store: what stays is the five newest and the newest of each of the last
// seven days.
TEST(BackupRotationTest, KeepsTheLastFiveStartsAndOneADayForAWeek) {
  TempDir dir;
  ManualClock clock(kFirstDay);
  Clock::SetSource(&clock);
  for (int day = 0; day < 20; ++day) {
    for (int start : {8, 13, 20}) {
      clock.Set({kFirstDay.ticks + day * kDay + start * kHour});
      // Opened afresh each time, as at a real start of the game, so the rotation has only the
      // files on disk to go by.
      SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(dir.Path() / kPrefsFileName);
      ASSERT_TRUE(opened.store) << opened.error;
      // Encodes day and hour, so the content shows which start a backup came from: day 13 at 20:00
      // gives 1320.
      opened.store->Set("start", day * 100 + start);
      std::string why;
      ASSERT_TRUE(opened.store->KeepBackup(why)) << why;
      opened.store->Close();
    }
  }
  Clock::SetSource(nullptr);

  const std::vector<std::string> kept = ListBackups(dir.Path());
  std::vector<std::string> expected;
  // The list runs from newest to oldest. Day 19 has three starts and day 18 gives two more, which
  // makes the five newest.
  for (int start : {20, 13, 8})
    expected.push_back(BackupFileName({kFirstDay.ticks + 19 * kDay + start * kHour}));
  for (int start : {20, 13})
    expected.push_back(BackupFileName({kFirstDay.ticks + 18 * kDay + start * kHour}));
  // Days 19 and 18 already have their newest backup among those five, so the week adds one each
  // for days 17 to 13. Ten files stay in all.
  for (int day = 17; day >= 13; --day)
    expected.push_back(BackupFileName({kFirstDay.ticks + day * kDay + 20 * kHour}));
  EXPECT_EQ(kept, expected);

  // Each backup is a sound save on its own: no journal, the value of its start.
  const SqlitePrefsStore::ReadResult oldest = SqlitePrefsStore::Read(BackupsFolder(dir.Path()) / kept.back());
  ASSERT_TRUE(oldest.values) << oldest.error;
  EXPECT_EQ(oldest.values->at("start"), PrefValue(13 * 100 + 20));
  for (const auto& entry : std::filesystem::directory_iterator(BackupsFolder(dir.Path())))
    EXPECT_TRUE(BackupTime(entry.path().filename().string())) << entry.path();
}

TEST(BackupRotationTest, TwoBackupsInOneSecondBothStay) {
  TempDir dir;
  ManualClock clock(kFirstDay);
  Clock::SetSource(&clock);
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(dir.Path() / kPrefsFileName);
  ASSERT_TRUE(opened.store);
  std::string why;
  ASSERT_TRUE(opened.store->KeepBackup(why)) << why;
  // The clock hasn't moved, so the second backup takes the suffix 2 instead of replacing the
  // first.
  ASSERT_TRUE(opened.store->KeepBackup(why)) << why;
  Clock::SetSource(nullptr);
  // The later backup comes first. Sorting the names as plain text in reverse would swap the two,
  // since '-' sorts before '.'.
  EXPECT_EQ(ListBackups(dir.Path()),
            (std::vector<std::string>{BackupFileName(kFirstDay, 2), BackupFileName(kFirstDay)}));
}

// A damaged save's message sends the player to the newest backup that
// reads, past a newer one that is damaged too.
TEST(BackupRotationTest, DamagedSaveNamesTheNewestSoundBackup) {
  TempDir dir;
  ManualClock clock(kFirstDay);
  Clock::SetSource(&clock);
  {
    std::unique_ptr<PrefsStore> store = OpenPrefsStore(dir.Path());
    store->Set("money", 5);
    std::string why;
    ASSERT_TRUE(store->KeepBackup(why)) << why;
    store->Close();
  }
  Clock::SetSource(nullptr);
  std::filesystem::create_directories(BackupsFolder(dir.Path()));
  // Dated a day after the real backup but unreadable, so picking by name alone would choose the
  // wrong file.
  WriteBytes(BackupsFolder(dir.Path()) / BackupFileName({kFirstDay.ticks + kDay}), "not a database");
  WriteBytes(dir.Path() / kPrefsFileName, std::string(4096, 'x'));

  // Must exist before the store is opened, as a capture sees only what is written during its
  // lifetime.
  LogCapture capture;
  const std::unique_ptr<PrefsStore> fresh = OpenPrefsStore(dir.Path());
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
  // The message gives the full path of the sound backup, but the restore command takes just its
  // file name.
  EXPECT_TRUE(capture.ContainsFragment("the newest sound backup is " +
                                       (BackupsFolder(dir.Path()) / BackupFileName(kFirstDay)).string() +
                                       " (garrison save restore " + BackupFileName(kFirstDay) + ")"));
}

}  // namespace
}  // namespace garrison
