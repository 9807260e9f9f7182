#pragma once
// What every way of running the game sets up first: the saved game, the
// random seed, the content folder with its components, and the first scene.
// Ending the session unloads the scene and closes the store.

#include <memory>
#include <ostream>
#include <string>

#include "app/GameOptions.h"

namespace garrison {

class PrefsStore;
class ComponentRegistry;

class GameSession {
 public:
  explicit GameSession(const GameOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Loads the scene; false (after saying why on err) when it cannot.
  bool Start(const std::string& sceneName, std::ostream& err);

 private:
  GameOptions options_;
  std::unique_ptr<PrefsStore> store_;
  std::shared_ptr<ComponentRegistry> registry_;
};

}  // namespace garrison
