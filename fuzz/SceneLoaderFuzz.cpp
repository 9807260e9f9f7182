// libFuzzer target: every input is read as a scene file and as a template
// file by the loader the game and --check-content use, with the game's
// components and the shipped templates beside it. A load must end in a
// result or an error, never in a crash, a hang or a sanitizer report.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameComponents.h"
#include "platform/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/PlatformComponents.h"
#include "platform/scene/SceneLoader.h"

namespace {

namespace fs = std::filesystem;

struct Harness {
  fs::path content;
  garrison::ComponentRegistry registry;
};

Harness* harness = nullptr;

void RemoveContent() {
  std::error_code ignored;
  fs::remove_all(harness->content, ignored);
}

void Write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  garrison::Log::SetConsoleEnabled(false);
  harness = new Harness;
  // A folder in memory when there is one: each input is written twice.
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  harness->content = base / ("garrison-fuzz-" + std::to_string(getpid()));
  fs::create_directories(harness->content / "scenes");
  fs::copy(fs::path(GARRISON_DEFAULT_CONTENT_DIR) / "templates", harness->content / "templates",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::atexit(RemoveContent);
  garrison::RegisterPlatformComponents(harness->registry);
  garrison::RegisterGameComponents(harness->registry);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Write(harness->content / "scenes" / "Fuzz.json", data, size);
  Write(harness->content / "templates" / "Fuzz.json", data, size);
  const garrison::SceneLoader loader(harness->registry, harness->content);
  (void)loader.CheckScene("Fuzz");
  (void)loader.CheckTemplate("Fuzz");
  return 0;
}
