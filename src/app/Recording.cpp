#include "app/Recording.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "app/AppPaths.h"
#include "app/DesktopClient.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayBundle.h"
#include "app/ScratchDir.h"
#include "app/Version.h"
#include "platform/Clock.h"
#include "platform/StopRequest.h"
#include "platform/Time.h"
#include "platform/input/InputScript.h"

namespace garrison {
namespace fs = std::filesystem;
namespace {

// The store's database and its write-ahead log; the shared-memory index is
// rebuilt by SQLite and is not part of a save.
constexpr const char* kStoreFiles[] = {"prefs.db", "prefs.db-wal"};

bool CopyStore(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  fs::create_directories(to, ec);
  for (const char* name : kStoreFiles) {
    if (!fs::exists(from / name)) continue;
    if (!fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing, ec)) {
      *error = "cannot copy " + (from / name).string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

std::optional<nlohmann::json> ReadJson(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  nlohmann::json value = nlohmann::json::parse(in, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// The top-level keys whose values differ, for the message.
std::string Differences(const nlohmann::json& recorded, const nlohmann::json& replayed) {
  std::string keys;
  for (const auto& [key, value] : recorded.items()) {
    if (!replayed.contains(key) || replayed[key] != value) keys += (keys.empty() ? "" : ", ") + key;
  }
  return keys;
}

// The shortest text that reads back as the same float.
std::string Exact(float value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

int RunRecorded(GameOptions options, const std::vector<std::string>& commandLine, std::ostream& out,
                std::ostream& err) {
  const fs::path dir = options.recordDir;
  std::error_code ec;
  if (fs::exists(dir) && !fs::is_empty(dir, ec)) {
    err << "garrison: " << dir.string() << " is not empty; a recording needs a new or empty folder\n";
    return 2;
  }
  std::string error;
  if (!fs::create_directories(dir, ec) && ec) {
    err << "garrison: cannot make " << dir.string() << ": " << ec.message() << "\n";
    return 2;
  }
  if (!CopyStore(ResolveDataDir(options.dataDir), dir / ReplayBundle::kSave, &error)) {
    err << "garrison: " << error << "\n";
    return 2;
  }
  ReplayBundle bundle;
  bundle.version = kGarrisonVersion;
  bundle.contentHash = HashContent(ResolveContentDir(options.contentDir));
  bundle.commandLine = commandLine;
  bundle.seed = options.seed ? *options.seed : std::random_device()();
  bundle.timeStep = options.timeStep;
  bundle.speed = options.speed;
  bundle.seconds = options.seconds;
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
    std::ofstream frames(dir / ReplayBundle::kFrames, std::ios::binary);
    DesktopHooks hooks;
    hooks.afterFrame = [&frames, &clock](float seconds) {
      frames << Exact(seconds) << "\n";
      // As the replay will: the whole frame as the loop took it.
      clock.AdvanceSeconds(std::min(seconds, Time::maximumDeltaTime));
    };
    hooks.onInput = keep;
    hooks.summary = &summary;
    Clock::SetSource(&clock);
    status = RunDesktop(options, out, err, hooks);
    Clock::SetSource(nullptr);
    if (status == kNoDisplayStatus) err << "garrison: a windowed recording needs a display; add --headless\n";
  }
  input.close();
  if (status != 0 || !summary) {
    err << "garrison: the run did not finish, so " << dir.string() << " holds no replayable recording\n";
    return status != 0 ? status : 1;
  }
  std::ofstream(dir / ReplayBundle::kSummary, std::ios::binary) << summary->ToJson().dump(2) << "\n";
  if (!bundle.Write(dir, &error)) {
    err << "garrison: " << error << "\n";
    return 1;
  }
  out << "recorded: " << dir.string() << "\n";
  return 0;
}

int RunReplay(const std::string& dirText, const GameOptions& given, std::ostream& out, std::ostream& err) {
  const fs::path dir = dirText;
  std::string error;
  const std::optional<ReplayBundle> bundle = ReplayBundle::Read(dir, &error);
  const auto refuse = [&](const std::string& why) {
    err << "garrison: cannot replay " << dir.string() << ": " << why << "\n";
    return 2;
  };
  if (!bundle) return refuse(error);
  if (bundle->version != kGarrisonVersion) {
    return refuse("it was recorded by " + bundle->version + ", this is " + kGarrisonVersion);
  }
  const fs::path content = ResolveContentDir(given.contentDir);
  if (HashContent(content) != bundle->contentHash) {
    return refuse("the content in " + content.string() + " is not the content it was recorded with");
  }
  const std::optional<nlohmann::json> recorded = ReadJson(dir / ReplayBundle::kSummary);
  if (!recorded) return refuse(std::string(ReplayBundle::kSummary) + " is not JSON");

  ScratchDir save("garrison-replay-");
  if (!CopyStore(dir / ReplayBundle::kSave, save.path(), &error)) return refuse(error);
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
    std::ifstream in(dir / ReplayBundle::kFrames, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      float seconds = 0.0f;
      const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), seconds);
      if (ec != std::errc() || end != line.data() + line.size() || !(seconds >= 0.0f)) {
        return refuse(std::string(ReplayBundle::kFrames) + " holds a frame that is not a length of time");
      }
      frames.push_back(seconds);
    }
  }
  ManualClock clock(DateTime{bundle->clockStartTicks}, bundle->clockOffsetTicks);
  std::optional<RunSummary> summary;
  HeadlessHooks hooks;
  if (bundle->windowed) {
    hooks.frames = &frames;
    hooks.firstScene = "LoadingScene";
  }
  hooks.clock = &clock;
  hooks.summary = &summary;
  const int status = RunHeadless(options, out, err, hooks);
  if (status != 0) return status;
  // Stopped by a signal: nothing of the player's was in play.
  if (!summary && StopRequest::Raised()) return 0;
  if (!summary) return refuse("the replay was stopped before its end");
  const nlohmann::json replayed = summary->ToJson();
  if (replayed != *recorded) {
    err << "garrison: the replay ended differently from the recording (" << Differences(*recorded, replayed)
        << "); the game's rules changed in a way its version does not show\n";
    return 1;
  }
  out << "replay: the same summary as the recording\n";
  return 0;
}

}  // namespace garrison
