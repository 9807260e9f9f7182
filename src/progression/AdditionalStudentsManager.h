#pragma once
// The "30 soldiers" boost's own transport: it flies in along "InPath",
// lets its soldiers out at the markers under "EntryPoints" one after
// another (0.21 to 0.31 s apart), stands until the last is out, and flies
// off along "OutPath". The soldiers come from the character pool and go to
// the reception like any arrival. While the app has no focus the transport
// stands still; releases already under way still happen on time.

#include <vector>

#include "platform/Component.h"
#include "platform/SceneSingleton.h"
#include "platform/Sequence.h"

namespace garrison {

class TransportCoordinator;

class AdditionalStudentsManager : public ComponentT<AdditionalStudentsManager>,
                                  public SceneSingleton<AdditionalStudentsManager> {
 public:
  static constexpr const char* kClassName = "AdditionalStudentsManager";
  static constexpr const char* kInPathName = "InPath";
  static constexpr const char* kOutPathName = "OutPath";
  static constexpr const char* kEntryPointsName = "EntryPoints";
  static constexpr float kDefaultTimeForOneWay = 20.0f;  // seconds

  using SceneSingleton<AdditionalStudentsManager>::Instance;
  using SceneSingleton<AdditionalStudentsManager>::InstanceOrNull;

  TransportCoordinator* InPath = nullptr;
  TransportCoordinator* OutPath = nullptr;
  GameObject* bus = nullptr;                     // the transport template
  GameObject* inBus = nullptr;                   // approaching or unloading
  GameObject* outBus = nullptr;                  // departing
  std::vector<Transform*> spawnStartTransforms;  // drop-off markers: the children of "EntryPoints"
  float TimeForOneWay = kDefaultTimeForOneWay;   // seconds of the approach, and of the departure
  bool shouldSpawn = false;                      // approaching, soldiers still aboard
  float spawningSpeed = 0.21f;                   // seconds, least spacing of two soldiers stepping out
  float spawningMaxSpeed = 0.31f;                // seconds, most spacing; also sets the wait before departure
  float numberOfPeopleToSpawn = 30.0f;
  float timer = 0.0f;  // seconds since the approach or the departure began

  template <class V>
  void Fields(V& v) {
    v("bus", bus);
    v("TimeForOneWay", TimeForOneWay);
    v("spawningSpeed", spawningSpeed);
    v("spawningMaxSpeed", spawningMaxSpeed);
    v("numberOfPeopleToSpawn", numberOfPeopleToSpawn);
  }

  AdditionalStudentsManager() = default;
  // A copy starts with no transport in the air.
  AdditionalStudentsManager(const AdditionalStudentsManager& other)
      : ComponentT(other),
        SceneSingleton(other),
        bus(other.bus),
        TimeForOneWay(other.TimeForOneWay),
        spawningSpeed(other.spawningSpeed),
        spawningMaxSpeed(other.spawningMaxSpeed),
        numberOfPeopleToSpawn(other.numberOfPeopleToSpawn) {}

  void Awake() override;
  void Start() override;
  void Update() override;

  void Spawn();
  // After `delay` scaled seconds a soldier from the pool steps out at
  // marker `index` (modulo their number) and is sent to the reception.
  Sequence SpawnCharacter(int index, float delay);
  // After `delay` scaled seconds the standing transport departs.
  Sequence Move(float delay);

 private:
  TransportCoordinator* FindPath(const char* name);
  void Unload();
  static void Fly(GameObject& transport, TransportCoordinator& path, float progress);

  int delivery_ = 0;  // counts Spawn calls, so a stale departure knows itself
};

}  // namespace garrison
