#include "world/Patrol.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/SceneTestSupport.h"
#include "world/AreaTestSupport.h"
#include "world/PatrolAgent.h"

namespace garrison {
namespace {

// A jeep patrol: its route is a 40 m square loop back to its start, with
// one rider whose seat path runs 1 m beside the jeep's start; the route's
// second waypoint switches effect 0 on and spins the wheels.
class PatrolTest : public AreaTest {
 protected:
  PatrolTest() {
    GameObject* object = scene->CreateGameObject("Jeep Patrol");
    route = MakePath<TransportCoordinator>(
        "Route", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 0}}, object);
    GameObject* seats = scene->CreateGameObject("Seats", route->transform());
    seat = MakePath("Seat", {{1, 0, -1}, {1, 0, 0}}, seats);
    GameObject* riderObject = scene->CreateGameObject("Rider", object->transform());
    for (const char* part : {"Body", "Helmet", "Radio", "Backpack"})
      scene->CreateGameObject(part, riderObject->transform());
    rider = riderObject->AddComponent<PatrolAgent>();
    seat->linkedAgent = rider;

    jeep = scene->CreateGameObject("Jeep", object->transform());
    wheels = jeep->AddComponent<Vehicle>();
    route->availableObject = jeep;
    effect = scene->CreateGameObject("Dust", jeep->transform())->AddComponent<ParticleSystem>();
    route->particleEffects = {effect};
    Waypoint& second = *route->transform()->GetChild(0)->GetChild(1)->gameObject()->GetComponent<Waypoint>();
    second.ParticlesIndex = 0;
    second.activeAction = true;
    second.actionSpeed = 12.0f;

    patrol = object->AddComponent<Patrol>();
    patrol->transport = jeep;
  }

  TransportCoordinator* route = nullptr;
  PathCoordinator* seat = nullptr;
  PatrolAgent* rider = nullptr;
  GameObject* jeep = nullptr;
  Vehicle* wheels = nullptr;
  ParticleSystem* effect = nullptr;
  Patrol* patrol = nullptr;
};

TEST_F(PatrolTest, ARoundTakesPatrolTimeAndTheRiderKeepsInStep) {
  LogCapture capture;
  router->skipFrame = true;  // a patrol drives on while the app has no focus
  Frames(1);
  ASSERT_EQ(patrol->transportPath, route);
  EXPECT_EQ(route->linkedPathsCount, 1);

  int restartFrame = -1;
  for (int frame = 2; frame <= 1260 && restartFrame < 0; ++frame) {
    Frames(1);
    const float p = patrol->timer / patrol->PatrolTime;
    ASSERT_TRUE(Near(route->GetCurrentPosition(p), jeep->transform()->position(), 1e-3f))
        << "frame " << frame;
    ASSERT_TRUE(Near(seat->GetCurrentPosition(p), rider->transform()->position(), 1e-3f))
        << "frame " << frame;
    if (patrol->timer == 0.0f) restartFrame = frame;
  }
  // 20 s at 60 frames a second: the frame whose progress passes 1 starts the round over.
  EXPECT_NEAR(restartFrame, 1201, 1);
  EXPECT_TRUE(Near({0, 0, 0}, jeep->transform()->position()));
  EXPECT_EQ(capture.Count("Shooy"), 1);
  EXPECT_TRUE(wheels->isRotation);
  EXPECT_FLOAT_EQ(wheels->speed, 12.0f);
}

TEST_F(PatrolTest, TheRouteSwitchesItsEffectOnForItsStretchAndOffAfterIt) {
  Frames(1);
  EXPECT_FALSE(effect->gameObject()->activeSelf());
  loop.RunFor(3.0);  // on the first stretch: none
  EXPECT_FALSE(effect->gameObject()->activeSelf());
  loop.RunFor(4.0);  // on the second stretch: effect 0
  EXPECT_TRUE(effect->gameObject()->activeSelf());
  EXPECT_TRUE(effect->isPlaying());
  loop.RunFor(5.0);  // the third stretch switches it off
  EXPECT_FALSE(effect->gameObject()->activeSelf());
}

}  // namespace
}  // namespace garrison
