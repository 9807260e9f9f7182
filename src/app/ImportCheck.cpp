/*
 * Tries a set of save values by loading the base from them once and copies back the ones that load
 * corrected. The values go into a store in a scratch folder, a GameSession runs one frame on it,
 * and the store's contents afterwards are compared with the input. A changed value is taken only
 * if a captured error message names its key.
 */
#include "app/ImportCheck.h"

#include <cstring>
#include <optional>
#include <sstream>
#include <system_error>

#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "app/ScratchDir.h"
#include "economy/Formatter.h"
#include "economy/MoneyManager.h"
#include "platform/Clock.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {
namespace {

constexpr const char* kCheckedScene = "LevelScene";

// Floats by their bits: -0 and NaN must not read as mended.
bool Same(const PrefValue& a, const PrefValue& b) {
  // Past this line both hold the same type, so std::get below cannot throw.
  if (a.index() != b.index()) return false;
  if (const auto* real = std::get_if<float>(&a)) {
    const float other = std::get<float>(b);
    return std::memcmp(real, &other, sizeof other) == 0;
  }
  return a == b;
}

// A stamp that is missing, is not a string or does not parse falls back to the present time.
DateTime SavedMoment(const std::map<std::string, PrefValue>& values) {
  const auto stamp = values.find(MoneyManager::kSaveTimeKey);
  if (stamp != values.end()) {
    if (const auto* text = std::get_if<std::string>(&stamp->second)) {
      if (std::optional<DateTime> at = Formatter::TimeStampFromString(*text)) return *at;
    }
  }
  return Clock::UtcNow();
}

// Restores the clock the caller had, whatever happens in between.
class ClockAt {
 public:
  explicit ClockAt(DateTime moment) : previous_(Clock::Source()), clock_(moment) {
    Clock::SetSource(&clock_);
  }
  ~ClockAt() { Clock::SetSource(previous_); }
  ClockAt(const ClockAt&) = delete;
  ClockAt& operator=(const ClockAt&) = delete;

 private:
  ClockSource* previous_;
  ManualClock clock_;
};

}  // namespace

ImportCheckResult CheckLikeALoad(std::map<std::string, PrefValue>& values,
                                 const std::filesystem::path& contentDir) {
  ImportCheckResult result;
  ScratchDir scratch("garrison-import-check-");
  std::error_code folderError;
  std::filesystem::create_directories(scratch.path(), folderError);
  // This and the other early returns leave loaded false and the caller's values untouched.
  if (folderError) return result;
  {
    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(scratch.path() / kPrefsFileName);
    if (!opened.store) return result;
    for (const auto& [key, value] : values)
      opened.store->Set(key, value);
    // Closed here because the session below opens the same file.
    opened.store->Close();
  }
  std::vector<std::pair<std::string, PrefValue>> loaded;
  LogCapture capture;
  {
    // Declared before the session and so destroyed after it: the session also ends under the saved
    // moment, and only then does the caller's clock return.
    const ClockAt clock(SavedMoment(values));
    GameOptions options;
    options.dataDir = scratch.path().string();
    options.contentDir = contentDir.string();
    GameSession session(options);
    std::ostringstream ignored;
    if (!session.Start(kCheckedScene, ignored)) return result;
    FrameLoop().RunFrames(1);
    // Copied while the session lives, since its destructor takes the store away from PlayerPrefs.
    loaded = PlayerPrefs::Store().All();
  }
  result.loaded = true;
  for (const LogEntry& entry : capture.Entries()) {
    if (entry.level == LogLevel::Error) result.messages.push_back(entry.text);
  }
  for (auto& [key, value] : loaded) {
    const auto imported = values.find(key);
    // Skips keys the load added and values it left alone.
    if (key.empty() || imported == values.end() || Same(imported->second, value)) continue;
    // A mend names its key first ("key: saved ... ; using ...") or quoted.
    bool named = false;
    // The colon and space keep similar keys apart: a message starting "Money2: " does not name the
    // key Money.
    for (const std::string& message : result.messages)
      named =
          named || message.starts_with(key + ": ") || message.find("\"" + key + "\"") != std::string::npos;
    if (!named) continue;
    imported->second = value;
    result.mended.push_back(key);
  }
  return result;
}

}  // namespace garrison
