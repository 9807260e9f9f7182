#pragma once
// What every way of running the game sets up first: the saved game, the
// random seed, the content folder with its components, and the first scene.
// Ending the session unloads the scene and closes the store. A session
// holds the save folder's lock from Start (or LockSave) to its end, so a
// second game on the same save is turned away instead of mixing it.

#include <memory>
#include <ostream>
#include <string>

#include "app/GameOptions.h"

namespace garrison {

class PrefsStore;
class SaveLock;
class ComponentRegistry;

class GameSession {
 public:
  explicit GameSession(const GameOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Takes the save folder's lock unless this session has it; false (after
  // saying so on err) when another game holds it.
  bool LockSave(std::ostream& err);
  // Locks the save, opens it and loads the scene; false (after saying why
  // on err) when it cannot.
  bool Start(const std::string& sceneName, std::ostream& err);
  // The save held nothing when Start opened it: a first run.
  bool startedFresh() const { return startedFresh_; }

 private:
  GameOptions options_;
  bool lockTried_ = false;
  bool startedFresh_ = false;
  std::unique_ptr<SaveLock> lock_;  // outlives the store, which closes first
  std::unique_ptr<PrefsStore> store_;
  std::shared_ptr<ComponentRegistry> registry_;
};

}  // namespace garrison
