#pragma once
// Play without a mouse: while no pop-up is open, keys move a focus through
// the buildings a tap would open (the opened areas in order, then the
// reception and the airport tower) and the camera glides to each; Return
// opens the focused one's pop-up, as a tap on it does. Inside the pop-ups
// the existing keys buy, page and close.
//
//   Tab, Right, Down        the next building
//   Shift+Tab, Left, Up     the previous one
//   Return                  opens it

#include <string_view>
#include <vector>

namespace garrison {

class Clickable;
class QueuesBundle;
class Spawner;

// Held by the heads-up display's buttons, which own the keys pressed with
// no pop-up open.
class BuildingFocus {
 public:
  QueuesBundle* reception = nullptr;
  Spawner* airport = nullptr;

  // A key with no pop-up open; false when it is not one of the focus's.
  bool OnKeyDown(std::string_view key);

  // The buildings the focus walks, in order; they change as areas open.
  std::vector<Clickable*> Targets() const;
  // The focused building; nullptr until a key has moved the focus.
  Clickable* Focused() const;

 private:
  void Move(int by);
  int focused_ = -1;  // into Targets()
};

}  // namespace garrison
