#pragma once
// Holds the scene being played and switches to another by name. A switch
// asked for during a frame happens at the end of that frame, so no
// component is torn down while it runs. Root objects marked
// DontDestroyOnLoad are carried into the next scene with their components
// alive (neither woken again nor destroyed).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Scene.h"

namespace garrison {

class SceneManager {
 public:
  // Builds a scene by name (from content files in the game, by hand in
  // tests); returns nullptr when it cannot, after logging why.
  using Factory = std::function<std::unique_ptr<Scene>(const std::string& name)>;

  static void SetFactory(Factory factory);
  static void LoadScene(const std::string& name);
  // Carries out a pending switch; false when the factory failed.
  static bool ApplyPendingLoad();
  static bool HasPendingLoad();
  static Scene* Current();
  // Puts a scene built elsewhere in charge (tests, tools).
  static void SetCurrent(std::unique_ptr<Scene> scene);
  static void Unload();

 private:
  struct State {
    Factory factory;
    std::unique_ptr<Scene> current;
    std::optional<std::string> pending;
    std::vector<Scene::CarriedTree> carried;  // survivors between two scenes
  };
  static State& state();
};

}  // namespace garrison
