// The boost offers promise a video only where an ad service plays one; the
// desktop's stub network says that it started and never logs its key.

#include <gtest/gtest.h>

#include <memory>

#include "content/ShippedBaseTestSupport.h"
#include "progression/BoostsController.h"
#include "services/AdManager.h"
#include "services/OutsideServices.h"

namespace garrison {
namespace {

// A network that differs from the stock one in a single answer, the one that switches the offers
// to their video wording.
class VideoAds : public AdNetwork {
 public:
  bool PlaysVideos() const override { return true; }
};

class BoostTextsTest : public ShippedBaseTest {};

TEST_F(BoostTextsTest, OffersSayWhatTakingThemDoesWithoutAnAdService) {
  const struct {
    int boost;
    const char* withVideo;
    const char* without;
  } cases[] = {
      {1, "Receive bonus package. Watch video to get money!", "Receive bonus package. Get money!"},
      {3, "Watch video to invite 30 new soldiers", "Invite 30 new soldiers"},
      {5, "Watch a video to get money from investors!", "Get money from investors!"},
  };
  BoostsController* boosts = BoostsController::Instance();
  for (bool video : {false, true}) {
    // Each pass starts from fresh services, so the first one runs with the default network and the
    // second with VideoAds.
    OutsideServices services;
    if (video) services.ads = std::make_shared<VideoAds>();
    OutsideServices::Use(services);
    for (const auto& c : cases) {
      boosts->OnBoost(c.boost);
      Frames(30);
      EXPECT_EQ(boosts->subtitleLbl->text, video ? c.withVideo : c.without);
      boosts->OnClose();
      // The pop-up gets time to close before the next offer opens in the same one.
      Frames(60);
    }
  }
  // The services are set for the whole process and the last pass left VideoAds in place, so the
  // defaults are put back before the next text is read and for the tests that follow.
  OutsideServices::Use(OutsideServices{});
  EXPECT_EQ(TextOf("OfflineHoursPopUp", "Subtitle"), "Once every 24h, increase your offline earnings!");
}

TEST(AdNetworkLogTest, TheStubSaysItStartedWithoutItsKey) {
  LogCapture capture;
  AdNetwork ads;
  ads.Initialize("0a1b2c3d");
  // Both ways to start the network are tried, as either could write the key to the log.
  ads.Initialize("0a1b2c3d", {"rewardedVideo"});
  EXPECT_TRUE(capture.Contains("Ads: initialised"));
  EXPECT_FALSE(capture.ContainsFragment("0a1b2c3d"));
}

}  // namespace
}  // namespace garrison
