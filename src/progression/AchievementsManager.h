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
// The pop-up slides down from above the screen when the heads-up display's
// button is tapped; each slot has a cell copied from "TableCellPanel". The
// button turns `activeCOlor` while any offered achievement is complete, and
// a collected cell slides out to the right and comes back from the left
// showing its replacement. Everything is redrawn on every money change.
//
// Sections: start and saving · choosing · collecting · the pop-up.

#include <array>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Notification.h"
#include "platform/SceneSingleton.h"
#include "platform/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/TimedMoves.h"
#include "progression/Achievement.h"
#include "progression/AchievementCell.h"
#include "progression/AchievementChains.h"
#include "progression/MinimumAchievement.h"
#include "world/SavedAchievements.h"

namespace garrison {

class GameObject;
class MoneyManager;

class AchievementsManager : public ComponentT<AchievementsManager>,
                            public SceneSingleton<AchievementsManager>,
                            public SavedAchievements {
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

  GameObject* achievementsPopUp = nullptr;  // positioned in screen pixels
  Image* achievementsButton = nullptr;      // the heads-up display's button; only its colour changes
  AnimationCurve showUpCurve;
  float animationSpeed = 4.0f;
  bool isFinished = true;          // closed or closing: it may be opened
  float tableViewCellTime = 0.4f;  // seconds for each half of a cell swap
  AnimationCurve tableViewsCurve;  // a cell slide, time and position 0..1
  Color defaultAchievCOlor{140.0f / 255.0f, 176.0f / 255.0f, 168.0f / 255.0f, 1.0f};
  Color activeCOlor{44.0f / 255.0f, 234.0f / 255.0f, 0.0f, 1.0f};
  std::array<GameObject*, numberOfAchievements> achievCells{};
  float _animationTimePosition = 5.0f;  // seconds since the last open or close
  bool isShowingUpPopUp = false;        // open or opening

  template <class V>
  void Fields(V& v) {
    v("achievementsPopUp", achievementsPopUp);
    v("achievementsButton", achievementsButton);
    v("showUpCurve", showUpCurve);
    v("animationSpeed", animationSpeed);
    v("tableViewCellTime", tableViewCellTime);
    v("tableViewsCurve", tableViewsCurve);
    v("defaultAchievCOlor", defaultAchievCOlor);
    v("activeCOlor", activeCOlor);
  }

  // --- start and saving ------------------------------------------------------------
  void Awake() override;
  // Loads `levels` and offers the four cheapest kinds.
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  // Stores `levels`; does nothing before they are loaded or while the
  // catalogue's dontSave is set.
  void Save() override;

  // --- choosing ---------------------------------------------------------------------
  // The cheapest chain of `type` that still has a rung to offer.
  MinimumAchievement GetMimimumIndexFor(int type) const;
  // Points `ach` at that chain's next rung: goal, progress, texts, gems.
  void UpdateAchievement(Achievement& ach, int dataIndex, int type) const;
  // Refreshes every slot's progress from the stats and redraws the button
  // and the cells.
  void UpdateUI();

  // --- collecting ---------------------------------------------------------------------
  // Collects slot `index` when it is complete: pays its gems, moves its
  // chain a rung up, refills the slot and swaps its cell. A cell still
  // swapping is not collected again.
  void OnGetAchievement(int index);
  // OnGetAchievement, telling whether it collected.
  bool Collect(int index);

  // Rungs collected on a chain; 0 for a chain past the end of its stored array.
  int CollectedRungs(int type, int dataIndex) const;
  // Gems a rung pays, by how many rungs of its chain were collected before.
  static int GemsFor(int collectedRungs);

  // --- the pop-up ---------------------------------------------------------------------
  // The achievements button: opens the pop-up unless it is open or opening.
  void OnClick();
  // "CloseButton", and Escape while it is the topmost pop-up.
  void onClosePopUp();
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  Sequence MoveTowards(GameObject* objectToMove, Vector3 toPosition, float duration, float delay);
  Sequence SetPositionWithDelay(GameObject* objectToMove, Vector3 toPositionfloat, float delay);
  Sequence ResetUI(float delay);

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
  void BuildPopUp();
  void DrawPopUp();
  void SwapCell(int index);
  // The slide back in, then the cell may be collected again.
  Sequence SlideBack(int index, Vector3 home, float delay);
  void HideCellsPastThePanel();

  // A copy neither listens to the wallet nor owns the original's cells.
  struct Wiring {
    Wiring() = default;
    Wiring(const Wiring&) {}
    Wiring& operator=(const Wiring&) { return *this; }
    MoneyManager* wallet = nullptr;
    Notification::Token moneyToken = 0;
    std::array<AchievementCell, numberOfAchievements> cells{};
    std::array<bool, numberOfAchievements> swapping{};
    TimedMoves swaps;  // the cells' moves, cut short by a close
  };

  bool levelsLoaded_ = false;
  Wiring wiring_;
};

}  // namespace garrison
