#pragma once
// A place a soldier can be sent to: the reception, its check-in gates, a
// training area, the graduation pool.

#include <string>

namespace garrison {

class Character;
class Waypoint;

class Playable {
 public:
  virtual ~Playable() = default;

  // Where a soldier sent here walks to first.
  virtual Waypoint* GetEntryWaypoint() = 0;
  // Whether the soldier waits in this place's queue.
  virtual bool Contains(Character& newCharacter) = 0;
  // Asked by a soldier that has reached the entry waypoint. True: the place
  // took it and has already given it its next waypoint. False: no room.
  virtual bool TryToAddCharacter(Character& newCharacter) = 0;
  // The place as the log names it: its object's name and its class, as in
  // "Oil Station (Scenario)".
  virtual std::string ToString() const = 0;
};

}  // namespace garrison
