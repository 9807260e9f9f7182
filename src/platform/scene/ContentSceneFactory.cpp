/*
 * The factory holds its share of the registry and its own copy of the folder, so it can outlive
 * its maker, and each call loads through a fresh SceneLoader.
 */
#include "platform/scene/ContentSceneFactory.h"

#include "platform/Log.h"
#include "platform/scene/SceneLoader.h"

namespace garrison {

SceneManager::Factory MakeContentSceneFactory(std::shared_ptr<const ComponentRegistry> registry,
                                              std::filesystem::path contentDir) {
  return [registry = std::move(registry), contentDir = std::move(contentDir)](const std::string& name) {
    SceneLoadResult result = SceneLoader(*registry, contentDir).Load(name);
    if (result.error) Log::Error(result.error->Text());
    return std::move(result.scene);
  };
}

}  // namespace garrison
