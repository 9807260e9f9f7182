#pragma once
// The timed moves of sliding widgets (a cell swapped out and back in, a
// page turned), in the local coordinates of each widget's parent: a pop-up
// that slides or closes while its rows are on the move carries them along
// instead of leaving them where the screen had them.
//
// One TimedMoves belongs to the component that starts its moves (a field
// of the owner, so it outlives them). Each moved widget has a home, the
// place its layout gives it; Finish cuts every running move short and puts
// each widget home, so a close or a new page always leaves the laid-out
// pop-up. Times are scaled seconds.

#include <optional>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

namespace garrison {

class GameObject;

class TimedMoves {
 public:
  // Cuts short the widget's own moves still running (putting it home) and
  // takes its local position then as its home; returns it.
  Vector3 Home(GameObject* objectToMove);
  // Ends every running move and puts each moving widget at its home.
  void Finish();
  // The home of a widget with moves running; none when it has none.
  std::optional<Vector3> HomeOf(const GameObject* objectToMove) const;

  // Waits `delay`, then moves from where the object is then to the local
  // `target` over `duration`, placed along `curve` (time 0..1, unclamped)
  // each frame, the first step in the frame the wait ends; ends exactly on
  // `target`. `curve` must outlive the move (a field of the owner).
  Sequence MoveTowards(GameObject* objectToMove, Vector3 target, float duration, float delay,
                       const AnimationCurve& curve);
  // Waits `delay`, then puts the object at the local `target`.
  Sequence SetPositionWithDelay(GameObject* objectToMove, Vector3 target, float delay);

  // Local units of `objectToMove`'s parent that cover `pixels` on screen
  // across: a page slides a whole screen away whatever the pop-up's scale.
  static float AcrossScreen(const GameObject* objectToMove, float pixels);

 private:
  struct Moved {
    GameObject* object;
    Vector3 home;
    int run;      // moves started under an earlier run have been cut short
    bool moving;  // has moves that Finish would cut short
  };
  Moved& Entry(GameObject* objectToMove);
  static void PutHome(Moved& moved);

  std::vector<Moved> moved_;
};

}  // namespace garrison
