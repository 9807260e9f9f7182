// The layout: a 32-byte header (magic, format version, page size,
// checkpoint count, two salts, a checksum of the first 24 bytes), then
// frames of a 24-byte header (page number, database size in pages for the
// frame that commits a transaction or 0, the two salts again, a running
// checksum over every frame so far) and one page. Header fields are
// big-endian; the checksum reads words in the order the magic's low bit names.
#include "platform/sqlite/WriteAheadLog.h"

#include <array>
#include <cstddef>

namespace garrison {
namespace {

constexpr std::uint32_t kMagic = 0x377f0682;
constexpr std::uint32_t kVersion = 3007000;
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// SQLite's running checksum over pairs of 32-bit words.
void AddToChecksum(std::array<std::uint32_t, 2>& sum, std::string_view bytes, bool bigEndianWords) {
  for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
    const std::uint32_t first = bigEndianWords ? BigEndian(bytes, at) : LittleEndian(bytes, at);
    const std::uint32_t second = bigEndianWords ? BigEndian(bytes, at + 4) : LittleEndian(bytes, at + 4);
    sum[0] += first + sum[1];
    sum[1] += second + sum[0];
  }
}

bool IsPageSize(std::uint32_t size) {
  return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

}  // namespace

std::uint64_t UsableWriteAheadLogBytes(std::string_view log) {
  if (log.size() < kHeaderBytes) return 0;
  const std::uint32_t magic = BigEndian(log, 0);
  const std::uint32_t pageSize = BigEndian(log, 8);
  if ((magic & ~1u) != kMagic || BigEndian(log, 4) != kVersion || !IsPageSize(pageSize)) return 0;
  const bool bigEndianWords = (magic & 1u) != 0;
  std::array<std::uint32_t, 2> sum{0, 0};
  AddToChecksum(sum, log.substr(0, 24), bigEndianWords);
  if (sum[0] != BigEndian(log, 24) || sum[1] != BigEndian(log, 28)) return 0;

  const std::uint32_t salts[2] = {BigEndian(log, 16), BigEndian(log, 20)};
  const std::size_t frameBytes = kFrameHeaderBytes + pageSize;
  std::uint64_t usable = 0;
  for (std::size_t at = kHeaderBytes; at + frameBytes <= log.size(); at += frameBytes) {
    if (BigEndian(log, at) == 0 || BigEndian(log, at + 8) != salts[0] || BigEndian(log, at + 12) != salts[1])
      break;
    AddToChecksum(sum, log.substr(at, 8), bigEndianWords);
    AddToChecksum(sum, log.substr(at + kFrameHeaderBytes, pageSize), bigEndianWords);
    if (sum[0] != BigEndian(log, at + 16) || sum[1] != BigEndian(log, at + 20)) break;
    if (BigEndian(log, at + 4) != 0) usable = at + frameBytes;
  }
  return usable;
}

}  // namespace garrison
