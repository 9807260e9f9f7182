#include "world/Director.h"

#include "platform/Log.h"

namespace garrison {

void Director::OnClick() {
  Log::Debug("DirectorManager.OnClick");
}

}  // namespace garrison
