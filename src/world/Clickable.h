#pragma once
// Base of every building the player can tap. `dataIndex` points into the
// catalogue's list for the building's kind (areas, spawners, reception
// bundles); the tap router calls OnClick.

#include "platform/Component.h"

namespace garrison {

class Clickable : public Component {
 public:
  int dataIndex = 0;

  virtual void OnClick() = 0;

  template <class V>
  void Fields(V& v) {
    v("dataIndex", dataIndex);
  }
};

}  // namespace garrison
