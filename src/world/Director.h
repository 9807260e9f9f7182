#pragma once
// The command-centre building: a tap on it opens the command-centre pop-up.

#include "world/Clickable.h"

namespace garrison {

class Director : public ComponentT<Director, Clickable> {
 public:
  template <class V>
  void Fields(V& v) {
    Clickable::Fields(v);
  }

  void OnClick() override;
};

}  // namespace garrison
