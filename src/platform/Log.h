#pragma once
// The game's debug log: three levels, written through spdlog to stderr, and
// capturable so tests can assert on the exact texts the rules name.

#include <string>
#include <string_view>
#include <vector>

namespace garrison {

enum class LogLevel { Debug, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Debug(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Lowest level that reaches stderr; captured entries are kept whatever this is.
  static void SetConsoleLevel(LogLevel level);
  // Turns console output off entirely (tests that provoke errors on purpose).
  static void SetConsoleEnabled(bool enabled);
};

// While alive, every log entry is also recorded here. Captures nest: each
// live capture sees every entry written during its lifetime.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  // How many entries have exactly this text (at any level).
  int Count(std::string_view text) const;
  int Count(LogLevel level, std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  // True when some entry's text contains the fragment.
  bool ContainsFragment(std::string_view fragment) const;
  int CountLevel(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> entries_;
};

}  // namespace garrison
