#pragma once
// Rows and cells copied from a pop-up's "TableCellPanel" template: each copy
// goes under the template's parent at scale 1, laid out in reading order on
// a grid that starts at the template's place (one column makes a list).

#include <string>

namespace garrison {

class GameObject;

class TableCells {
 public:
  static constexpr float kGap = 8.0f;  // layout pixels between neighbours

  // Copy number `index` (from 0), named `name`; nullptr when there is no template.
  static GameObject* Copy(GameObject* cellTemplate, int index, int columns, std::string name);
};

}  // namespace garrison
