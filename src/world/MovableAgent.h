#pragma once
// What a path needs to animate an agent: its animator, its guns (each shown
// while the agent plays the animation state of the gun's name), and its
// first four children, the visual parts a path may hide.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"

namespace garrison {

class MovableAgent : public Component {
 public:
  static constexpr int kVisualParts = 4;

  Animator* animator = nullptr;
  std::vector<GameObject*> guns;
  std::map<std::string, GameObject*, std::less<>> gunsDict;  // by the gun object's name
  std::string oldGun;                                        // name of the gun a path move shows; "" for none

  template <class V>
  void Fields(V& v) {
    v("animator", animator);
    v("guns", guns);
  }

  // Takes the animator on the agent's own object. A template that keeps it
  // on its model child names it in `animator`, which then stays; failing
  // both, the first animator below the agent serves.
  Animator* FindAnimator();
  // FindAnimator, when no animator is known yet.
  Animator* EnsureAnimator();
  // Hides every gun and enters it under its name.
  void BuildGunsDict();
  // Shows (or hides) children 0 to 3, those there are.
  void SetVisualPartsActive(bool active);
  bool VisualPartsShown() const;
};

}  // namespace garrison
