#pragma once
// Reports scores to the platform's leaderboard, signing the player in
// first when needed, and opens the leaderboard screen. The game itself
// reports nothing; a button in a scene may.

#include <string>

#include "platform/Component.h"

namespace garrison {

class GameCenter : public ComponentT<GameCenter> {
 public:
  std::string leaderboardID;  // scene
  bool loginSuccessful = false;

  template <class V>
  void Fields(V& v) {
    v("leaderboardID", leaderboardID);
  }

  void PostScoreOnLeaderBoard(int myScore);
  void showLeaderboard();
};

}  // namespace garrison
