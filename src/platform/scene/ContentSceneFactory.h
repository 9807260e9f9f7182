#pragma once
// The SceneManager factory of the game: a scene asked for by name is loaded
// from the content folder; a scene that fails to load is logged with its
// error and none is made.

#include <filesystem>
#include <memory>

#include "platform/ContentDir.h"
#include "platform/SceneManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace garrison {

SceneManager::Factory MakeContentSceneFactory(std::shared_ptr<const ComponentRegistry> registry,
                                              std::filesystem::path contentDir = DefaultContentDir());

}  // namespace garrison
