#include "app/ReplayBundle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace garrison {
namespace fs = std::filesystem;
namespace {

// FNV-1a, 64 bits: enough to notice a changed file, and no library needed.
class Hash {
 public:
  void Add(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      value_ ^= static_cast<unsigned char>(data[i]);
      value_ *= 0x100000001b3ull;
    }
  }
  void Add(const std::string& text) { Add(text.data(), text.size() + 1); }  // with its end
  bool AddFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
      Add(buffer, static_cast<std::size_t>(in.gcount()));
    return true;
  }
  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
  }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// The bundle's files other than the manifest, by path inside it.
std::vector<std::string> FilesOf(const fs::path& dir) {
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string name = it->path().lexically_relative(dir).generic_string();
    if (name != ReplayBundle::kManifest) files.push_back(name);
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::string HashFile(const fs::path& file) {
  Hash hash;
  return hash.AddFile(file) ? hash.Hex() : std::string();
}

std::string HashContent(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() != ".navmesh") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  Hash hash;
  for (const fs::path& file : files) {
    hash.Add(file.lexically_relative(dir).generic_string());
    hash.AddFile(file);
  }
  return hash.Hex();
}

bool ReplayBundle::Write(const fs::path& dir, std::string* error) {
  fileHashes.clear();
  for (const std::string& file : FilesOf(dir))
    fileHashes[file] = HashFile(dir / file);
  const nlohmann::json manifest = {
      {"version", version},
      {"contentHash", contentHash},
      {"commandLine", commandLine},
      {"seed", seed},
      {"timeStep", timeStep},
      {"speed", speed},
      {"seconds", seconds},
      {"windowed", windowed},
      {"clockStartTicks", clockStartTicks},
      {"clockOffsetTicks", clockOffsetTicks},
      {"files", fileHashes},
  };
  std::ofstream out(dir / kManifest, std::ios::binary);
  out << manifest.dump(2) << "\n";
  if (!out.flush()) {
    *error = "cannot write " + (dir / kManifest).string();
    return false;
  }
  return true;
}

std::optional<ReplayBundle> ReplayBundle::Read(const fs::path& dir, std::string* error) {
  std::ifstream in(dir / kManifest, std::ios::binary);
  if (!in) {
    *error = "there is no " + std::string(kManifest) + " in " + dir.string();
    return std::nullopt;
  }
  const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  ReplayBundle bundle;
  try {
    bundle.version = manifest.at("version").get<std::string>();
    bundle.contentHash = manifest.at("contentHash").get<std::string>();
    bundle.commandLine = manifest.at("commandLine").get<std::vector<std::string>>();
    bundle.seed = manifest.at("seed").get<std::uint32_t>();
    bundle.timeStep = manifest.at("timeStep").get<float>();
    bundle.speed = manifest.at("speed").get<float>();
    bundle.seconds = manifest.at("seconds").get<double>();
    bundle.windowed = manifest.at("windowed").get<bool>();
    bundle.clockStartTicks = manifest.at("clockStartTicks").get<std::int64_t>();
    bundle.clockOffsetTicks = manifest.at("clockOffsetTicks").get<std::int64_t>();
    bundle.fileHashes = manifest.at("files").get<std::map<std::string, std::string>>();
  } catch (const nlohmann::json::exception&) {
    *error =
        std::string(kManifest) + " is not a recording's manifest (a field is missing or has the wrong type)";
    return std::nullopt;
  }
  if (!(bundle.timeStep >= 0.001f && bundle.timeStep <= 1.0f) || !(bundle.speed > 0.0f) ||
      !(bundle.seconds >= 0.0)) {
    *error = std::string(kManifest) + " holds a step, speed or length no run can have";
    return std::nullopt;
  }
  const std::vector<std::string> files = FilesOf(dir);
  for (const auto& [file, hash] : bundle.fileHashes) {
    if (std::find(files.begin(), files.end(), file) == files.end()) {
      *error = file + " is missing from the recording";
      return std::nullopt;
    }
    if (HashFile(dir / file) != hash) {
      *error = file + " was changed after the recording was made";
      return std::nullopt;
    }
  }
  for (const std::string& file : files) {
    if (!bundle.fileHashes.contains(file)) {
      *error = file + " was added after the recording was made";
      return std::nullopt;
    }
  }
  return bundle;
}

}  // namespace garrison
