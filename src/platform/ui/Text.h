#pragma once
// A label on a canvas or floating in the world.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace garrison {

class Text : public ComponentT<Text> {
 public:
  std::string text;
  Color color;

  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("color", color);
  }
};

}  // namespace garrison
