/*
 * Reads script text into commands and writes commands back as script lines. Parse cuts the text
 * into lines, ReadCommand peels words off each one, and ReadTarget settles whether a tap or hold
 * names a point or an object. The helpers report trouble as a message, with an empty string
 * meaning success, so one bad line is recorded and the rest are still read. Format has to keep to
 * the word order that ReadCommand expects.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/sdl/KeyNames.h"

namespace garrison {
namespace {

// Carriage returns count as space, so scripts with Windows line ends read the same.
std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && space(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && space(text.back()))
    text.remove_suffix(1);
  return text;
}

// At most a line's start, for a message.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kQuoted = 100;
  return text.size() <= kQuoted ? std::string(text) : std::string(text.substr(0, kQuoted)) + "...";
}

// The first word and what follows it, trimmed.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  text = Trim(text);
  const std::size_t end = text.find_first_of(" \t");
  if (end == std::string_view::npos) return {text, {}};
  return {text.substr(0, end), Trim(text.substr(end))};
}

// What precedes the last word, and the last word.
std::pair<std::string_view, std::string_view> SplitLastWord(std::string_view text) {
  text = Trim(text);
  const std::size_t start = text.find_last_of(" \t");
  if (start == std::string_view::npos) return {{}, text};
  return {Trim(text.substr(0, start)), text.substr(start + 1)};
}

// The whole word must be a number, so "1.5s" is refused. from_chars also accepts "inf" and "nan",
// which the finite check turns away.
std::optional<double> Number(std::string_view word) {
  double value = 0.0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "X Y" as a point; none when the text is not exactly two numbers, which
// makes it a name.
std::optional<Vector2> Point(std::string_view text) {
  const auto [x, y] = SplitWord(text);
  const std::optional<double> px = Number(x);
  const std::optional<double> py = Number(y);
  if (!px || !py || y.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
  return Vector2(static_cast<float>(*px), static_cast<float>(*py));
}

// The target of a tap or hold, point or name; an error message when bad.
std::string ReadTarget(std::string_view text, InputCommand& command) {
  if (text.empty()) return "a point (X Y) or an object's name is missing";
  // Tried before the name: "10 20" is a point, while "10 20 30" and "Oil Station" go on to
  // ObjectPath. The edges of the reference screen, 1280 and 720 included, are accepted.
  if (const std::optional<Vector2> point = Point(text)) {
    if (point->x < 0.0f || point->x > InputScript::kReferenceWidth || point->y < 0.0f ||
        point->y > InputScript::kReferenceHeight) {
      return "the point is off the 1280x720 reference screen";
    }
    command.point = point;
    return {};
  }
  std::string error;
  command.target = ObjectPath::Parse(text, &error);
  return error;
}

// May leave `command` half filled when it returns an error; Parse then throws the command away.
std::string ReadCommand(std::string_view text, InputCommand& command) {
  const auto [timeWord, rest] = SplitWord(text);
  const std::optional<double> time = Number(timeWord);
  if (!time || *time < 0.0) return "the line must start with a time in seconds, 0 or more";
  command.time = *time;
  const auto [verb, arguments] = SplitWord(rest);
  if (verb == "tap") {
    command.action = InputAction::Tap;
    return ReadTarget(arguments, command);
  }
  if (verb == "hold") {
    command.action = InputAction::Hold;
    // The length is taken off the end first because a name may hold spaces: "Oil Station 2" splits
    // into "Oil Station" and 2. With a lone "2" the target comes out empty, and ReadTarget reports
    // it missing.
    const auto [target, secondsWord] = SplitLastWord(arguments);
    const std::optional<double> seconds = Number(secondsWord);
    if (!seconds || *seconds <= 0.0) return "a hold ends with its length in seconds, more than 0";
    command.holdSeconds = *seconds;
    return ReadTarget(target, command);
  }
  if (verb == "key") {
    command.action = InputAction::Key;
    if (arguments.empty()) return "the key's name is missing";
    // The whole remainder is the key's name, so names of several words work. Checking it here
    // makes a misspelt key a bad line when the script is read.
    if (!IsKeyName(arguments)) {
      return "unknown key \"" + Quoted(arguments) + "\" (SDL's key names: Escape, Return, Left, A, 1, ...)";
    }
    command.key = std::string(arguments);
    return {};
  }
  return "unknown command \"" + std::string(verb) + "\" (tap, hold or key)";
}

// The shortest text that reads back as the same double.
std::string Exact(double value) {
  // The shortest form of a double takes at most 24 characters, so the buffer is large enough.
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

InputScript::Parsed InputScript::Parse(std::string_view text, const std::string& source) {
  Parsed parsed;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // The last line may lack a newline; the rest then becomes empty and the loop ends.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so messages give the line's real place
    // in the file.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    InputCommand command;
    command.line = number;
    std::string error = line.size() > kMaxLineLength
                            ? "the line is longer than " + std::to_string(kMaxLineLength) + " characters"
                            : ReadCommand(line, command);
    if (!error.empty()) {
      // Past the limit a bad line adds no text but still counts in `badLines`.
      if (parsed.errors.size() < kReportedErrors) {
        parsed.errors.push_back(source + ":" + std::to_string(number) + ": " + error + ": \"" + Quoted(line) +
                                "\"");
      }
      ++parsed.badLines;
      continue;
    }
    parsed.commands.push_back(std::move(command));
  }
  // Has to be stable: commands of the same time must keep their order in the file.
  std::stable_sort(parsed.commands.begin(), parsed.commands.end(),
                   [](const InputCommand& a, const InputCommand& b) { return a.time < b.time; });
  return parsed;
}

std::string InputScript::Format(const InputCommand& command) {
  std::string line = Exact(command.time);
  if (command.action == InputAction::Key) {
    line += " key ";
    line += command.key;
    return line;
  }
  line += command.action == InputAction::Tap ? " tap " : " hold ";
  if (command.point) {
    // The float is widened to double before it is written, and narrowing it again when read gives
    // back the same float.
    line += Exact(command.point->x);
    line += ' ';
    line += Exact(command.point->y);
  } else if (command.target) {
    line += command.target->text();
  }
  // The length goes last, where ReadCommand splits it off: a two-second hold ends in " 2".
  if (command.action == InputAction::Hold) {
    line += ' ';
    line += Exact(command.holdSeconds);
  }
  return line;
}

}  // namespace garrison
