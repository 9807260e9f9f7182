#pragma once
// The folder a recorded run is kept in, enough to play it again exactly:
//
//   bundle.json   seed, steps, clock, command line, the build's version, a
//                 hash of the content and of every file below
//   input.txt     every input in the scripted-input format, in order
//   save/         the store as it was when the run started (empty: a fresh game)
//   summary.json  the summary the run ended with
//   frames.txt    a windowed run's frames, the real seconds of each as
//                 stepped (a headless run has its fixed step instead)
//
// A replay refuses a bundle whose files, content or build differ from the
// ones it was recorded with, rather than drifting away from it in silence.
// A bundle comes from outside (a bug report): it holds only regular files
// of bounded size, no symbolic links, and every value of its manifest
// passes the checks of the command-line option it stands for.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace garrison {

struct ReplayBundle {
  static constexpr const char* kManifest = "bundle.json";
  static constexpr const char* kInput = "input.txt";
  static constexpr const char* kSave = "save";
  static constexpr const char* kSummary = "summary.json";
  static constexpr const char* kFrames = "frames.txt";

  std::string version;
  std::string contentHash;
  std::vector<std::string> commandLine;
  std::uint32_t seed = 0;
  float timeStep = 1.0f / 60.0f;  // seconds per frame
  float speed = 1.0f;
  double seconds = 0.0;              // game seconds run
  bool windowed = false;             // from the loading screen, frame by frame as frames.txt lists
  std::int64_t clockStartTicks = 0;  // the wall clock at the start (it then follows the frames)
  std::int64_t clockOffsetTicks = 0;
  std::map<std::string, std::string> fileHashes;  // by path inside the folder

  static constexpr std::uintmax_t kMaxManifestBytes = 1024 * 1024;
  static constexpr std::uintmax_t kMaxSaveFileBytes = 256 * 1024 * 1024;
  static constexpr std::uintmax_t kMaxOtherFileBytes = 16 * 1024 * 1024;
  static constexpr std::size_t kMaxFiles = 64;
  // A local time's offset from UTC is at most 14 hours either way.
  static constexpr std::int64_t kMaxClockOffsetTicks = 14LL * 3600 * 10'000'000;

  // Hashes the folder's files into fileHashes and writes the manifest.
  bool Write(const std::filesystem::path& dir, std::string* error);
  // The manifest, checked against the folder's files; none with the reason.
  static std::optional<ReplayBundle> Read(const std::filesystem::path& dir, std::string* error);
  // The manifest's text alone, every value checked; none with the reason,
  // which names the field.
  static std::optional<ReplayBundle> Parse(std::string_view manifest, std::string* error);
  // The most bytes the bundle file at `name` (a path inside it) may hold.
  static std::uintmax_t MaxBytesOf(const std::string& name);
};

// A hex hash of a file's bytes; empty when it cannot be read.
std::string HashFile(const std::filesystem::path& file);
// A hash of every file of a content folder (names and bytes), leaving out
// the navigation caches the game writes there itself.
std::string HashContent(const std::filesystem::path& dir);

}  // namespace garrison
