#include "ui/LoadingManager.h"

#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace garrison {

void LoadingManager::Update() {
  timer -= Time::deltaTime;
  if (timer < 0.0f) {
    // Far enough away that it never fires again while the switch is pending.
    timer = 3000000.0f;
    SceneManager::LoadScene(kGameScene);
  }
}

}  // namespace garrison
