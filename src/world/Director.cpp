#include "world/Director.h"

#include "ui/DirectorManager.h"

namespace garrison {

void Director::OnClick() {
  if (DirectorManager* director = DirectorManager::Instance()) director->OnClick();
}

}  // namespace garrison
