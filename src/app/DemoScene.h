#pragma once
// A base built in code, for the desktop client when the content folder has
// no scene to show and for measuring the renderer: sixteen training grounds
// of shapes, an airport tower, a heads-up slider and button, and
// `soldiers` posed figures, each with a progress bar over its head, walking
// or exercising.

#include <memory>

#include "platform/Scene.h"

namespace garrison {

std::unique_ptr<Scene> BuildDemoScene(int soldiers = 200);

}  // namespace garrison
