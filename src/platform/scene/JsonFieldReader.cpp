/*
 * Backs the header's field templates with the parsing of numbers, colours and references, and with
 * the one way they fail. Values are checked before they are converted, and a mismatch throws
 * through Fail, which ends the read. A reference is only parsed here: ReadReference in the header
 * adds the assignment and queues it, while a template name joins the sink's list during parsing.
 * RejectUnknownKeys compares against the keys that field reads have noted, so it has to run after
 * them.
 */
#include "platform/scene/JsonFieldReader.h"

#include <cctype>

#include "platform/scene/ContentName.h"

namespace garrison {

using nlohmann::json;

void JsonFieldReader::RejectUnknownKeys(std::initializer_list<std::string_view> reserved) const {
  for (const auto& [key, value] : object_.items()) {
    const bool known = std::find(consumed_.begin(), consumed_.end(), key) != consumed_.end() ||
                       std::find(reserved.begin(), reserved.end(), key) != reserved.end();
    if (!known) Fail(owner_, "unknown field " + Describe(json(key)));
  }
}

// Either sink pointer may be null; the error then has an empty file or object path.
void JsonFieldReader::Fail(const std::string& field, std::string message) const {
  throw SceneLoadFailure(SceneError{sink_.file != nullptr ? sink_.file->file : std::string(),
                                    sink_.owner != nullptr ? sink_.owner->path : std::string(), field,
                                    std::move(message)});
}

namespace {

// Writes value as compact JSON until out holds `limit` characters. Each
// level costs at least one character, so the recursion stops within the
// limit however deep or large the value, and a long text is cut before it
// is escaped.
void AppendUpTo(const json& value, std::string& out, std::size_t limit) {
  if (out.size() >= limit) return;
  if (value.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < value.size() && out.size() < limit; ++i) {
      if (i > 0) out += ',';
      AppendUpTo(value[i], out, limit);
    }
    // Written even once the limit is reached, so out can end up longer than limit; Describe makes
    // the final cut.
    out += ']';
  } else if (value.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() < limit; ++it) {
      if (!first) out += ',';
      first = false;
      AppendUpTo(json(it.key()), out, limit);
      out += ':';
      AppendUpTo(it.value(), out, limit);
    }
    out += '}';
  } else if (value.is_string()) {
    // The cut counts bytes and can split a UTF-8 character; the replace handler substitutes the
    // broken piece, where the default one would throw.
    out += json(value.get_ref<const std::string&>().substr(0, limit))
               .dump(-1, ' ', false, json::error_handler_t::replace);
  } else {
    out += value.dump();
  }
}

}  // namespace

std::string JsonFieldReader::Describe(const json& value) {
  constexpr std::size_t kLongest = 40;
  std::string text;
  // One character beyond the limit tells a text that fits from one that doesn't: 40 characters
  // stay whole, 41 become the first 37 and "...".
  AppendUpTo(value, text, kLongest + 1);
  if (text.size() > kLongest) text = text.substr(0, kLongest - 3) + "...";
  return text;
}

PendingReference JsonFieldReader::ParseReference(const json& value, const std::string& field) const {
  static const std::string kShape =
      "a reference: a path, {\"ref\": path, \"component\": type} or {\"template\": name}";
  PendingReference ref;
  ref.file = sink_.file;
  ref.owner = sink_.owner;
  ref.field = field;
  if (value.is_string()) {
    ref.path = value.get<std::string>();
  } else if (value.is_object()) {
    for (const auto& [key, part] : value.items()) {
      if (key != "ref" && key != "template" && key != "component")
        Fail(field, "expected " + kShape + ", got " + Describe(value));
      if (!part.is_string()) Fail(field, "\"" + key + "\" must be a text, got " + Describe(part));
    }
    // The loop has shown each part to be a string, so value() meets no wrong type; an absent key
    // gives an empty text.
    ref.path = value.value("ref", std::string());
    ref.templateName = value.value("template", std::string());
    ref.componentType = value.value("component", std::string());
    // Equal answers mean both keys or neither, and exactly one must be there.
    if (value.contains("ref") == value.contains("template"))
      Fail(field, "expected " + kShape + ", got " + Describe(value));
  } else {
    Fail(field, "expected " + kShape + ", got " + Describe(value));
  }
  if (value.is_object() && value.contains("template")) {
    // Checked before it is queued, because the name becomes part of a file path,
    // templates/<name>.json.
    if (!IsValidContentName(ref.templateName)) {
      Fail(field, Describe(json(ref.templateName)) +
                      " is not a template name (letters, digits, spaces, '_' and '-')");
    }
    auto& wanted = *sink_.templates;
    if (std::find(wanted.begin(), wanted.end(), ref.templateName) == wanted.end())
      wanted.push_back(ref.templateName);
  } else if (ref.path.empty()) {
    Fail(field, "empty reference; write null for none");
  }
  return ref;
}

double JsonFieldReader::ReadNumber(const json& value, const std::string& field, double limit) const {
  if (!value.is_number()) Fail(field, "expected a number, got " + Describe(value));
  const double number = value.get<double>();
  // Callers pass the largest value of the type they store, so the later narrowing stays in range:
  // 1e39 is a fine double but fails for a float.
  if (!std::isfinite(number) || std::abs(number) > limit)
    Fail(field, "number out of range: " + Describe(value));
  return number;
}

Color JsonFieldReader::ReadColor(const json& value, const std::string& field) const {
  static const std::string kShape = "a colour: [r, g, b], [r, g, b, a] with 0..1, or \"#rrggbb\"";
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    const bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                     std::all_of(text.begin() + 1, text.end(),
                                 [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    if (!hex) Fail(field, "expected " + kShape + ", got " + Describe(value));
    const auto channel = [&](std::size_t at) {
      // stoi sees only digits already checked as hex. "#ff8000" gives 255, 128 and 0, so 1, about
      // 0.502 and 0, with alpha 1.
      return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
  }
  if (!value.is_array() || value.size() < 3 || value.size() > 4)
    Fail(field, "expected " + kShape + ", got " + Describe(value));
  // The fourth entry stays 1 when the list has three numbers, which makes the colour opaque.
  float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < value.size(); ++i) {
    c[i] = static_cast<float>(ReadNumber(value[i], Index(field, i), std::numeric_limits<float>::max()));
    if (c[i] < 0.0f || c[i] > 1.0f)
      Fail(Index(field, i), "colour channels run from 0 to 1, got " + Describe(value[i]));
  }
  return Color{c[0], c[1], c[2], c[3]};
}

}  // namespace garrison
