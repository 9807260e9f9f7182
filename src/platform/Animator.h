#pragma once
// Plays named animation states of an object's model, one state at a time
// per layer. The game only asks which state runs and switches states; the
// drawing side reads the state and how long it has run.
//
// Time in a state is worked out from the frame clock when asked, so an
// animator costs nothing per frame. States are known by a number given to
// each name once (StateId), so the checks soldiers make every frame compare
// numbers, not names.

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

  // The number of a state name, the same for every animator; 0 is "".
  using State = int;
  static State StateId(std::string_view stateName);

  // Switches the layer to the state from its start; asking for the state
  // that already runs changes nothing.
  void Play(State state, int layer = 0);
  void Play(std::string_view stateName, int layer = 0) { Play(StateId(stateName), layer); }
  // Whether the layer's current state is this one.
  bool IsInState(State state, int layer = 0) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return state == 0;
    return layers_[static_cast<std::size_t>(layer)].state == state;
  }
  bool IsInState(std::string_view stateName, int layer = 0) const { return CurrentState(layer) == stateName; }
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
    State state = 0;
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
