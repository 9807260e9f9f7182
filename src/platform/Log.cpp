/*
 * Sends each entry first to the live LogCapture objects and then, if the console settings let it
 * through, to stderr through one spdlog logger. Captures enter themselves in a shared list when
 * built and leave it when destroyed, so the console level and switch have no effect on what they
 * hold. The list, the console settings and the logger are process-wide and have no lock, so
 * logging and captures belong on one thread.
 */
#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace garrison {
namespace {

// A function-local static, so the list exists at first use, even during the static initialisation
// of another file.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

struct ConsoleState {
  LogLevel minimum = LogLevel::Warning;
  bool enabled = true;
};

ConsoleState& Console() {
  static ConsoleState state;
  return state;
}

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
    auto made = std::make_shared<spdlog::logger>("garrison", sink);
    made->set_pattern("[%l] %v");
    // Opened down to debug so that ConsoleState alone filters; at spdlog's default of info, debug
    // entries would stay hidden even after SetConsoleLevel(Debug).
    made->set_level(spdlog::level::debug);
    return made;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::err;
}

}  // namespace

void Log::Debug(std::string_view text) {
  Write(LogLevel::Debug, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  for (LogCapture* capture : Captures())
    capture->entries_.push_back({level, std::string(text)});
  const ConsoleState& console = Console();
  // The comparison relies on the order Debug < Warning < Error. The text goes in as an argument to
  // "{}", so braces inside it print as they are.
  if (console.enabled && level >= console.minimum) Logger().log(ToSpdlog(level), "{}", text);
}

void Log::SetConsoleLevel(LogLevel level) {
  Console().minimum = level;
}
void Log::SetConsoleEnabled(bool enabled) {
  Console().enabled = enabled;
}

LogCapture::LogCapture() {
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  auto& captures = Captures();
  // Removes by address, so captures may end in any order.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; }));
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.text == text;
  }));
}

bool LogCapture::ContainsFragment(std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

int LogCapture::CountLevel(LogLevel level) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace garrison
