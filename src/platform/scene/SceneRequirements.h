#pragma once
// The parts of a scene that the game finds by name rather than by reference,
// as one table. An object is held to a row when its "kind" marker names the
// row, or when it carries a component of that name, so structure authored
// ahead of its component is checked as well as structure behind one.

#include <span>
#include <string_view>

#include "platform/scene/ContentFile.h"

namespace garrison {

struct RequiredPart {
  enum class Where {
    Child,       // a path of direct children from the object: "Queue/WaypointsHolder"
    Descendant,  // a name at any depth below the object
    Scene,       // a name anywhere in the same file
  };
  Where where;
  std::string_view name;
  std::string_view alternative = {};  // a name that does instead of `name`, or empty
  int minChildren = 0;                // the part must have at least this many children
};

struct KindRequirements {
  std::string_view kind;
  std::span<const RequiredPart> parts;
};

class SceneRequirements {
 public:
  static std::span<const KindRequirements> Table();
  static const KindRequirements* Find(std::string_view kind);
  // Fails the load (SceneLoadFailure) on the first part that is missing.
  static void Check(const ContentFile& file);
};

}  // namespace garrison
