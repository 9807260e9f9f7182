#include "app/GameSession.h"

#include <filesystem>

#include "app/AppPaths.h"
#include "economy/Customization.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/detour/DetourNavigation.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentSceneFactory.h"
#include "platform/scene/PlatformComponents.h"
#include "platform/sqlite/SqlitePrefsStore.h"
#include "world/GameComponents.h"

namespace garrison {

GameSession::GameSession(const GameOptions& options) : options_(options) {}

GameSession::~GameSession() {
  SceneManager::Unload();
  DetourNavigation::UseContentDir(ResolveContentDir(""));
  SceneManager::SetFactory(nullptr);
  PlayerPrefs::Use(nullptr);
}

bool GameSession::Start(const std::string& sceneName, std::ostream& err) {
  store_ = OpenPrefsStore(ResolveDataDir(options_.dataDir));
  PlayerPrefs::Use(store_.get());
  if (options_.seed) Random::InitState(*options_.seed);
  Time::Reset();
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
