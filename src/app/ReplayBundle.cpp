/*
 * Keeps the manifest that ties a recording's files together, and hashes files and game content.
 * Write lists the folder, hashes each file and stores the hashes beside the run's settings, so the
 * other files must be finished before it is called. Read parses the manifest, lists the folder
 * again and compares both ways, so a missing, changed or added file is refused. Parse works on
 * text alone and reads the fields through a helper that remembers the first error, which is why it
 * looks for one only at the end.
 */
#include "app/ReplayBundle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>

#include "app/RunBounds.h"
#include "platform/BoundedFile.h"
#include "platform/Clock.h"

namespace garrison {
namespace fs = std::filesystem;
namespace {

// FNV-1a, 64 bits: enough to notice a changed file, and no library needed.
class Hash {
 public:
  // The xor comes before the multiplication; the other order is a different hash. The cast matters
  // where char is signed: a byte such as 0xE9 would otherwise be widened with ones and change the
  // upper bits too.
  void Add(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      value_ ^= static_cast<unsigned char>(data[i]);
      value_ *= 0x100000001b3ull;
    }
  }
  // Counting the closing null keeps neighbouring texts apart: without it "ab" then "c" would hash
  // like "a" then "bc".
  void Add(const std::string& text) { Add(text.data(), text.size() + 1); }  // with its end
  // False when the file cannot be opened, with the hash left as it was.
  bool AddFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    char buffer[1 << 16];
    // The last read usually comes up short and fails, yet its bytes count, hence the gcount test.
    // A file of 70,000 bytes gives 65,536, then 4,464, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
      Add(buffer, static_cast<std::size_t>(in.gcount()));
    return true;
  }
  std::string Hex() const {
    // Sixteen digits and the closing null. Leading zeros are kept, so hashes can be compared as
    // text.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
  }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// The bundle's files other than the manifest, by path inside it; none when
// it holds a link, a device or pipe, or too many files.
std::optional<std::vector<std::string>> FilesOf(const fs::path& dir, std::string* error) {
  std::vector<std::string> files;
  std::error_code ec;
  // increment with an error code does not throw on a folder that cannot be read; the code ends the
  // loop and is reported after it.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // The generic form has forward slashes on each platform, so a manifest's names match wherever
    // it is read, and so does the prefix test in MaxBytesOf.
    const std::string name = it->path().lexically_relative(dir).generic_string();
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_symlink(status)) {
      *error = name + " is a symbolic link; a recording holds only files of its own";
      return std::nullopt;
    }
    if (fs::is_directory(status)) continue;
    if (!fs::is_regular_file(status)) {
      *error = name + " is not a regular file";
      return std::nullopt;
    }
    // The manifest cannot hold its own hash, so it is neither listed nor counted.
    if (name == ReplayBundle::kManifest) continue;
    // Tested before adding, so exactly kMaxFiles files are still accepted.
    if (files.size() == ReplayBundle::kMaxFiles) {
      *error = "it holds more than " + std::to_string(ReplayBundle::kMaxFiles) + " files";
      return std::nullopt;
    }
    files.push_back(name);
  }
  if (ec) {
    *error = "its files cannot be listed: " + ec.message();
    return std::nullopt;
  }
  // Folders are listed in no fixed order, and Read searches this list with binary_search.
  std::sort(files.begin(), files.end());
  return files;
}

// The latest time stamp the save's clock can hold (9999-12-31, the end of
// the year the calendar's formatting knows), less room for the longest run.
constexpr std::int64_t kMaxDateTimeTicks = 3'155'378'975'999'999'999;
// A clock started at this limit can still run for twice kMaxGameSeconds without passing the last
// time stamp.
constexpr std::int64_t kMaxClockStartTicks =
    kMaxDateTimeTicks - static_cast<std::int64_t>(2.0 * kMaxGameSeconds) * kTicksPerSecond;

// Reads the manifest's fields; each refusal names the field and why.
class ManifestFields {
 public:
  // Keeps a reference, so the manifest must outlive this object. A getter that fails gives an
  // empty, false, zero or partly read value, which means nothing once error() is set.
  explicit ManifestFields(const nlohmann::json& manifest) : manifest_(manifest) {}

  const std::string& error() const { return error_; }

  std::string Text(const char* field) {
    const nlohmann::json* value = Find(field);
    if (value == nullptr) return {};
    // Fail returns nothing, so the comma makes the text after it the returned value. The other
    // getters do the same.
    if (!value->is_string()) return Fail(field, "is not a text"), std::string();
    return value->get<std::string>();
  }

  std::vector<std::string> Texts(const char* field) {
    std::vector<std::string> texts;
    const nlohmann::json* value = Find(field);
    if (value == nullptr) return texts;
    if (!value->is_array()) return Fail(field, "is not a list of texts"), texts;
    for (const nlohmann::json& item : *value) {
      if (!item.is_string()) return Fail(field, "is not a list of texts"), texts;
      texts.push_back(item.get<std::string>());
    }
    return texts;
  }

  bool Flag(const char* field) {
    const nlohmann::json* value = Find(field);
    if (value == nullptr) return false;
    if (!value->is_boolean()) return Fail(field, "is not true or false"), false;
    return value->get<bool>();
  }

  // A whole number in [min, max], read without a conversion that could overflow.
  std::int64_t Whole(const char* field, std::int64_t min, std::int64_t max) {
    const nlohmann::json* value = Find(field);
    if (value == nullptr) return 0;
    const std::string range = "from " + std::to_string(min) + " to " + std::to_string(max);
    // The JSON library stores a parsed whole number without a minus sign as unsigned, so only max
    // is tested here, which relies on min being zero or less. This case must come first, because
    // is_number_integer is true for unsigned values too, and one above the signed range would turn
    // negative when read as signed. A value such as 5.0 is neither kind and is refused.
    if (value->is_number_unsigned()) {
      const auto number = value->get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(max)) return static_cast<std::int64_t>(number);
    } else if (value->is_number_integer()) {
      const auto number = value->get<std::int64_t>();
      if (number >= min && number <= max) return number;
    }
    return Fail(field, "must be a whole number " + range), 0;
  }

  // A number that the option the field stands for would take.
  double Within(const char* field, const RunBound& bound) {
    const nlohmann::json* value = Find(field);
    if (value == nullptr) return 0.0;
    // Something that is not a number goes on as NaN, so wrong types and wrong sizes pass through
    // the one check.
    const double number =
        value->is_number() ? value->get<double>() : std::numeric_limits<double>::quiet_NaN();
    const std::string why = OutOfBound(bound, number);
    if (!why.empty()) Fail(field, why + " (as " + bound.option + ")");
    return number;
  }

  std::map<std::string, std::string> Hashes(const char* field) {
    std::map<std::string, std::string> hashes;
    const nlohmann::json* value = Find(field);
    if (value == nullptr) return hashes;
    if (!value->is_object()) return Fail(field, "is not a table of files and hashes"), hashes;
    for (const auto& [name, hash] : value->items()) {
      if (!hash.is_string()) return Fail(field, "is not a table of files and hashes"), hashes;
      hashes[name] = hash.get<std::string>();
    }
    return hashes;
  }

 private:
  const nlohmann::json* Find(const char* field) {
    // After the first failure the later fields are not looked at, so the error names the first bad
    // field and Parse need not test after each one.
    if (!error_.empty()) return nullptr;
    const auto found = manifest_.find(field);
    if (found == manifest_.end()) {
      Fail(field, "is missing");
      return nullptr;
    }
    return &*found;
  }
  void Fail(const char* field, const std::string& why) {
    if (error_.empty()) {
      error_ =
          std::string(ReplayBundle::kManifest) + " is not a recording's manifest: \"" + field + "\" " + why;
    }
  }

  const nlohmann::json& manifest_;
  std::string error_;
};

// Reads in pieces, so a large save file need not fit in memory, under the size limit its name
// calls for. hex is filled in even when the read fails and means something only when this returns
// true.
bool HashBundleFile(const fs::path& dir, const std::string& name, std::string* hex, std::string* why) {
  Hash hash;
  const bool read = ReadBoundedFileInPieces(
      dir / name, ReplayBundle::MaxBytesOf(name), Links::Refuse,
      [&hash](const char* data, std::size_t size) {
        hash.Add(data, size);
        return true;
      },
      why);
  *hex = hash.Hex();
  return read;
}

}  // namespace

// An unreadable file gives an empty text, which cannot be mistaken for a hash because Hex gives
// sixteen digits.
std::string HashFile(const fs::path& file) {
  Hash hash;
  return hash.AddFile(file) ? hash.Hex() : std::string();
}

// One hash over the names and bytes of the content files, so renaming a file changes it as editing
// one does. Files ending in .navmesh are left out, so making or changing them does not stop a
// replay.
std::string HashContent(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec, so one entry whose kind cannot be read is passed over without ending the
    // walk.
    std::error_code kind;
    if (it->is_regular_file(kind) && it->path().extension() != ".navmesh") files.push_back(it->path());
  }
  // Sorted because the hash depends on order and a folder's listing order may differ between
  // machines.
  std::sort(files.begin(), files.end());
  Hash hash;
  for (const fs::path& file : files) {
    // The path is taken relative to the content folder, so the same content hashes the same
    // wherever it is installed.
    hash.Add(file.lexically_relative(dir).generic_string());
    hash.AddFile(file);
  }
  return hash.Hex();
}

std::uintmax_t ReplayBundle::MaxBytesOf(const std::string& name) {
  if (name == kManifest || name == kSummary) return kMaxManifestBytes;
  // The slash limits this to files inside the save folder; another name that merely begins with
  // kSave gets the general limit.
  if (name.starts_with(std::string(kSave) + "/")) return kMaxSaveFileBytes;
  return kMaxOtherFileBytes;
}

bool ReplayBundle::Write(const fs::path& dir, std::string* error) {
  fileHashes.clear();
  const std::optional<std::vector<std::string>> files = FilesOf(dir, error);
  if (!files) return false;
  for (const std::string& file : *files)
    fileHashes[file] = HashFile(dir / file);
  // These names must match the ones Parse asks for: it refuses a manifest that lacks one of them.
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
  // The stream is buffered, so a full disk may show only when it is flushed. Left to the
  // destructor, that failure would go unnoticed.
  if (!out.flush()) {
    *error = "cannot write " + (dir / kManifest).string();
    return false;
  }
  return true;
}

std::optional<ReplayBundle> ReplayBundle::Parse(std::string_view text, std::string* error) {
  const nlohmann::json manifest = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) {
    *error = std::string(kManifest) + " is not a recording's manifest (it is not a JSON object)";
    return std::nullopt;
  }
  ManifestFields fields(manifest);
  ReplayBundle bundle;
  bundle.version = fields.Text("version");
  bundle.contentHash = fields.Text("contentHash");
  bundle.commandLine = fields.Texts("commandLine");
  // Whole has already held the number to 32 bits, so the cast loses nothing.
  bundle.seed =
      static_cast<std::uint32_t>(fields.Whole("seed", 0, std::numeric_limits<std::uint32_t>::max()));
  bundle.timeStep = static_cast<float>(fields.Within("timeStep", kTimeStepBound));
  bundle.speed = static_cast<float>(fields.Within("speed", kSpeedBound));
  bundle.seconds = fields.Within("seconds", kSecondsBound);
  bundle.windowed = fields.Flag("windowed");
  bundle.clockStartTicks = fields.Whole("clockStartTicks", 0, kMaxClockStartTicks);
  // The offset is negative west of UTC: five hours behind is -18000 * kTicksPerSecond.
  bundle.clockOffsetTicks = fields.Whole("clockOffsetTicks", -kMaxClockOffsetTicks, kMaxClockOffsetTicks);
  bundle.fileHashes = fields.Hashes("files");
  if (!fields.error().empty()) {
    *error = fields.error();
    return std::nullopt;
  }
  return bundle;
}

std::optional<ReplayBundle> ReplayBundle::Read(const fs::path& dir, std::string* error) {
  std::string text;
  std::string why;
  if (!ReadBoundedFile(dir / kManifest, kMaxManifestBytes, Links::Refuse, &text, &why)) {
    *error = "cannot read " + std::string(kManifest) + ": " + why;
    return std::nullopt;
  }
  std::optional<ReplayBundle> bundle = Parse(text, error);
  if (!bundle) return std::nullopt;
  const std::optional<std::vector<std::string>> files = FilesOf(dir, error);
  if (!files) return std::nullopt;
  // Only names the folder lists are opened: a manifest cannot lead out of it.
  for (const auto& [file, hash] : bundle->fileHashes) {
    // Relies on the order FilesOf sorted the names into.
    if (!std::binary_search(files->begin(), files->end(), file)) {
      *error = file + " is missing from the recording";
      return std::nullopt;
    }
    std::string hex;
    if (!HashBundleFile(dir, file, &hex, &why)) {
      *error = "cannot read " + file + ": " + why;
      return std::nullopt;
    }
    if (hex != hash) {
      *error = file + " was changed after the recording was made";
      return std::nullopt;
    }
  }
  // The loop above finds files that are gone or changed; this one finds those the manifest does
  // not know. With a and b in the manifest, a folder of a, b and c passes the first and is refused
  // here for c.
  for (const std::string& file : *files) {
    if (!bundle->fileHashes.contains(file)) {
      *error = file + " was added after the recording was made";
      return std::nullopt;
    }
  }
  return bundle;
}

}  // namespace garrison
