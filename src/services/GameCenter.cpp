/*
 * Sends a score straight away once a sign-in has succeeded, and otherwise signs in first and sends
 * it from the callback; with a null service both methods do nothing.
 */
#include "services/GameCenter.h"

#include "platform/Log.h"
#include "services/OutsideServices.h"

namespace garrison {

void GameCenter::PostScoreOnLeaderBoard(int myScore) {
  LeaderboardService* leaderboard = OutsideServices::Current().leaderboard.get();
  if (leaderboard == nullptr) return;
  if (loginSuccessful) {
    leaderboard->ReportScore(myScore, leaderboardID, [](bool uploaded) {
      if (uploaded) Log::Debug("Successfully uploaded");
    });
    return;
  }
  // The callback holds this and a bare service pointer, so both must still exist when the sign-in
  // answers.
  leaderboard->Authenticate([this, leaderboard, myScore](bool signedIn) {
    if (!signedIn) {
      Log::Debug("unsuccessful");
      return;
    }
    loginSuccessful = true;
    leaderboard->ReportScore(myScore, leaderboardID, {});
  });
}

void GameCenter::showLeaderboard() {
  if (LeaderboardService* leaderboard = OutsideServices::Current().leaderboard.get())
    leaderboard->ShowLeaderboardScreen();
}

}  // namespace garrison
