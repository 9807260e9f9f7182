#pragma once
// SQLite's write-ahead log read from outside SQLite: how much of a leftover
// log SQLite will replay into its database. SQLite drops the rest silently
// (a torn or bit-flipped frame ends the log there, a log of another
// database is ignored whole) and overwrites it at the next save, so the
// store keeps a copy of any log it cannot use in full.

#include <cstdint>
#include <string_view>

namespace garrison {

// Bytes from the start of `log` up to the end of its last valid commit
// frame: 0 for a log that is empty, too short or not a valid log at all.
std::uint64_t UsableWriteAheadLogBytes(std::string_view log);

}  // namespace garrison
