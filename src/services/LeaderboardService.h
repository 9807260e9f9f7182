#pragma once
// The platform's leaderboard service as the game uses it. This base is the
// desktop's stub: it logs each call at debug level, and a sign-in fails
// (there is no player account on the desktop).

#include <functional>
#include <string>

#include "platform/Log.h"

namespace garrison {

class LeaderboardService {
 public:
  virtual ~LeaderboardService() = default;
  virtual void Authenticate(std::function<void(bool)> done) {
    Log::Debug("Leaderboard: sign in");
    if (done) done(false);
  }
  virtual void ReportScore(int score, const std::string& leaderboardId, std::function<void(bool)> done) {
    Log::Debug("Leaderboard: report " + std::to_string(score) + " to \"" + leaderboardId + "\"");
    if (done) done(false);
  }
  virtual void ShowLeaderboardScreen() { Log::Debug("Leaderboard: show"); }
};

}  // namespace garrison
