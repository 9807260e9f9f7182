/*
 * Checks that the advertising, attribution and leaderboard services are started once, survive
 * scene changes and react properly to pauses, videos and failed sign-ins. Fakes installed through
 * OutsideServices write their calls into one shared journal, so a test can compare the order of
 * calls across services. The scene factory puts a new AdManager into each scene it builds, and
 * Load switches scenes and runs two frames. The services, the factory, the clock and the log are
 * global, so the fixture restores them after each test.
 */
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "services/GameCenter.h"
#include "services/OutsideServices.h"

namespace garrison {
namespace {

// Fakes that write each call into one journal.
struct Calls {
  std::vector<std::string> list;
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : list)
      n += c == call ? 1 : 0;
    return n;
  }
};

class FakeAds : public AdNetwork {
 public:
  explicit FakeAds(Calls& calls) : calls_(calls) {}
  void Initialize(const std::string& key) override { calls_.list.push_back("ads init " + key); }
  // Journaled under another name than the call above, so a test can tell the two ways of starting
  // apart.
  void Initialize(const std::string& key, const std::vector<std::string>&) override {
    calls_.list.push_back("ads init units " + key);
  }
  bool IsRewardedVideoAvailable() override { return videoReady; }
  void ShowRewardedVideo() override { calls_.list.push_back("ads show video"); }
  void OnApplicationPause(bool paused) override {
    calls_.list.push_back(paused ? "ads paused" : "ads resumed");
  }
  // Lets a test fire the handlers registered with the network, as if a video had ended.
  const RewardedVideoEvents& events() const { return events_; }
  bool videoReady = false;

 private:
  Calls& calls_;
};

class FakeAttribution : public AttributionSdk {
 public:
  explicit FakeAttribution(Calls& calls) : calls_(calls) {}
  void Connect(const std::string& key) override { calls_.list.push_back("connect " + key); }

 private:
  Calls& calls_;
};

class FakeLeaderboard : public LeaderboardService {
 public:
  explicit FakeLeaderboard(Calls& calls) : calls_(calls) {}
  void Authenticate(std::function<void(bool)> done) override {
    // Answers at once, inside the call, so whatever the caller does after signing in has happened
    // by the time it returns.
    calls_.list.push_back("sign in");
    done(signInWorks);
  }
  void ReportScore(int score, const std::string& id, std::function<void(bool)> done) override {
    calls_.list.push_back("report " + std::to_string(score) + " " + id);
    // A caller may pass no callback, and calling an empty std::function would throw.
    if (done) done(true);
  }
  bool signInWorks = true;

 private:
  Calls& calls_;
};

// Every scene the factory builds has its own copy of the service object,
// as each scene of the game may.
class AdManagerTest : public ::testing::Test {
 protected:
  AdManagerTest() {
    Time::Reset();
    Log::SetConsoleEnabled(false);
    OutsideServices services;
    services.ads = ads = std::make_shared<FakeAds>(calls);
    services.attribution = std::make_shared<FakeAttribution>(calls);
    services.leaderboard = leaderboard = std::make_shared<FakeLeaderboard>(calls);
    OutsideServices::Use(services);
    SceneManager::SetFactory([](const std::string& name) {
      auto made = std::make_unique<Scene>(name);
      made->BeginLoading();
      auto* ad = made->CreateGameObject("Services")->AddComponent<AdManager>();
      // The keys are set before FinishLoading, so they are in place when loading ends.
      ad->appKey = "0a1b2c3d";
      ad->attributionKey = "KEY";
      made->FinishLoading();
      return made;
    });
  }
  ~AdManagerTest() override {
    // The scene goes first, while the factory and the fakes are still installed. Resetting the
    // clock afterwards also undoes a time scale that a failed test left at 0.
    SceneManager::Unload();
    SceneManager::SetFactory(nullptr);
    OutsideServices::Use(OutsideServices{});
    Time::Reset();
    Log::SetConsoleEnabled(true);
  }
  void Load(const char* name) {
    // LoadScene only asks for the scene; ApplyPendingLoad makes the switch, and the frames after
    // it let the new objects start and a surplus copy go away.
    SceneManager::LoadScene(name);
    ASSERT_TRUE(SceneManager::ApplyPendingLoad());
    loop.RunFrames(2);
  }
  static int ServiceObjects() {
    int n = 0;
    for (GameObject* root : SceneManager::Current()->RootObjects())
      n += root->name == "Services" ? 1 : 0;
    return n;
  }

  // Declared before the fakes' pointers, so it is destroyed after them: the fakes hold a reference
  // to this journal.
  Calls calls;
  std::shared_ptr<FakeAds> ads;
  std::shared_ptr<FakeLeaderboard> leaderboard;
  FrameLoop loop;
};

TEST_F(AdManagerTest, ALaterSceneKeepsTheFirstServiceObjectAndStartsNothingTwice) {
  Load("LoadingScene");
  AdManager* first = AdManager::Instance();
  ASSERT_NE(first, nullptr);
  Load("LevelScene");
  Load("LevelScene");
  EXPECT_EQ(AdManager::Instance(), first);
  // The first object has moved into the current scene; it was not left behind in the one that was
  // unloaded.
  EXPECT_EQ(first->scene(), SceneManager::Current());
  EXPECT_EQ(ServiceObjects(), 1) << "each later copy destroyed itself";
  EXPECT_EQ(calls.Count("ads init 0a1b2c3d"), 1);
  EXPECT_EQ(calls.Count("ads init units 0a1b2c3d"), 1);
  EXPECT_EQ(calls.Count("connect KEY"), 1);
  const float before = first->timeLeftForInterstitial;
  // Twelve frames of 0.25 s make 3 s, and the countdown must have lost just that.
  loop.RunFrames(12, 0.25f);
  EXPECT_NEAR(first->timeLeftForInterstitial, before - 3.0f, 1e-3f) << "still stepped in the new scene";
}

TEST_F(AdManagerTest, ResumingReconnectsAttributionEachTimeAndPausingDoesNot) {
  Load("LevelScene");
  // Drops the calls made at start-up, so the lists below hold only what pausing and resuming
  // caused.
  calls.list.clear();
  loop.Pause(true);
  EXPECT_EQ(calls.list, (std::vector<std::string>{"ads paused"}));
  loop.Pause(false);
  // A second resume without a pause in between still connects again.
  loop.Pause(false);
  EXPECT_EQ(calls.list, (std::vector<std::string>{"ads paused", "ads resumed", "connect KEY", "ads resumed",
                                                  "connect KEY"}));
}

TEST_F(AdManagerTest, EveryEndOfARewardedVideoRestoresTheTimeScaleAndOnlyTheRewardPays) {
  Load("LevelScene");
  AdManager* manager = AdManager::Instance();
  int paid = 0;
  manager->TryToShowRewardedVideo([&paid](bool) { ++paid; });
  EXPECT_EQ(calls.Count("ads show video"), 0) << "no video ready: nothing happens";
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);

  ads->videoReady = true;
  // Pointers to members let one loop fire each handler in turn. The reward comes last, after four
  // videos that ended without one.
  const auto ended = {&AdNetwork::RewardedVideoEvents::closed, &AdNetwork::RewardedVideoEvents::clicked,
                      &AdNetwork::RewardedVideoEvents::ended, &AdNetwork::RewardedVideoEvents::showFailed,
                      &AdNetwork::RewardedVideoEvents::rewarded};
  for (auto event : ended) {
    manager->TryToShowRewardedVideo([&paid](bool) { ++paid; });
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    (ads->events().*event)();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  }
  // Five videos were shown but one paid. Had the callbacks of the unrewarded ones been kept, the
  // reward would have paid them too and the count would be higher.
  EXPECT_EQ(paid, 1);
}

TEST_F(AdManagerTest, AReportWhileSignedOutSignsInFirstAndLaterOnesGoAtOnce) {
  Load("LevelScene");
  GameCenter* board = SceneManager::Current()->CreateGameObject("Board")->AddComponent<GameCenter>();
  board->leaderboardID = "veterans";
  board->PostScoreOnLeaderBoard(12);
  board->PostScoreOnLeaderBoard(30);
  // Guards the iterator arithmetic below, which needs at least three entries; earlier ones come
  // from loading the scene.
  ASSERT_GE(calls.list.size(), 3u);
  const std::vector<std::string> tail(calls.list.end() - 3, calls.list.end());
  // The first score is held until the sign-in answers and then sent, while the second goes out
  // without another sign-in.
  EXPECT_EQ(tail, (std::vector<std::string>{"sign in", "report 12 veterans", "report 30 veterans"}));
}

TEST_F(AdManagerTest, AFailedSignInDropsTheScoreWithAMessage) {
  Load("LevelScene");
  leaderboard->signInWorks = false;
  GameCenter* board = SceneManager::Current()->CreateGameObject("Board")->AddComponent<GameCenter>();
  LogCapture capture;
  calls.list.clear();
  board->PostScoreOnLeaderBoard(5);
  board->PostScoreOnLeaderBoard(6);
  // Each post tries to sign in again, and neither score is reported.
  EXPECT_EQ(calls.list, (std::vector<std::string>{"sign in", "sign in"}));
  EXPECT_EQ(capture.Count("unsuccessful"), 2);
  EXPECT_FALSE(board->loginSuccessful);
}

}  // namespace
}  // namespace garrison
