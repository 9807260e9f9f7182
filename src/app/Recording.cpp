/*
 * Plays a game while keeping what is needed to play it again, and plays such a folder back to see
 * whether it ends the same. Recording copies the save first, runs the game on a manual clock with
 * a known seed, streams the input and frame lengths to disk as they happen, and writes the summary
 * and then the manifest last, because the manifest holds hashes of the other files. Replay goes
 * the other way: it checks the bundle, the build and the content, runs from a scratch copy of the
 * save with the recorded settings, and compares the two summaries as JSON.
 */
#include "app/Recording.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string_view>

#include "app/AppPaths.h"
#include "app/DesktopClient.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayBundle.h"
#include "app/ScratchDir.h"
#include "app/Version.h"
#include "platform/BoundedFile.h"
#include "platform/Clock.h"
#include "platform/StopRequest.h"
#include "platform/Time.h"
#include "platform/input/InputScript.h"
#include "world/CharactersPool.h"
#include "world/StuckSoldierWatch.h"

namespace garrison {
namespace fs = std::filesystem;
namespace {

// The store's database and its write-ahead log; the shared-memory index is
// rebuilt by SQLite and is not part of a save.
constexpr const char* kStoreFiles[] = {"prefs.db", "prefs.db-wal"};
// A frame longer than an hour is a machine asleep, not a frame.
constexpr float kMaxFrameSeconds = 3600.0f;

// A save's files copied as they are. From a bundle never through a link,
// so its save cannot be another player's; the player's own save may be
// reached through one.
bool CopyStore(const fs::path& from, const fs::path& to, Links links, std::string* error) {
  std::error_code ec;
  fs::create_directories(to, ec);
  for (const char* name : kStoreFiles) {
    // symlink_status looks at the link itself, so in a bundle even a link that points nowhere
    // counts as existing and goes on to the copy, which is told to refuse links. With status it
    // would pass for a missing file.
    const fs::file_status status =
        links == Links::Follow ? fs::status(from / name, ec) : fs::symlink_status(from / name, ec);
    // A missing file is no error: the log may not be there, and a player who has not saved yet has
    // neither file.
    if (!fs::exists(status)) continue;
    std::string why;
    if (!CopyBoundedFile(from / name, to / name, ReplayBundle::kMaxSaveFileBytes, links, &why)) {
      *error = "cannot copy " + (from / name).string() + ": " + why;
      return false;
    }
  }
  return true;
}

std::optional<nlohmann::json> ReadJson(const fs::path& file, std::string* why) {
  std::string text;
  if (!ReadBoundedFile(file, ReplayBundle::kMaxManifestBytes, Links::Refuse, &text, why)) return std::nullopt;
  // The last argument turns exceptions off, so malformed text comes back as a discarded value and
  // is reported like other refusals.
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) {
    *why = "it is not JSON";
    return std::nullopt;
  }
  return value;
}

// A windowed run's frames: each a length of time a frame can take.
std::optional<std::vector<float>> ReadFrames(const fs::path& file, std::string* why) {
  std::string text;
  if (!ReadBoundedFile(file, ReplayBundle::kMaxOtherFileBytes, Links::Refuse, &text, why))
    return std::nullopt;
  std::vector<float> frames;
  std::string_view rest = text;
  while (!rest.empty()) {
    // Without a newline find gives npos, which the min turns into the rest of the text, so a last
    // line without one still counts. "0.016\n0.02" gives end 5 and drops 6 characters, then end 4
    // and drops the 4 that are left.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    float seconds = 0.0f;
    const auto [stop, ec] = std::from_chars(line.data(), line.data() + line.size(), seconds);
    // The number must fill the whole line, so a blank line or "0.016x" is refused. The range is
    // tested in negated form because from_chars accepts "nan", which fails both comparisons. Each
    // earlier line added one frame, so the count plus one is the line number.
    if (ec != std::errc() || stop != line.data() + line.size() ||
        !(seconds >= 0.0f && seconds <= kMaxFrameSeconds)) {
      *why = "line " + std::to_string(frames.size() + 1) + " is not a frame's length of time";
      return std::nullopt;
    }
    frames.push_back(seconds);
  }
  return frames;
}

// The top-level keys whose values differ, for the message.
std::string Differences(const nlohmann::json& recorded, const nlohmann::json& replayed) {
  std::string keys;
  for (const auto& [key, value] : recorded.items()) {
    // contains has to come first: on a const object, operator[] with a key that is not there is
    // undefined behaviour.
    if (!replayed.contains(key) || replayed[key] != value) keys += (keys.empty() ? "" : ", ") + key;
  }
  return keys;
}

// The shortest text that reads back as the same float.
std::string Exact(float value) {
  // to_chars ignores the locale, so the decimal sign is the point that from_chars in ReadFrames
  // expects. The shortest form of a float fits well within 32 characters.
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

// Returns 2 when the folder or the save stops the recording before the run, the run's own status
// when that is not 0, and 1 when the run gave no summary or the manifest could not be written. A
// run that fails leaves no manifest behind, so RunReplay refuses its folder.
int RunRecorded(GameOptions options, const std::vector<std::string>& commandLine, std::ostream& out,
                std::ostream& err) {
  const fs::path dir = options.recordDir;
  std::error_code ec;
  // Write later hashes whatever the folder holds, so files left from before would become part of
  // the recording.
  if (fs::exists(dir) && !fs::is_empty(dir, ec)) {
    err << "garrison: " << dir.string() << " is not empty; a recording needs a new or empty folder\n";
    return 2;
  }
  std::string error;
  // create_directories also returns false when the folder is already there; only the error code
  // tells that from a failure.
  if (!fs::create_directories(dir, ec) && ec) {
    err << "garrison: cannot make " << dir.string() << ": " << ec.message() << "\n";
    return 2;
  }
  // Copied before the run starts, so the bundle holds the save as the run found it and not as it
  // left it.
  if (!CopyStore(ResolveDataDir(options.dataDir), dir / ReplayBundle::kSave, Links::Follow, &error)) {
    err << "garrison: " << error << "\n";
    return 2;
  }
  ReplayBundle bundle;
  bundle.version = kGarrisonVersion;
  bundle.contentHash = HashContent(ResolveContentDir(options.contentDir));
  bundle.commandLine = commandLine;
  // A run without a seed gets a random one here. It goes back into options below, so the game runs
  // with the very seed the manifest names.
  bundle.seed = options.seed ? *options.seed : std::random_device()();
  bundle.timeStep = options.timeStep;
  bundle.speed = options.speed;
  bundle.seconds = options.seconds;
  // Read once, so the start and the offset belong to the same moment. Local time two hours ahead
  // of UTC gives an offset of 7200 * kTicksPerSecond.
  const DateTime now = Clock::UtcNow();
  bundle.clockStartTicks = now.ticks;
  bundle.clockOffsetTicks = Clock::ToLocal(now).ticks - now.ticks;
  options.seed = bundle.seed;

  std::ofstream input(dir / ReplayBundle::kInput, std::ios::binary);
  ManualClock clock(DateTime{bundle.clockStartTicks}, bundle.clockOffsetTicks);
  std::optional<RunSummary> summary;
  const auto keep = [&input](const InputCommand& command) { input << InputScript::Format(command) << "\n"; };
  int status = 0;
  if (options.headless) {
    HeadlessHooks hooks;
    hooks.clock = &clock;
    hooks.onInput = keep;
    hooks.summary = &summary;
    status = RunHeadless(options, out, err, hooks);
  } else {
    bundle.windowed = true;
    // This stream closes at the end of the block, so the frames are on disk before the manifest
    // hashes their file.
    std::ofstream frames(dir / ReplayBundle::kFrames, std::ios::binary);
    DesktopHooks hooks;
    hooks.afterFrame = [&frames, &clock](float seconds) {
      // The length is written uncapped while the clock moves by the capped one. Were the maximum
      // 0.1, a frame of 0.5 would be kept as 0.5 and move the clock by 0.1; the replay caps it
      // again in the same way.
      frames << Exact(seconds) << "\n";
      // As the replay will: the whole frame as the loop took it.
      clock.AdvanceSeconds(std::min(seconds, Time::maximumDeltaTime));
    };
    hooks.onInput = keep;
    hooks.summary = &summary;
    hooks.exactWarmUp = true;
    Clock::SetSource(&clock);
    status = RunDesktop(options, out, err, hooks);
    // The clock is a local variable, so the global source must let go of it before this function
    // returns.
    Clock::SetSource(nullptr);
    if (status == kNoDisplayStatus) err << "garrison: a windowed recording needs a display; add --headless\n";
  }
  // Closed by hand because the stream lives to the end of the function, and input still in its
  // buffer would be missing when Write hashes the file.
  input.close();
  if (status != 0 || !summary) {
    err << "garrison: the run did not finish, so " << dir.string() << " holds no replayable recording\n";
    return status != 0 ? status : 1;
  }
  // The unnamed stream closes at the end of this statement. The summary must be complete before
  // Write, which lists and hashes it.
  std::ofstream(dir / ReplayBundle::kSummary, std::ios::binary) << summary->ToJson().dump(2) << "\n";
  if (!bundle.Write(dir, &error)) {
    err << "garrison: " << error << "\n";
    return 1;
  }
  out << "recorded: " << dir.string() << "\n";
  return 0;
}

namespace {

// A windowed recording shown again in a window, frame by frame, its
// summary printed as the headless replay prints it. kNoDisplayStatus when
// no window can be opened.
int ReplayInWindow(GameOptions options, const GameOptions& given, const std::vector<float>& frames,
                   ManualClock& clock, std::optional<RunSummary>* summary, std::ostream& out,
                   std::ostream& err) {
  // What is played comes from the bundle through options; sound and screenshots, which concern
  // only this showing, come from the caller.
  options.headless = false;
  options.mute = given.mute;
  options.screenshot = given.screenshot;
  options.screenshotAfter = given.screenshotAfter;
  StuckSoldierWatch watch;
  DesktopHooks hooks;
  hooks.frames = &frames;
  hooks.scriptLinks = Links::Refuse;
  hooks.summary = summary;
  hooks.exactWarmUp = true;
  hooks.afterFrame = [&clock, &watch](float seconds) {
    // The same cap as in RunRecorded, so the game reads the same time of day at the same frame.
    clock.AdvanceSeconds(std::min(seconds, Time::maximumDeltaTime));
    if (const CharactersPool* pool = CharactersPool::InstanceOrNull())
      watch.Watch(Time::time, pool->characters());
  };
  const auto started = std::chrono::steady_clock::now();
  Clock::SetSource(&clock);
  const int status = RunDesktop(options, out, err, hooks);
  Clock::SetSource(nullptr);
  if (status == 0 && summary->has_value()) {
    RunSummary& ended = **summary;
    // Taken from the steady clock, since Clock was running on recorded time. Both values have to
    // be set before Print.
    ended.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ended.stuckSoldiers = watch.stuckSoldiers();
    ended.Print(options.json, out);
  }
  return status;
}

// The checks run from the manifest inwards, and nothing is played until they have all passed.
// Returns as RunReplay does, but lets exceptions through.
int ReplayChecked(const std::string& dirText, const GameOptions& given, std::ostream& out,
                  std::ostream& err) {
  const fs::path dir = dirText;
  std::string error;
  const std::optional<ReplayBundle> bundle = ReplayBundle::Read(dir, &error);
  const auto refuse = [&](const std::string& why) {
    err << "garrison: cannot replay " << dir.string() << ": " << why << "\n";
    return 2;
  };
  if (!bundle) return refuse(error);
  // The summaries are compared exactly, so a build with other rules could end differently without
  // anything being wrong with the bundle.
  if (bundle->version != kGarrisonVersion) {
    return refuse("it was recorded by " + bundle->version + ", this is " + kGarrisonVersion);
  }
  const fs::path content = ResolveContentDir(given.contentDir);
  if (HashContent(content) != bundle->contentHash) {
    return refuse("the content in " + content.string() + " is not the content it was recorded with");
  }
  std::string why;
  // Read before the run, so a broken summary is refused at once and not after a whole game.
  const std::optional<nlohmann::json> recorded = ReadJson(dir / ReplayBundle::kSummary, &why);
  if (!recorded) return refuse("cannot read " + std::string(ReplayBundle::kSummary) + ": " + why);

  // The game writes to this copy, so the bundle keeps the hashes its manifest lists and can be
  // replayed again. The folder has to outlast the run below.
  ScratchDir save("garrison-replay-");
  if (!CopyStore(dir / ReplayBundle::kSave, save.path(), Links::Refuse, &error)) return refuse(error);
  // Built afresh from the bundle, so a seed, speed or length given with --replay has no effect.
  // The caller supplies the content folder, whose hash was just checked, and the output settings.
  GameOptions options;
  options.headless = true;
  options.dataDir = save.path().string();
  options.contentDir = given.contentDir;
  options.seconds = bundle->seconds;
  options.seed = bundle->seed;
  options.timeStep = bundle->timeStep;
  options.speed = bundle->speed;
  options.json = given.json;
  options.verbose = given.verbose;
  options.inputScript = (dir / ReplayBundle::kInput).string();

  std::vector<float> frames;
  if (bundle->windowed) {
    std::optional<std::vector<float>> read = ReadFrames(dir / ReplayBundle::kFrames, &why);
    if (!read) return refuse("cannot read " + std::string(ReplayBundle::kFrames) + ": " + why);
    frames = *std::move(read);
  }
  ManualClock clock(DateTime{bundle->clockStartTicks}, bundle->clockOffsetTicks);
  std::optional<RunSummary> summary;
  // Starting from this status sends three cases to the headless run below: a headless recording, a
  // replay asked to be headless, and a window that could not be opened.
  int status = kNoDisplayStatus;
  if (bundle->windowed && !given.headless) {
    status = ReplayInWindow(options, given, frames, clock, &summary, out, err);
    // Ended early by the player or a signal: nothing of theirs was in play.
    if (status == 0 && !summary) return 0;
    if (status == kNoDisplayStatus) err << "garrison: replaying headless instead\n";
  }
  if (status == kNoDisplayStatus) {
    HeadlessHooks hooks;
    // A windowed run began at its loading screen and took frames of uneven length. Its headless
    // replay has to start there and use the same lengths to reach the same end.
    if (bundle->windowed) {
      hooks.frames = &frames;
      hooks.firstScene = "LoadingScene";
      hooks.warmUp = true;
    }
    hooks.clock = &clock;
    hooks.summary = &summary;
    hooks.scriptLinks = Links::Refuse;
    status = RunHeadless(options, out, err, hooks);
  }
  if (status != 0) return status;
  // Stopped by a signal: nothing of the player's was in play.
  if (!summary && StopRequest::Raised()) return 0;
  if (!summary) return refuse("the replay was stopped before its end");
  const nlohmann::json replayed = summary->ToJson();
  // Compared without tolerance. The JSON library writes a finite double so that it reads back the
  // same, so storing the recorded summary as text adds no difference.
  if (replayed != *recorded) {
    err << "garrison: the replay ended differently from the recording (" << Differences(*recorded, replayed)
        << "); the game's rules changed in a way its version does not show\n";
    return 1;
  }
  out << "replay: the same summary as the recording\n";
  return 0;
}

}  // namespace

int RunReplay(const std::string& dirText, const GameOptions& given, std::ostream& out, std::ostream& err) {
  // A bundle comes from outside: whatever it holds, the replay reports and
  // refuses rather than aborting.
  try {
    return ReplayChecked(dirText, given, out, err);
  } catch (const std::exception& e) {
    err << "garrison: cannot replay " << dirText << ": " << e.what() << "\n";
    return 2;
  }
}

}  // namespace garrison
