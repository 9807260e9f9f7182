#pragma once
// A save as portable text, to move it to another machine or paste it into
// a bug report:
//
//   garrison-save 1
//   KEY<TAB>TYPE<TAB>VALUE        one line per key, in key order
//   checksum <16 hex digits>
//
// Keys and values take the one-line forms of PrefsText.h. The checksum is
// the 64-bit FNV-1a of every byte before its line, so an edited, truncated
// or damaged file is refused rather than half-applied.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Prefs.h"

namespace garrison {

inline constexpr std::string_view kSaveTextFormat = "garrison-save";
inline constexpr int kSaveTextVersion = 1;
// Bounds on what a file may ask the store to hold.
inline constexpr std::size_t kSaveTextMaxBytes = 64u << 20;
inline constexpr std::size_t kSaveTextMaxKeyBytes = 1024;

std::string SaveToText(const std::vector<std::pair<std::string, PrefValue>>& values);

struct SaveTextRead {
  bool ok = false;
  std::map<std::string, PrefValue> values;
  std::string error;  // "line N: why" when not ok
};

// Checks the whole text before anything is taken from it.
SaveTextRead SaveFromText(std::string_view text);

// The same text as one line of base64, for the clipboard.
std::string SaveToClipboardText(const std::vector<std::pair<std::string, PrefValue>>& values);
// Surrounding blanks and line breaks inside the base64 are ignored.
SaveTextRead SaveFromClipboardText(std::string_view text);

}  // namespace garrison
