/*
 * Checks that a notification calls its subscribers in order and copes with changes to its list
 * while it is being raised.
 */
#include "platform/Notification.h"

#include <gtest/gtest.h>

namespace garrison {
namespace {

TEST(Notification, RaisingAnEmptyListDoesNothing) {
  Notification n;
  n.Raise();
  EXPECT_TRUE(n.Empty());
}

TEST(Notification, RaisesInSubscriptionOrderAndStopsAfterUnsubscribe) {
  Notification n;
  std::string calls;
  const auto a = n.Subscribe([&] { calls += 'a'; });
  n.Subscribe([&] { calls += 'b'; });
  n.Raise();
  n.Unsubscribe(a);
  n.Raise();
  EXPECT_EQ(calls, "abb");
}

TEST(Notification, CallbackMayUnsubscribeItselfWhileRaised) {
  Notification n;
  std::string calls;
  // Declared before the lambda and captured by reference, since the token is known only once
  // Subscribe returns.
  Notification::Token self = 0;
  self = n.Subscribe([&] {
    calls += 's';
    n.Unsubscribe(self);
  });
  n.Subscribe([&] { calls += 'o'; });
  n.Raise();
  n.Raise();
  EXPECT_EQ(calls, "soo");
}

TEST(Notification, SubscriberAddedDuringRaiseWaitsForTheNextRaise) {
  Notification n;
  int late = 0;
  // Each raise adds one more subscriber. The second raise runs the one added by the first, giving
  // 1, but not the one it adds itself.
  n.Subscribe([&] { n.Subscribe([&] { ++late; }); });
  n.Raise();
  EXPECT_EQ(late, 0);
  n.Raise();
  EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace garrison
