/*
 * Connects the game to the social, analytics, ad and attribution services, each of which may be
 * absent and is then skipped. Awake settles which instance survives and starts the social SDK;
 * Start initialises the rest and registers the video events. Showing a rewarded video pauses the
 * music and stops game time, and those events are what set both going again, so Start has to run
 * before a video is shown.
 */
#include "services/AdManager.h"

#include "platform/GameObject.h"
#include "platform/GameSounds.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "services/OutsideServices.h"

namespace garrison {
namespace {

OutsideServices& Services() {
  return OutsideServices::Current();
}

void PauseMusic() {
  if (GameSounds* sounds = GameSounds::InstanceOrNull()) sounds->PauseMusic();
}

void ContinueMusic() {
  if (GameSounds* sounds = GameSounds::InstanceOrNull()) sounds->ContinueMusic();
}

}  // namespace

AdManager* AdManager::Instance() {
  if (_instance == nullptr) Log::Error("AdManager is null");
  return _instance;
}

void AdManager::Awake() {
  if (_instance != nullptr) {
    scene()->Destroy(gameObject());
    return;
  }
  _instance = this;
  gameObject()->DontDestroyOnLoad();
  if (SocialSdk* social = Services().social.get()) {
    if (social->IsInitialized()) {
      social->ActivateApp();
    } else {
      social->Initialize(
          [social] {
            // Initialisation can finish without success, so the state is asked again before the
            // app is activated.
            if (social->IsInitialized()) {
              social->ActivateApp();
            } else {
              Log::Debug("Failed to initialise the social SDK");
            }
          },
          [](bool isGameShown) { Time::timeScale = isGameShown ? 1.0f : 0.0f; });
    }
  }
}

void AdManager::Start() {
  // A duplicate must not initialise the services a second time or register its own video events.
  if (_instance != this) return;
  if (AnalyticsSdk* analytics = Services().analytics.get()) analytics->Initialize();
  if (AdNetwork* ads = Services().ads.get()) {
    ads->Initialize(appKey);
    ads->Initialize(appKey, {rewardedVideoUnit});
    AdNetwork::RewardedVideoEvents events;
    events.opened = [] {};
    events.started = [] {};
    events.availabilityChanged = [](bool) {};
    events.closed = [this] { RewardedVideoEnded(); };
    events.clicked = [this] { RewardedVideoEnded(); };
    events.ended = [this] { RewardedVideoEnded(); };
    events.showFailed = [this] { RewardedVideoEnded(); };
    events.rewarded = [this] {
      // An empty std::function throws when called, hence the test. The recipient hears of the
      // reward while game time is still stopped.
      if (_recipientMethod) _recipientMethod(true);
      RewardedVideoEnded();
    };
    ads->SetRewardedVideoEvents(std::move(events));
  }
  if (AttributionSdk* attribution = Services().attribution.get()) attribution->Connect(attributionKey);
}

void AdManager::Update() {
  timeLeftForInterstitial -= Time::deltaTime;
}

void AdManager::OnApplicationPause(bool paused) {
  if (_instance != this) return;
  if (AdNetwork* ads = Services().ads.get()) ads->OnApplicationPause(paused);
  if (!paused) {
    // Attribution is connected again on each resume, in addition to the first time in Start.
    if (AttributionSdk* attribution = Services().attribution.get()) attribution->Connect(attributionKey);
  }
}

void AdManager::OnDestroy() {
  // A duplicate being destroyed must leave the surviving instance registered.
  if (_instance == this) _instance = nullptr;
}

void AdManager::TryToShowRewardedVideo(std::function<void(bool)> onComplete) {
  _recipientMethod = std::move(onComplete);
  AdNetwork* ads = Services().ads.get();
  if (ads == nullptr || !ads->IsRewardedVideoAvailable()) return;
  PauseMusic();
  Time::timeScale = 0.0f;
  ads->ShowRewardedVideo();
}

void AdManager::TryToShowInterstitial() {
  if (timeLeftForInterstitial >= 0.0f) return;
  AdNetwork* ads = Services().ads.get();
  if (ads == nullptr) return;
  // With no ad ready this call only requests one, which a later call can then show.
  if (ads->IsInterstitialReady()) {
    ads->ShowInterstitial();
  } else {
    ads->LoadInterstitial();
  }
}

void AdManager::RewardedVideoEnded() {
  ContinueMusic();
  // Several events can end the same video, so the scale is set to a fixed 1 and repeated calls
  // leave it there.
  Time::timeScale = 1.0f;
}

}  // namespace garrison
