/*
 * Turns geometry into a crowd world by trying each cache folder in turn and building with Recast
 * when neither yields a mesh. A cached file has to pass two gates before it counts: the cache's
 * own checks, then Detour's acceptance of the data. The scene overload fills in the folders and
 * hands over to the geometry overload, which does the work.
 */
#include "platform/detour/DetourNavigation.h"

#include "platform/ContentDir.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/detour/NavMeshCache.h"
#include "platform/nav/NavGeometryBuilder.h"

namespace garrison {

namespace {

// The static is set on first use, and returning a reference lets UseContentDir replace it for
// later builds.
std::filesystem::path& ContentDir() {
  static std::filesystem::path dir = DefaultContentDir();
  return dir;
}

}  // namespace

void DetourNavigation::UseContentDir(const std::filesystem::path& contentDir) {
  ContentDir() = contentDir;
}

std::unique_ptr<DetourCrowdWorld> DetourNavigation::Build(const NavGeometry& geometry,
                                                          const DetourNavigationOptions& options,
                                                          const std::string& name, Report* report) {
  // Multiplying one hash keeps the two from cancelling: equal hashes XORed as they are would
  // always give key 0.
  const std::uint64_t key = geometry.Hash() ^ (options.build.Hash() * 31u);
  std::unique_ptr<DetourMesh> mesh;
  std::string error;
  bool fromCache = false;
  for (const std::filesystem::path& dir : {options.shippedCacheDir, options.cacheDir}) {
    if (dir.empty() || mesh != nullptr) continue;
    const NavMeshCache cache(dir);
    if (const auto kept = cache.Load(name, key)) {
      mesh = DetourMesh::Load(*kept, error);
      fromCache = mesh != nullptr;
      if (fromCache) {
        Log::Debug("Navigation mesh for \"" + name + "\" read from " + cache.PathFor(name, key).string());
      } else {
        Log::Warning("Navigation mesh cache " + cache.PathFor(name, key).string() + " is not usable (" +
                     error + ")");
      }
    }
  }
  if (mesh == nullptr) {
    const RecastMeshBuilder::Result built = RecastMeshBuilder::Build(geometry, options.build);
    // Replaces whatever a refused cache file left in `error`.
    error = built.error;
    if (error.empty()) mesh = DetourMesh::Load(built.data, error);
    if (mesh != nullptr) Log::Debug("Navigation mesh for \"" + name + "\" built");
    // Saved only once Detour has loaded it, so data that Detour refuses is not kept.
    if (mesh != nullptr && !options.cacheDir.empty())
      NavMeshCache(options.cacheDir).Save(name, key, built.data);
  }
  if (mesh == nullptr) {
    Log::Error("Navigation mesh for \"" + name + "\" not built: " + error);
    return nullptr;
  }
  // The polygon count has to be read before the mesh is moved into the crowd world.
  if (report != nullptr) *report = Report{fromCache, mesh->polygonCount()};
  return std::make_unique<DetourCrowdWorld>(std::move(mesh), options.crowd);
}

std::unique_ptr<DetourCrowdWorld> DetourNavigation::Build(const Scene& scene, bool cache) {
  DetourNavigationOptions options;
  // Without `cache` both folders stay empty, and Build skips empty folders for reading and writing
  // alike.
  if (cache) {
    options.shippedCacheDir = ContentDir() / "navmesh";
    options.cacheDir = DefaultCacheDir();
  }
  return Build(NavGeometryBuilder::Collect(scene), options, scene.name());
}

}  // namespace garrison
