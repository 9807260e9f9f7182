#pragma once
// The investor's visits. The boosts send the investor's vehicle (`Spawn`);
// it drives along "InPath", waits at its end with "InvestorParticles"
// playing and offers the investment through the boosts; a tap on it while
// it waits opens that offer; once the offer is taken or declined
// (`Finished`) it leaves along "OutPath". While the app has no focus the
// vehicle stands still.
//
// `Finished` parks a fresh vehicle at the start of "InPath" and the next
// visit drives that same vehicle in, so at most one arriving (or parked)
// and one leaving vehicle exist at any time.

#include "platform/Component.h"
#include "platform/Notification.h"
#include "platform/SceneSingleton.h"

namespace garrison {

class ClickManager;
class TransportCoordinator;

class InvestorBonusManager : public ComponentT<InvestorBonusManager>,
                             public SceneSingleton<InvestorBonusManager> {
 public:
  static constexpr const char* kClassName = "InvestorBonusManager";
  static constexpr const char* kInPathName = "InPath";
  static constexpr const char* kOutPathName = "OutPath";
  static constexpr const char* kParticlesName = "InvestorParticles";
  static constexpr float kDefaultTimeForOneWay = 20.0f;  // seconds

  using SceneSingleton<InvestorBonusManager>::Instance;
  using SceneSingleton<InvestorBonusManager>::InstanceOrNull;

  TransportCoordinator* InPath = nullptr;
  TransportCoordinator* OutPath = nullptr;
  GameObject* car = nullptr;                    // the vehicle template
  GameObject* inCar = nullptr;                  // arriving, waiting or parked
  GameObject* outCar = nullptr;                 // leaving
  GameObject* readyParticlesObj = nullptr;      // "InvestorParticles", on while the investor waits
  float TimeForOneWay = kDefaultTimeForOneWay;  // seconds along each path
  float timer = 0.0f;                           // seconds since the arrival or departure began
  bool shouldSpawn = false;                     // arriving
  bool isFinishing = false;                     // leaving
  bool isWaiting = false;                       // arrived, and the offer not yet answered

  template <class V>
  void Fields(V& v) {
    v("car", car);
    v("TimeForOneWay", TimeForOneWay);
  }

  InvestorBonusManager() = default;
  // A copy starts without vehicles and unsubscribed from taps.
  InvestorBonusManager(const InvestorBonusManager& other)
      : ComponentT(other), SceneSingleton(other), car(other.car), TimeForOneWay(other.TimeForOneWay) {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Spawn();
  // A tap on the vehicle: opens the offer while the investor waits.
  void OnTouch();
  void Finished();

 private:
  TransportCoordinator* FindPath(const char* name);
  // A new vehicle at the start of "InPath", facing along it.
  GameObject* MakeCar();
  void Drive(GameObject& vehicle, TransportCoordinator& path, float progress);
  void SetParticles(bool on);
  void OnBonusTapped(GameObject& tapped);

  ClickManager* subscribedTo_ = nullptr;
  Event<GameObject&>::Token subscription_ = 0;
};

}  // namespace garrison
