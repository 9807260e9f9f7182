// Sections: where in the file (line and column, object and field); the
// parse, which builds the document through SAX events and follows them.
#include "platform/scene/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>
#include <vector>

#include "platform/scene/SceneError.h"

namespace garrison {
namespace {

using nlohmann::json;

// A parser message quotes the text it last read, which can be a whole line.
constexpr std::size_t kLongestMessage = 160;

// ---------------------------------------------------------------------------
// Where in the file

// A document refused for its depth is deep in its path and field too.
std::string Short(std::string text) {
  if (text.size() > kLongestMessage) text = text.substr(0, kLongestMessage - 3) + "...";
  return text;
}

struct Place {
  std::size_t line = 1;
  std::size_t column = 1;
};

Place PlaceOf(std::string_view text, std::size_t offset) {
  Place place;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++place.line;
      place.column = 1;
    } else {
      ++place.column;
    }
  }
  return place;
}

// The offset of the bracket that opens a value nested deeper than the
// limit, found by the same counting the parse does (strings hold no nesting).
std::size_t OffsetOfTooDeep(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonDocument::kMaxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return text.size();
}

// One open array or object while the parse runs.
struct Frame {
  bool array = false;
  std::size_t index = 0;  // arrays: the element being read
  std::string key;        // objects: the field being read
  std::string listKey;    // arrays: the field of the object that holds the list
  bool sceneObject = false;
  std::string name;  // scene objects: their "name", once read
  std::string type;  // components: their "type", once read
};

// ---------------------------------------------------------------------------
// The parse

// Builds the document with the library's own builder, keeping the open
// arrays and objects on a stack of its own to tell where the parse is.
class LimitedBuilder : public nlohmann::json_sax<json> {
 public:
  LimitedBuilder(json& root, JsonDocument::Kind kind) : builder_(root, false), kind_(kind) {}

  bool null() override { return Value(builder_.null()); }
  bool boolean(bool value) override { return Value(builder_.boolean(value)); }
  bool number_integer(number_integer_t value) override { return Value(builder_.number_integer(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Value(builder_.number_unsigned(value)); }
  bool number_float(number_float_t value, const string_t& text) override {
    return Value(builder_.number_float(value, text));
  }
  bool string(string_t& value) override {
    if (!frames_.empty() && !frames_.back().array) {
      Frame& frame = frames_.back();
      if (frame.sceneObject && frame.key == "name") frame.name = value;
      if (frame.key == "type") frame.type = value;
    }
    return Value(builder_.string(value));
  }
  bool binary(binary_t& value) override { return Value(builder_.binary(value)); }
  bool key(string_t& value) override {
    frames_.back().key = value;
    return builder_.key(value);
  }
  bool start_object(std::size_t size) override {
    if (!Open(false)) return false;
    return builder_.start_object(size);
  }
  bool end_object() override { return Close(builder_.end_object()); }
  bool start_array(std::size_t size) override {
    if (!Open(true)) return false;
    return builder_.start_array(size);
  }
  bool end_array() override { return Close(builder_.end_array()); }
  bool parse_error(std::size_t offset, const std::string&,
                   const nlohmann::detail::exception& error) override {
    error_ = {offset, error.what()};
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  const std::optional<std::pair<std::size_t, std::string>>& error() const { return error_; }

  // The deepest scene object with a name, and the field below it:
  // "Base/Gate" and "Shape.color[1]"; a component reads as its type.
  std::pair<std::string, std::string> Location() const {
    std::string path;
    std::vector<std::string> parts;  // ".key" or "[index]"
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const Frame& frame = frames_[i];
      if (frame.sceneObject && !frame.name.empty()) {
        path += (path.empty() ? "" : "/") + frame.name;
        parts.clear();
      }
      if (frame.array) {
        const Frame* element = i + 1 < frames_.size() ? &frames_[i + 1] : nullptr;
        const bool component = frame.listKey == "components" && element != nullptr &&
                               !element->type.empty() && element->key != "type" && !parts.empty();
        if (component) {
          parts.back() = "." + element->type;
        } else {
          parts.push_back("[" + std::to_string(frame.index) + "]");
        }
      } else if (!frame.key.empty()) {
        parts.push_back("." + frame.key);
      }
    }
    std::string field;
    for (const std::string& part : parts)
      field += part;
    if (field.starts_with('.')) field.erase(0, 1);
    return {Short(path), Short(field)};
  }

 private:
  bool Value(bool accepted) {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return accepted;
  }

  bool Open(bool array) {
    if (frames_.size() >= JsonDocument::kMaxDepth) {
      tooDeep_ = true;
      return false;
    }
    Frame frame;
    frame.array = array;
    if (frames_.empty()) {
      frame.sceneObject = !array && kind_ == JsonDocument::Kind::Template;
    } else if (array) {
      frame.listKey = frames_.back().array ? std::string() : frames_.back().key;
    } else if (frames_.back().array && frames_.size() >= 2) {
      const Frame& holder = frames_[frames_.size() - 2];
      const bool rootList =
          frames_.size() == 2 && frames_.back().listKey == "objects" && kind_ == JsonDocument::Kind::Scene;
      frame.sceneObject = rootList || (holder.sceneObject && frames_.back().listKey == "children");
    }
    frames_.push_back(std::move(frame));
    return true;
  }

  bool Close(bool accepted) {
    frames_.pop_back();
    return Value(accepted);
  }

  nlohmann::detail::json_sax_dom_parser<json> builder_;
  JsonDocument::Kind kind_;
  std::vector<Frame> frames_;
  bool tooDeep_ = false;
  std::optional<std::pair<std::size_t, std::string>> error_;
};

// "[json.exception.parse_error.101] parse error at line 1, column 14: syntax
// error ..." without the library's tag and place (the error has its own),
// and short.
std::string Plain(std::string message) {
  if (const std::size_t tag = message.find("] "); message.starts_with("[json.") && tag != std::string::npos)
    message.erase(0, tag + 2);
  if (message.starts_with("parse error")) {
    if (const std::size_t colon = message.find(": "); colon != std::string::npos) message.erase(0, colon + 2);
  }
  for (char& c : message) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return Short(std::move(message));
}

}  // namespace

json JsonDocument::Parse(std::string_view text, const std::string& file, Kind kind) {
  json document;
  LimitedBuilder builder(document, kind);
  if (json::sax_parse(text, &builder)) return document;

  std::size_t offset = text.size();
  std::string message;
  if (builder.tooDeep()) {
    offset = OffsetOfTooDeep(text);
    message = "values nest deeper than " + std::to_string(kMaxDepth);
  } else if (builder.error()) {
    offset = builder.error()->first;
    message = "invalid JSON: " + Plain(builder.error()->second);
  } else {
    message = "invalid JSON";
  }
  const Place place = PlaceOf(text, offset);
  const auto [path, field] = builder.Location();
  throw SceneLoadFailure(SceneError{
      file, path, field,
      "line " + std::to_string(place.line) + ", column " + std::to_string(place.column) + ": " + message});
}

}  // namespace garrison
