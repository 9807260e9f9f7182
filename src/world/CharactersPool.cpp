/*
 * Makes soldiers from random templates and lends them out. The active flag is the only record of
 * who is free: GetCharacterObject activates a soldier, and it can be lent again once something
 * deactivates it. Soldiers are never removed from the list here.
 */
#include "world/CharactersPool.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "world/Character.h"

namespace garrison {

void CharactersPool::Awake() {
  if (!RegisterInstance(this)) {
    scene()->Destroy(gameObject());
    return;
  }
  GenerateCharacters(poolSize);
}

std::vector<GameObject*>& CharactersPool::GenerateCharacters(int amount) {
  for (int i = 0; i < amount; ++i) {
    GameObject* made = CreateCharacter();
    // A failed copy ends the batch, so no null enters the pool and the loops over it need no null
    // check.
    if (made == nullptr) break;
    _charactersPool.push_back(made);
  }
  return _charactersPool;
}

GameObject* CharactersPool::CreateCharacter() {
  if (characterObjects.empty()) {
    Log::Error("CharactersPool \"" + gameObject()->name + "\" has no soldier templates");
    return nullptr;
  }
  // The upper bound is exclusive: three templates give index 0, 1 or 2.
  const GameObject* original =
      characterObjects[static_cast<std::size_t>(Random::Range(0, static_cast<int>(characterObjects.size())))];
  if (original == nullptr) {
    Log::Error("CharactersPool \"" + gameObject()->name + "\" has an empty soldier template");
    return nullptr;
  }
  GameObject* copy = scene()->Instantiate(*original);
  copy->SetActive(false);
  return copy;
}

int CharactersPool::OutOnTrips() const {
  int out = 0;
  for (const GameObject* pooled : _charactersPool)
    out += pooled->activeSelf() ? 1 : 0;
  return out;
}

// A linear scan: soldiers come out a few a second, and the list is only as
// long as the most soldiers ever out at once.
GameObject* CharactersPool::GetCharacterObject(const Vector3& position) {
  GameObject* handedOut = nullptr;
  for (GameObject* pooled : _charactersPool) {
    if (!pooled->activeSelf()) {
      handedOut = pooled;
      break;
    }
  }
  if (handedOut == nullptr) {
    handedOut = CreateCharacter();
    if (handedOut == nullptr) return nullptr;
    _charactersPool.push_back(handedOut);
  }
  // Placed and reset while still inactive, so the soldier becomes active at its new position
  // without its last trip's state.
  handedOut->transform()->SetPosition(position);
  if (auto* character = handedOut->GetComponent<Character>()) character->Reset();
  handedOut->SetActive(true);
  return handedOut;
}

}  // namespace garrison
