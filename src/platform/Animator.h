#pragma once
// Plays named animation states of an object's model, one state at a time
// per layer. The game only asks which state runs and switches states; the
// drawing side reads the state and how long it has run.
//
// Time in a state is worked out from the frame clock when asked, so an
// animator costs nothing per frame.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace garrison {

class Animator : public ComponentT<Animator> {
 public:
  std::string defaultState;  // layer 0's state when the animator wakes; "" for none

  template <class V>
  void Fields(V& v) {
    v("defaultState", defaultState);
    v("speed", speed_);
  }

  // Switches the layer to `stateName` from its start; asking for the state
  // that already runs changes nothing.
  void Play(std::string_view stateName, int layer = 0);
  // Whether the layer's current state has this name.
  bool IsInState(std::string_view stateName, int layer = 0) const;
  // "" when nothing plays on the layer.
  const std::string& CurrentState(int layer = 0) const;
  // Scaled seconds the layer's state has run, times the speed, paused time left out.
  float StateTime(int layer = 0) const;

  float speed() const { return speed_; }
  void SetSpeed(float speed);

  // In playback mode the animation stands still at its current time.
  void StartPlayback();
  void StopPlayback();
  bool isInPlayback() const { return playback_; }

  void Awake() override;

 private:
  struct Layer {
    std::string state;
    float run = 0.0f;    // state time reached at `since`
    double since = 0.0;  // frame clock of the last state change, speed change or pause
  };
  double Now() const;
  // Folds the time run so far into the layers before the clock's rate changes.
  void Rebase(float newSpeed, bool newPlayback);

  float speed_ = 1.0f;
  bool playback_ = false;
  double frozenAt_ = 0.0;  // frame clock when playback started
  std::vector<Layer> layers_{1};
};

}  // namespace garrison
