#pragma once
// The text of a scene or template file turned into JSON, with limits: a
// value nested deeper than kMaxDepth stops the parse where it starts, so no
// later step (and no recursive one) ever holds a deeper document. Every
// parser error fails with the file, the line and column, and, as far as the
// parser had read, the object path and the field, like any other error in
// a content file.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace garrison {

class JsonDocument {
 public:
  // Arrays and objects inside one another. The deepest shipped content is
  // about a tenth of this; objects themselves stop at 64 levels.
  static constexpr std::size_t kMaxDepth = 256;

  // The kinds of file, which place their objects differently: a scene lists
  // them under "objects", a template is one.
  enum class Kind { Scene, Template };

  // Throws SceneLoadFailure naming `file`.
  static nlohmann::json Parse(std::string_view text, const std::string& file, Kind kind);
};

}  // namespace garrison
