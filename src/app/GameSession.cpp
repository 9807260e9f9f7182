#include "app/GameSession.h"

#include <filesystem>
#include <optional>
#include <string>

#include "app/AppPaths.h"
#include "app/GameComponents.h"
#include "economy/Customization.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/SaveLock.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/detour/DetourNavigation.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentSceneFactory.h"
#include "platform/scene/PlatformComponents.h"
#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {

namespace {

// Taken once the store has passed its checks, so a backup is always of a
// sound save; an empty one (a first start, or one after damage) would only
// push a good copy out of the rotation.
void KeepStartBackup(PrefsStore& store) {
  if (store.All().empty()) return;
  std::string why;
  if (std::optional<std::string> kept = store.KeepBackup(why)) {
    Log::Debug("Kept a backup of the save as " + *kept);
  } else if (!why.empty()) {
    Log::Warning("Could not keep a backup of the save: " + why);
  }
}

}  // namespace

GameSession::GameSession(const GameOptions& options) : options_(options) {}

GameSession::~GameSession() {
  SceneManager::Unload();
  Application::isBatchMode = false;
  DetourNavigation::UseContentDir(ResolveContentDir(""));
  SceneManager::SetFactory(nullptr);
  PlayerPrefs::Use(nullptr);
}

bool GameSession::LockSave(std::ostream& err) {
  if (lockTried_) return true;
  const std::filesystem::path dataDir = ResolveDataDir(options_.dataDir);
  // Without a folder the save lives in memory and there is nothing to share.
  if (dataDir.empty()) return lockTried_ = true;
  SaveLock::Result locked = SaveLock::Acquire(dataDir);
  if (locked.outcome == SaveLock::Outcome::Busy) {
    err << "garrison: " << locked.message << "\n";
    return false;
  }
  lockTried_ = true;
  // A folder that takes no lock file will not take the save either; the
  // store says so when it opens.
  if (locked.outcome == SaveLock::Outcome::Unavailable) Log::Warning(locked.message);
  lock_ = std::move(locked.lock);
  return true;
}

bool GameSession::Start(const std::string& sceneName, std::ostream& err) {
  if (!LockSave(err)) return false;
  store_ = OpenPrefsStore(ResolveDataDir(options_.dataDir));
  startedFresh_ = store_->All().empty();
  KeepStartBackup(*store_);
  PlayerPrefs::Use(store_.get());
  if (options_.seed) Random::InitState(*options_.seed);
  Time::Reset();
  Application::isBatchMode = options_.headless;
  Customization::ResetBoostTimers();

  registry_ = std::make_shared<ComponentRegistry>();
  RegisterPlatformComponents(*registry_);
  RegisterGameComponents(*registry_);
  const std::filesystem::path content = ResolveContentDir(options_.contentDir);
  DetourNavigation::UseContentDir(content);
  SceneManager::SetFactory(MakeContentSceneFactory(registry_, content));
  SceneManager::LoadScene(sceneName);
  if (!SceneManager::ApplyPendingLoad()) {
    err << "garrison: cannot load scene \"" << sceneName << "\" from " << content.string()
        << " (the error above says why)\n";
    return false;
  }
  return true;
}

}  // namespace garrison
