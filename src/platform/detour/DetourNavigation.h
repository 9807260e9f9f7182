#pragma once
// Builds a scene's navigation on Recast and Detour: the mesh from the
// scene's walkable ground and obstacles (or from the mesh cache, when it
// holds a mesh of exactly that geometry), and the crowd that walks on it.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/detour/DetourCrowdWorld.h"
#include "platform/detour/RecastMeshBuilder.h"

namespace garrison {

class Scene;

struct DetourNavigationOptions {
  NavBuildSettings build;
  DetourCrowdSettings crowd;
  // Where built meshes are kept for the next start; empty keeps none.
  std::filesystem::path cacheDir;
};

class DetourNavigation {
 public:
  struct Report {
    bool fromCache = false;
    int polygonCount = 0;
  };

  // The folder beside the game's content where built meshes are kept.
  static std::filesystem::path DefaultCacheDir();

  // Null, with the reason logged, when no mesh can be had. `name` names
  // the scene in messages and in the cache.
  static std::unique_ptr<DetourCrowdWorld> Build(const NavGeometry& geometry,
                                                 const DetourNavigationOptions& options,
                                                 const std::string& name, Report* report = nullptr);
  // The scene's own geometry with the default settings, cached in
  // DefaultCacheDir when `cache` is set.
  static std::unique_ptr<DetourCrowdWorld> Build(const Scene& scene, bool cache);
};

}  // namespace garrison
