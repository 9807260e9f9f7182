#pragma once
// The outside services in use. By default each is its desktop stub; tests
// install fakes through Use. A missing service (nullptr) is skipped by its
// callers: the game plays the same without it.

#include <memory>

#include "services/AdNetwork.h"
#include "services/AnalyticsSdk.h"
#include "services/AttributionSdk.h"
#include "services/LeaderboardService.h"
#include "services/SocialSdk.h"

namespace garrison {

struct OutsideServices {
  std::shared_ptr<AnalyticsSdk> analytics = std::make_shared<AnalyticsSdk>();
  std::shared_ptr<AdNetwork> ads = std::make_shared<AdNetwork>();
  std::shared_ptr<AttributionSdk> attribution = std::make_shared<AttributionSdk>();
  std::shared_ptr<SocialSdk> social = std::make_shared<SocialSdk>();
  std::shared_ptr<LeaderboardService> leaderboard = std::make_shared<LeaderboardService>();

  static OutsideServices& Current() {
    static OutsideServices current;
    return current;
  }
  static void Use(OutsideServices services) { Current() = std::move(services); }
};

}  // namespace garrison
