/*
 * Names, dates, lists and thins out the backups of the save. A moment is turned into UTC calendar
 * fields to make a file name, and the reverse parse decides which names count as backups at all.
 * Both the folder listing and the rotation go through that parse, so a file it refuses is neither
 * listed nor chosen for removal. The rotation works on names and a given time alone: it returns
 * what should go and deletes nothing itself.
 */
#include "platform/SaveBackups.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <set>
#include <system_error>

namespace garrison {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr std::string_view kPrefix = "prefs-";
constexpr std::string_view kExtension = ".db";
constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds down, also before 1970, where plain integer division would round towards zero. One tick
// before the epoch gives -((1 + kTicksPerSecond - 1) / kTicksPerSecond) = -1, not 0.
std::int64_t UnixSeconds(DateTime utc) {
  const std::int64_t ticks = utc.ticks - kUnixEpochTicks;
  return ticks >= 0 ? ticks / kTicksPerSecond : -((-ticks + kTicksPerSecond - 1) / kTicksPerSecond);
}

// The day number counted from 1970-01-01, rounded down in the same way: second 86399 is day 0,
// second 86400 is day 1 and second -1 is day -1.
std::int64_t UtcDay(DateTime utc) {
  const std::int64_t seconds = UnixSeconds(utc);
  return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

struct Civil {
  int year, month, day, hour, minute, second;
};

Civil CivilOf(DateTime utc) {
  const std::int64_t seconds = UnixSeconds(utc);
  const std::int64_t day = UtcDay(utc);
  // As the day is rounded down, this stays within 0..86399 even for negative seconds: -1 - (-1 *
  // 86400) = 86399, which reads as 23:59:59.
  const std::int64_t inDay = seconds - day * kSecondsPerDay;
  const year_month_day date{sys_days{days{day}}};
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(inDay / 3600),
          static_cast<int>(inDay / 60 % 60),
          static_cast<int>(inDay % 60)};
}

// Exactly `digits` decimal digits.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t digits) {
  // The range is checked first, so the loop may index without further tests. Signs and blanks fail
  // the digit test below, unlike in the usual number parsers.
  if (at + digits > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

fs::path BackupsFolder(const fs::path& dataDir) {
  return dataDir / kBackupsFolderName;
}

std::string BackupFileName(DateTime utc, int attempt) {
  const Civil c = CivilOf(utc);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", c.year, c.month, c.day, c.hour, c.minute,
                c.second);
  std::string name = std::string(kPrefix) + stamp;
  // An attempt of 1 or less leaves the name bare; 3 gives prefs-20261226T063500Z-3.db.
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + std::string(kExtension);
}

std::optional<DateTime> BackupTime(std::string_view name) {
  // The stamp is cut out by the lengths of these two ends, so both have to be present before the
  // subtraction below.
  if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) return std::nullopt;
  const std::string_view stamp =
      name.substr(kPrefix.size(), name.size() - kPrefix.size() - kExtension.size());
  // YYYYMMDDTHHMMSSZ, then an optional -N.
  if (stamp.size() < 16 || stamp[8] != 'T' || stamp[15] != 'Z') return std::nullopt;
  const auto year = Digits(stamp, 0, 4), month = Digits(stamp, 4, 2), day = Digits(stamp, 6, 2);
  const auto hour = Digits(stamp, 9, 2), minute = Digits(stamp, 11, 2), second = Digits(stamp, 13, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // A leap second (:60) is refused too; BackupFileName cannot produce one, as its seconds come
  // from a remainder by 60.
  if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  if (stamp.size() > 16) {
    const std::string_view attempt = stamp.substr(16);
    if (attempt.size() < 2 || attempt[0] != '-' || attempt[1] == '0') return std::nullopt;
    // Together with the tests above this allows one to four digits without a leading zero: -2 and
    // -9999 pass, while -02, -10000 and a lone dash do not.
    if (!Digits(attempt, 1, attempt.size() - 1) || attempt.size() > 5) return std::nullopt;
  }
  const year_month_day date{year_month_day{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}}};
  // Digits lets any two figures through, so the calendar decides here: 20260230 has the right
  // shape but is no date.
  if (!date.ok()) return std::nullopt;
  const std::int64_t seconds =
      static_cast<std::int64_t>(sys_days{date}.time_since_epoch().count()) * kSecondsPerDay + *hour * 3600 +
      *minute * 60 + *second;
  return DateTime{kUnixEpochTicks + seconds * kTicksPerSecond};
}

std::string BackupTimeText(DateTime utc) {
  const Civil c = CivilOf(utc);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return text;
}

std::vector<std::string> ListBackups(const fs::path& dataDir) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that is missing or cannot be read sets the error and ends the loop, so the caller
  // gets an empty list, or the names gathered before the failure.
  for (fs::directory_iterator it(BackupsFolder(dataDir), error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    std::error_code kind;
    // A folder that happens to carry a backup's name is left out.
    if (BackupTime(name) && it->is_regular_file(kind)) names.push_back(std::move(name));
  }
  // Within a second, -10 comes after -9.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    // The first 22 characters are the prefix (6) and the stamp (16). When those agree, the longer
    // name has the longer attempt number and is newer: Z-10.db goes before Z-9.db, and Z-2.db
    // before Z.db. Otherwise plain text order is time order.
    return a.size() != b.size() && a.substr(0, 22) == b.substr(0, 22) ? a.size() > b.size() : a > b;
  });
  return names;
}

std::vector<std::string> BackupsToRemove(const std::vector<std::string>& names, DateTime now) {
  struct Dated {
    std::string name;
    DateTime at;
  };
  std::vector<Dated> dated;
  for (const std::string& name : names) {
    if (std::optional<DateTime> at = BackupTime(name)) dated.push_back({name, *at});
  }
  // Stable, because attempts within one second have equal times: they keep the order the caller
  // gave, which is newest first when it comes from ListBackups.
  std::stable_sort(dated.begin(), dated.end(),
                   [](const Dated& a, const Dated& b) { return a.at.ticks > b.at.ticks; });
  std::set<std::string> kept;
  std::set<std::int64_t> daysKept;
  const std::int64_t today = UtcDay(now);
  for (std::size_t i = 0; i < dated.size(); ++i) {
    if (static_cast<int>(i) < kKeptLatest) kept.insert(dated[i].name);
    const std::int64_t day = UtcDay(dated[i].at);
    // With today as day 100 and kKeptDays 7, days 94 to 100 qualify. The list runs newest first,
    // so the first insertion for a day is that day's newest backup. A backup dated after today
    // earns no place here, yet may still hold one among the latest.
    if (day > today - kKeptDays && day <= today && daysKept.insert(day).second) kept.insert(dated[i].name);
  }
  std::vector<std::string> removed;
  for (const Dated& backup : dated) {
    if (kept.count(backup.name) == 0) removed.push_back(backup.name);
  }
  return removed;
}

}  // namespace garrison
