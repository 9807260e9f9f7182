#pragma once
// Achievements: chains of upgrade targets that pay gems. Each stat kind has
// one chain per thing that has the stat (an area, a gate, or a single one);
// a chain is a ladder of target levels, and the only thing stored is how
// many rungs of each chain have been collected ("Ach_Values0".."Ach_Values7").
//
// Four achievements are on offer, each of a different kind: for every kind
// its cheapest chain (by the price of a goal, biased by 2^index towards
// earlier areas and gates; for training value, by the fewest rungs
// collected), and the four cheapest kinds of those. A collected slot is
// refilled with the cheapest kind not on show. A chain whose every rung is
// collected is never offered again; when fewer than four kinds have a rung
// left, the spare slots stay empty.
//
// Sections: start and saving · choosing · collecting.

#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneSingleton.h"
#include "progression/Achievement.h"
#include "progression/AchievementChains.h"
#include "progression/MinimumAchievement.h"

namespace garrison {

class AchievementsManager : public ComponentT<AchievementsManager>,
                            public SceneSingleton<AchievementsManager> {
 public:
  static constexpr const char* kClassName = "AchievementsManager";
  static constexpr const char* kLevelsKey = "Ach_Values";  // followed by the type, 0..7
  static constexpr int numberOfAchievements = 4;
  static constexpr int kTypeCount = AchievementChains::kTypeCount;

  using SceneSingleton<AchievementsManager>::Instance;
  using SceneSingleton<AchievementsManager>::InstanceOrNull;

  std::array<std::vector<int>, kTypeCount> goals;   // by type: target level of each rung
  std::array<std::vector<int>, kTypeCount> levels;  // by type, then chain: rungs collected
  std::array<Achievement, numberOfAchievements> achievements;

  // --- start and saving ------------------------------------------------------------
  void Awake() override;
  // Loads `levels` and offers the four cheapest kinds.
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  // Stores `levels`; does nothing before they are loaded or while the
  // catalogue's dontSave is set.
  void Save();

  // --- choosing ---------------------------------------------------------------------
  // The cheapest chain of `type` that still has a rung to offer.
  MinimumAchievement GetMimimumIndexFor(int type) const;
  // Points `ach` at that chain's next rung: goal, progress, texts, gems.
  void UpdateAchievement(Achievement& ach, int dataIndex, int type) const;
  // Refreshes every slot's progress from the stats.
  void UpdateUI();

  // --- collecting ---------------------------------------------------------------------
  // Collects slot `index` when it is complete: pays its gems, moves its
  // chain a rung up and refills the slot.
  void OnGetAchievement(int index);
  // OnGetAchievement, telling whether it collected.
  bool Collect(int index);

  // Rungs collected on a chain; 0 for a chain past the end of its stored array.
  int CollectedRungs(int type, int dataIndex) const;
  // Gems a rung pays, by how many rungs of its chain were collected before.
  static int GemsFor(int collectedRungs);

 private:
  void LoadLevels();
  // The candidates of every kind that has a rung left, cheapest first; among
  // equal costs the higher type first.
  std::vector<MinimumAchievement> SortedCandidates() const;
  void OfferInitial();
  void Empty(Achievement& ach) const;
  bool IsOnShow(int type) const;
  // The first of `candidates` whose kind no slot shows; nullptr when none.
  const MinimumAchievement* CheapestNotOnShow(const std::vector<MinimumAchievement>& candidates) const;
  // Candidate chains of `type`: the open areas and the next one to open for
  // the area kinds, every chain for the others.
  int CandidateCount(int type) const;
  bool IsExhausted(int type, int dataIndex) const;

  bool levelsLoaded_ = false;
};

}  // namespace garrison
