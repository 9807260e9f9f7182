/*
 * Works out the player's data and cache folders. An XDG variable wins, then HOME, then the account
 * entry, and an empty path stands for not found at each stage. Only the data folder is created.
 */
#include "platform/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace garrison {
namespace {

std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

// HOME can be missing for services and some launchers; the account entry
// still knows the home folder then.
std::filesystem::path HomeDir() {
  std::filesystem::path home = AbsoluteFromEnvironment("HOME");
  if (!home.empty()) return home;
  long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when there is no fixed limit.
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives 0 with found null, so both are checked. The strings found points
  // to live in buffer, hence the copy into a path.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  std::filesystem::path fromAccount(found->pw_dir ? found->pw_dir : "");
  return fromAccount.is_absolute() ? fromAccount : std::filesystem::path();
}

// <variable>/garrison, or <home>/<fallback>/garrison.
std::filesystem::path XdgDir(const char* variable, const std::filesystem::path& fallback) {
  std::filesystem::path base = AbsoluteFromEnvironment(variable);
  if (base.empty()) {
    std::filesystem::path home = HomeDir();
    // Joining onto an empty home would give a relative path such as .cache/garrison, under the
    // working folder.
    if (home.empty()) return {};
    base = home / fallback;
  }
  return base / "garrison";
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  std::filesystem::path dir = XdgDir("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
  if (dir.empty()) return {};
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

std::filesystem::path DefaultCacheDir() {
  return XdgDir("XDG_CACHE_HOME", ".cache");
}

}  // namespace garrison
