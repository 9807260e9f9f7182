#pragma once
// The soldiers of the scene, made once and reused: an inactive soldier is
// free. The pool makes `poolSize` at start; when every one is on a trip, a
// new one is made and joins the pool, so the pool grows only to the most
// soldiers ever out at once.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneSingleton.h"

namespace garrison {

class CharactersPool : public ComponentT<CharactersPool>, public SceneSingleton<CharactersPool> {
 public:
  static constexpr const char* kClassName = "CharactersPool";

  std::vector<GameObject*> characterObjects;  // soldier templates; each soldier copies one at random
  int poolSize = 10;                          // soldiers made at start

  template <class V>
  void Fields(V& v) {
    v("characterObjects", characterObjects);
    v("poolSize", poolSize);
  }

  // A second pool destroys itself; the first makes its soldiers.
  void Awake() override;

  std::vector<GameObject*>& GenerateCharacters(int amount);
  // An inactive copy of a random template; null when there is none to copy.
  GameObject* CreateCharacter();
  // The first free soldier (or a new one), placed at `position`, reset and
  // activated; null only when the pool has no template.
  GameObject* GetCharacterObject(const Vector3& position);

  const std::vector<GameObject*>& characters() const { return _charactersPool; }
  // Soldiers handed out and not yet back (active ones).
  int OutOnTrips() const;

 private:
  std::vector<GameObject*> _charactersPool;  // in order of making
};

}  // namespace garrison
