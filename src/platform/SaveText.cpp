/*
 * Writes a save as checksummed text and reads it back, either as a file or wrapped in base64 for
 * the clipboard. Reading goes line by line: the header first, then entries, until a checksum line
 * that must match and must be the last. Values are gathered along the way, but success is reported
 * only from that final line; every failure returns a fresh result holding just an error. The
 * clipboard forms add their own wrapping and then share the same reader and writer.
 */
#include "platform/SaveText.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>

#include "platform/Base64.h"
#include "platform/PrefsText.h"

namespace garrison {
namespace {

constexpr std::string_view kChecksumWord = "checksum ";

// Each byte is xored in before the multiplication, which wraps modulo 2^64 as unsigned arithmetic
// does.
std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : bytes) {
    // Without the cast a byte above 127 would be sign-extended where char is signed, and the same
    // save would hash differently from one platform to another.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Fills from the right, four bits at a time, and keeps leading zeros: 255 gives 00000000000000ff.
// The fixed width and lower case matter, since the reader compares checksums as text.
std::string Hex(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return text;
}

std::string Header() {
  return std::string(kSaveTextFormat) + " " + std::to_string(kSaveTextVersion);
}

// Builds a new result, so entries already read before the bad line never reach the caller.
SaveTextRead Refused(std::size_t line, const std::string& why) {
  SaveTextRead read;
  read.error = "line " + std::to_string(line) + ": " + why;
  return read;
}

// The file's first line: the format's name and a version this game reads.
std::optional<std::string> HeaderProblem(std::string_view line) {
  // The space belongs to the match: a first line that merely begins with the same word, such as
  // "garrison-saves 1", is not taken for the format.
  const std::string format = std::string(kSaveTextFormat) + " ";
  if (!line.starts_with(format))
    return "not a Garrison save export (it must start with \"" + Header() + "\")";
  const std::string_view version = line.substr(format.size());
  int number = 0;
  const auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), number);
  // The number must use up the rest of the line: "1x", an empty version and one too large for an
  // int all end here.
  if (error != std::errc() || end != version.data() + version.size())
    return "the version \"" + std::string(version) + "\" is not a number";
  if (number != kSaveTextVersion) {
    return "the export is of version " + std::to_string(number) + "; this game reads version " +
           std::to_string(kSaveTextVersion);
  }
  return std::nullopt;
}

// One KEY TAB TYPE TAB VALUE line.
std::optional<std::string> ReadEntry(std::string_view line, std::map<std::string, PrefValue>& values) {
  const std::size_t firstTab = line.find('\t');
  // If there was no first tab, npos is carried over, so the single test below covers both missing
  // tabs.
  const std::size_t secondTab = firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
  if (secondTab == std::string_view::npos) return "an entry is KEY, TYPE and VALUE separated by tabs";
  std::optional<std::string> key = UnescapePrefText(line.substr(0, firstTab));
  if (!key) return std::string("bad key: ") + kBadPrefEscape;
  // Measured after unescaping, so the limit applies to the key as stored and not to its longer
  // written form.
  if (key->size() > kSaveTextMaxKeyBytes)
    return "the key is longer than " + std::to_string(kSaveTextMaxKeyBytes);
  const std::string_view typeName = line.substr(firstTab + 1, secondTab - firstTab - 1);
  std::optional<PrefType> type = ParsePrefType(typeName);
  if (!type) return "unknown type \"" + std::string(typeName) + "\"; use int, float, string or intarray";
  std::string why;
  // Everything after the second tab is handed over as the value, further tabs included.
  std::optional<PrefValue> value = ParsePrefValue(*type, line.substr(secondTab + 1), why);
  if (!value) return "bad " + std::string(PrefTypeName(*type)) + " value: " + why;
  // emplace leaves an existing key alone and reports false, so a repeated key refuses the file
  // instead of one value silently winning.
  if (!values.emplace(*std::move(key), *std::move(value)).second) return "the key is listed twice";
  return std::nullopt;
}

}  // namespace

std::string SaveToText(const std::vector<std::pair<std::string, PrefValue>>& values) {
  std::string text = Header() + "\n";
  for (const auto& [key, value] : values) {
    text += EscapePrefText(key) + '\t' + PrefTypeName(TypeOf(value)) + '\t' + PrefValueText(value) + '\n';
  }
  // The hash covers the header and all entries, including the newline just before the checksum
  // line; the reader hashes the same span.
  return text + std::string(kChecksumWord) + Hex(Fnv1a(text)) + "\n";
}

SaveTextRead SaveFromText(std::string_view text) {
  if (text.size() > kSaveTextMaxBytes) {
    return Refused(1, "the file is larger than " + std::to_string(kSaveTextMaxBytes >> 20) + " MiB");
  }
  SaveTextRead read;
  std::size_t lineNumber = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    ++lineNumber;
    const std::size_t newline = text.find('\n', at);
    // Each line needs its newline, the last one too, so a file cut off inside the checksum line is
    // reported as truncated.
    if (newline == std::string_view::npos)
      return Refused(lineNumber, "the line is cut short (the file is truncated)");
    std::string_view line = text.substr(at, newline - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Kept because the checksum covers the raw text up to the start of its own line, while `at`
    // already points past it.
    const std::size_t lineStart = at;
    at = newline + 1;
    if (lineNumber == 1) {
      if (std::optional<std::string> problem = HeaderProblem(line)) return Refused(1, *problem);
      continue;
    }
    if (line.starts_with(kChecksumWord)) {
      if (line.substr(kChecksumWord.size()) != Hex(Fnv1a(text.substr(0, lineStart)))) {
        return Refused(lineNumber, "the checksum does not match: the file was edited or damaged");
      }
      // Nothing may follow, not even an empty line: the checksum would not cover it.
      if (at != text.size()) return Refused(lineNumber + 1, "the file goes on after its checksum");
      read.ok = true;
      return read;
    }
    if (std::optional<std::string> problem = ReadEntry(line, read.values))
      return Refused(lineNumber, *problem);
  }
  if (lineNumber == 0) return Refused(1, "the file is empty");
  // Reached when the lines run out before a checksum, as when a file was cut exactly at a line
  // end.
  return Refused(lineNumber + 1, "the file ends without its checksum (it is truncated)");
}

std::string SaveToClipboardText(const std::vector<std::pair<std::string, PrefValue>>& values) {
  return Base64Encode(SaveToText(values));
}

SaveTextRead SaveFromClipboardText(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
  }
  if (compact.empty()) return Refused(1, "the clipboard holds no text");
  // Four base64 characters carry at most three bytes, so 8 characters count as 6. This refuses an
  // oversized paste before any memory is spent on decoding it.
  if (compact.size() / 4 * 3 > kSaveTextMaxBytes)
    return Refused(1, "the clipboard holds more than a save can be");
  std::optional<std::string> decoded = Base64Decode(compact);
  if (!decoded) return Refused(1, "the clipboard does not hold a copied save (it is not base64)");
  return SaveFromText(*decoded);
}

}  // namespace garrison
