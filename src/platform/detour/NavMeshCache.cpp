/*
 * Stores each mesh as one header and one block of data, written in a single pass and checked field
 * by field when read. The key appears both in the file name, which finds the file, and in the
 * header, which confirms it. Save finishes the new file before it deletes files under other keys,
 * so a failed write leaves the earlier ones in place. Load and Save both get their path from
 * PathFor, and the clean-up relies on the fixed shape of those names.
 */
#include "platform/detour/NavMeshCache.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Log.h"

namespace garrison {
namespace {

constexpr std::array<char, 8> kMagic{'G', 'N', 'A', 'V', 'M', 'E', 'S', 'H'};
// Not part of the file name: after a change here, Load still finds the older files but refuses
// them.
constexpr std::uint32_t kFormat = 1;
// Far beyond any one-tile mesh; a larger size field means a damaged file.
constexpr std::uint64_t kMaxDataBytes = 256ull << 20;

// Copied to and from disk as raw memory, so field order, sizes and byte order are the file format.
// `reserved` fills the four bytes that would otherwise be padding before `key`, and the size check
// below catches a layout that shifts.
struct Header {
  std::array<char, 8> magic;
  std::uint32_t format;
  std::uint32_t reserved;
  std::uint64_t key;
  std::uint64_t size;
  std::uint64_t checksum;
};
static_assert(sizeof(Header) == 40);

// Always 16 digits, padded with zeros, plus the terminator: key 255 gives "00000000000000ff". The
// clean-up in Save counts on this fixed length.
std::string KeyText(std::uint64_t key) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
  return text;
}

void Damaged(const std::filesystem::path& file, const std::string& why) {
  Log::Warning("Navigation mesh cache " + file.string() + " is damaged (" + why +
               "); building the mesh again");
}

}  // namespace

// "Oil Station" becomes "Oil_Station". A dot is replaced too, so the first dot in a file name
// always ends the stem. The cast is needed because isalnum is undefined for negative char values.
std::string NavMeshCache::Stem(const std::string& name) {
  std::string stem;
  for (const char c : name) {
    stem += (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_') ? c : '_';
  }
  return stem.empty() ? "scene" : stem;
}

std::filesystem::path NavMeshCache::PathFor(const std::string& name, std::uint64_t key) const {
  return dir_ / (Stem(name) + "." + KeyText(key) + ".navmesh");
}

// Each step mixes in a byte and then multiplies, wrapping at 64 bits, so the order of the bytes
// matters as well as their values. Files already written hold this result: a change here makes
// them fail with a checksum mismatch.
std::uint64_t NavMeshCache::Checksum(const std::vector<unsigned char>& data) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const unsigned char byte : data) {
    hash = (hash ^ byte) * 1099511628211ull;
  }
  return hash;
}

std::optional<std::vector<unsigned char>> NavMeshCache::Load(const std::string& name,
                                                             std::uint64_t key) const {
  const std::filesystem::path file = PathFor(name, key);
  std::error_code error;
  // A missing file is the ordinary case of a mesh not built yet, so it returns without a warning.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  Header header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) {
    Damaged(file, "shorter than its header");
    return std::nullopt;
  }
  if (header.magic != kMagic || header.format != kFormat) {
    Damaged(file, "not a mesh cache of this version");
    return std::nullopt;
  }
  if (header.key != key) {
    Damaged(file, "its key does not match its name");
    return std::nullopt;
  }
  // Checked before the allocation below, so a damaged size field cannot ask for a huge buffer.
  if (header.size == 0 || header.size > kMaxDataBytes) {
    Damaged(file, "impossible data size");
    return std::nullopt;
  }
  std::vector<unsigned char> data(static_cast<std::size_t>(header.size));
  // The peek refuses a file with bytes left over, as the read refuses one that is too short.
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())) ||
      in.peek() != std::char_traits<char>::eof()) {
    Damaged(file, "its data is not the size its header gives");
    return std::nullopt;
  }
  if (Checksum(data) != header.checksum) {
    Damaged(file, "checksum mismatch");
    return std::nullopt;
  }
  return data;
}

void NavMeshCache::Save(const std::string& name, std::uint64_t key,
                        const std::vector<unsigned char>& data) const {
  std::error_code error;
  std::filesystem::create_directories(dir_, error);
  if (error) {
    Log::Warning("Navigation mesh cache folder " + dir_.string() + " cannot be made (" + error.message() +
                 "); the mesh is not kept");
    return;
  }
  const std::filesystem::path file = PathFor(name, key);
  // Written aside and renamed, so a crash mid-write never leaves half a file under the real name.
  const std::filesystem::path partial = file.string() + ".partial";
  {
    // The inner block closes the stream before the rename, which some platforms refuse on an open
    // file.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    Header header{kMagic, kFormat, 0, key, data.size(), Checksum(data)};
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out.flush()) {
      Log::Warning("Navigation mesh cache " + partial.string() + " cannot be written; the mesh is not kept");
      out.close();
      std::filesystem::remove(partial, error);
      return;
    }
  }
  std::filesystem::rename(partial, file, error);
  if (error) {
    Log::Warning("Navigation mesh cache " + file.string() + " cannot be written (" + error.message() + ")");
    std::filesystem::remove(partial, error);
    return;
  }
  // The scene's meshes under older keys are out of date.
  const std::string prefix = Stem(name) + ".";
  // Kept apart from `error`: a failed step ends the walk, while a file that cannot be removed is
  // passed over.
  std::error_code walking;
  for (std::filesystem::directory_iterator it(dir_, walking), end; !walking && it != end;
       it.increment(walking)) {
    const std::filesystem::path& other = it->path();
    const std::string otherName = other.filename().string();
    // The dot in the prefix keeps "Oil" from matching "Oil_Station", and equal length holds for
    // names of the same stem because the key text has a fixed width.
    if (other != file && otherName.starts_with(prefix) && other.extension() == ".navmesh" &&
        otherName.size() == file.filename().string().size()) {
      std::filesystem::remove(other, error);
    }
  }
}

}  // namespace garrison
