#pragma once
// The arrival point ("Airport Tower"): one airplane flies in along "InPath"
// during each arrival interval; when the interval is over it lets its
// soldiers out at the drop-off markers, a quarter of a second or so apart,
// and flies off along "OutPath" during the next interval while a fresh one
// approaches. The interval and the seats are the tower's upgradable stats.
// A bar over the tower, always facing the camera, shows the approach.

#include <vector>

#include "economy/SpawnerModel.h"
#include "platform/Camera.h"
#include "platform/Sequence.h"
#include "platform/ui/Image.h"
#include "world/Clickable.h"

namespace garrison {

class PathCoordinator;

class Spawner : public ComponentT<Spawner, Clickable> {
 public:
  static constexpr bool kStepsInWarmUp = true;

  static constexpr const char* kEntryPointsName = "EntryPoints";
  static constexpr const char* kInPathName = "InPath";
  static constexpr const char* kOutPathName = "OutPath";
  // Share of an interval already flown at start: the first airplane lands after 26% of one.
  static constexpr float kFirstApproachShare = 0.74f;
  // Seconds between two soldiers stepping out, drawn for each.
  static constexpr float kMinStepOutDelay = 0.21f;
  static constexpr float kMaxStepOutDelay = 0.27f;
  // Airplanes with more seats than this ask for the free-pass offer.
  static constexpr int kCrowdedAirplane = 5;

  Camera* cam = nullptr;
  std::vector<Transform*> spawnStartTransforms;  // drop-off markers: the children of "EntryPoints"
  GameObject* progressObj = nullptr;             // the bar's holder
  Image* progressImage = nullptr;                // the bar; fill [0..1]
  SpawnerModel* spawner = nullptr;               // the catalogue's model at dataIndex
  PathCoordinator* InPath = nullptr;
  PathCoordinator* OutPath = nullptr;
  GameObject* bus = nullptr;     // the airplane template
  GameObject* inBus = nullptr;   // approaching
  GameObject* outBus = nullptr;  // departing, if any
  float timer = 0.0f;            // seconds since the current approach began

  template <class V>
  void Fields(V& v) {
    Clickable::Fields(v);
    v("progressObj", progressObj);
    v("progressImage", progressImage);
    v("bus", bus);
  }

  void Start() override;
  void Update() override;
  void OnClick() override;

  // After `delay` scaled seconds, a soldier from the pool steps out at
  // marker `index` (modulo their number) and is sent to the reception.
  Sequence SpawnCharacter(int index, float delay);

 private:
  GameObject* MakeBus();
  void Land();
  // Places the airplane at `percentage` of the path and turns it by the forward facing rule.
  static void Fly(GameObject& airplane, const PathCoordinator& path, float percentage, float dt);
  PathCoordinator* FindPath(const char* name);
};

}  // namespace garrison
