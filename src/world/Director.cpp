/*
 * Hands a tap to the CommandCentre singleton, if one exists.
 */
#include "world/Director.h"
#include "world/CommandCentre.h"

namespace garrison {

void Director::OnClick() {
  if (CommandCentre* director = CommandCentre::Instance()) director->OnClick();
}

}  // namespace garrison
