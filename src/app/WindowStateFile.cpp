/*
 * Reads and writes the small settings file that keeps the window's place and drawing settings.
 * Load starts from the defaults and replaces a field only when its line has a known key and a
 * whole number in range, so one bad line costs only itself. Save writes the same keys to a second
 * file and renames it over the first.
 */
#include "app/WindowStateFile.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <system_error>

#include "platform/Log.h"

namespace garrison {
namespace {

// The carriage return counts as blank, so a file with Windows line ends reads the same. Text with
// nothing but blanks gives an empty string.
std::string Trim(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

std::optional<int> ParseInt(const std::string& text, int lo, int hi) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12px", an empty value and one too large for an int are all
  // refused, as is anything outside lo to hi.
  if (error != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
    return std::nullopt;
  return value;
}

}  // namespace

WindowState WindowStateFile::Load(const std::filesystem::path& dataDir) {
  WindowState state;
  std::ifstream in(dataDir / kFileName);
  if (!in) return state;
  // Each key: its range, and where a good value goes.
  const std::map<std::string, std::pair<std::pair<int, int>, std::function<void(int)>>> keys = {
      {"x", {{-100000, 100000}, [&](int v) { state.x = v; }}},
      {"y", {{-100000, 100000}, [&](int v) { state.y = v; }}},
      {"width", {{320, 100000}, [&](int v) { state.width = v; }}},
      {"height", {{200, 100000}, [&](int v) { state.height = v; }}},
      {"fullscreen", {{0, 1}, [&](int v) { state.fullscreen = v == 1; }}},
      {"multisamples", {{-1, 16}, [&](int v) { state.multisamples = v; }}},
      {"shadow_map", {{-1, 8192}, [&](int v) { state.shadowMapSize = v; }}},
  };
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string text = Trim(line);
    if (text.empty() || text[0] == '#') continue;
    const auto equals = text.find('=');
    const std::string key = equals == std::string::npos ? text : Trim(text.substr(0, equals));
    const auto it = keys.find(key);
    // The tests run left to right, so the entry behind it is touched only when the key was found.
    // A line without an equals sign has no value and ends in the warning below.
    const std::optional<int> value =
        equals == std::string::npos || it == keys.end()
            ? std::nullopt
            : ParseInt(Trim(text.substr(equals + 1)), it->second.first.first, it->second.first.second);
    if (!value) {
      Log::Warning(std::string(kFileName) + " line " + std::to_string(number) + ": ignored \"" + text + "\"");
      continue;
    }
    // A key given twice keeps its last good value.
    it->second.second(*value);
  }
  return state;
}

bool WindowStateFile::Save(const std::filesystem::path& dataDir, const WindowState& state) {
  // An error here is not reported, since a folder that cannot be used makes the write below fail.
  std::error_code ignored;
  std::filesystem::create_directories(dataDir, ignored);
  // Written aside and moved over the old file: a crash mid-write leaves the old one.
  const std::filesystem::path file = dataDir / kFileName;
  const std::filesystem::path fresh = dataDir / (std::string(kFileName) + ".new");
  {
    // The enclosing block closes the stream before the rename, which Windows can refuse for a file
    // that is still open.
    std::ofstream out(fresh, std::ios::trunc);
    // A position that is not set is left out, so that Load finds it absent again.
    if (state.x) out << "x = " << *state.x << "\n";
    if (state.y) out << "y = " << *state.y << "\n";
    out << "width = " << state.width << "\nheight = " << state.height
        << "\nfullscreen = " << (state.fullscreen ? 1 : 0) << "\nmultisamples = " << state.multisamples
        << "\nshadow_map = " << state.shadowMapSize << "\n";
    // Flushing pushes the buffered text out, so a file that did not open or a full disk shows up
    // here, before the old file is replaced.
    if (!out.flush()) {
      Log::Warning("Cannot write " + fresh.string() + ": the window's place is not kept");
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(fresh, file, error);
  if (error) {
    Log::Warning("Cannot write " + file.string() + ": " + error.message());
    return false;
  }
  return true;
}

}  // namespace garrison
