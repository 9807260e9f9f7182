#pragma once
// Names of the catalogue's items. The catalogue fills them when it is built.

#include <string>
#include <vector>

namespace garrison {

class GameItemsTypes {
 public:
  static inline std::vector<std::string> Scenarios;     // the 16 areas, by area index
  static inline std::vector<std::string> Spawners;      // the airport tower
  static inline std::vector<std::string> QueueBundles;  // the base camp
  static inline std::string Director;                   // the command centre
  static constexpr int NumberOfGates = 8;               // check-in gates of the base camp
  static inline std::vector<std::string> VisitorsPools;
};

}  // namespace garrison
