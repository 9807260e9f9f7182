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
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  std::filesystem::path fromAccount(found->pw_dir ? found->pw_dir : "");
  return fromAccount.is_absolute() ? fromAccount : std::filesystem::path();
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  std::filesystem::path base = AbsoluteFromEnvironment("XDG_DATA_HOME");
  if (base.empty()) {
    std::filesystem::path home = HomeDir();
    if (home.empty()) return {};
    base = home / ".local" / "share";
  }
  std::filesystem::path dir = base / "garrison";
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

}  // namespace garrison
