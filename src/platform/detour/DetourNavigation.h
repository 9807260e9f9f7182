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
  // Meshes shipped with the content: read first, never written.
  std::filesystem::path shippedCacheDir;
  // Where a mesh built here is kept for the next start (read after the
  // shipped ones); empty keeps none.
  std::filesystem::path cacheDir;
};

class DetourNavigation {
 public:
  struct Report {
    bool fromCache = false;
    int polygonCount = 0;
  };

  // The content folder the game runs on, whose navmesh folder holds the
  // shipped meshes; the build's own content until told otherwise.
  static void UseContentDir(const std::filesystem::path& contentDir);

  // Null, with the reason logged, when no mesh can be had. `name` names
  // the scene in messages and in the cache.
  static std::unique_ptr<DetourCrowdWorld> Build(const NavGeometry& geometry,
                                                 const DetourNavigationOptions& options,
                                                 const std::string& name, Report* report = nullptr);
  // The scene's own geometry with the default settings. With `cache`, read
  // from the content's navmesh folder or the user's cache folder, and kept
  // in the user's cache when built: the content may be read-only, and is
  // never changed by running the game.
  static std::unique_ptr<DetourCrowdWorld> Build(const Scene& scene, bool cache);
};

}  // namespace garrison
