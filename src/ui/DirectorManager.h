#pragma once
// The Command Center: opens the training areas one after another in
// catalogue order. Its pop-up lists every area (opened ones with a check
// mark, the next with its price, later ones locked); buying the next pays
// for it, closes the pop-up and hands over to the coordinator, which opens
// it in the world. A spinning arrow over the building shows whenever the
// money covers an area not opened yet.

#include <array>
#include <string_view>

#include "platform/AnimationCurve.h"
#include "platform/Notification.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/Text.h"
#include "ui/AffordRefresh.h"
#include "ui/UpgradeRow.h"
#include "world/Clickable.h"
#include "world/CommandCentre.h"

namespace garrison {

class MoneyManager;

class DirectorManager : public ComponentT<DirectorManager, Clickable>,
                        public SceneSingleton<DirectorManager>,
                        public CommandCentre {
 public:
  static constexpr const char* kClassName = "DirectorManager";
  static constexpr int kCellCount = 20;  // the most areas the pop-up can list
  static constexpr float kArrowDegreesPerFrame = 1.6f;

  using SceneSingleton<DirectorManager>::Instance;
  using SceneSingleton<DirectorManager>::InstanceOrNull;

  GameObject* directorPopUp = nullptr;
  GameObject* availableArrow = nullptr;
  AnimationCurve showUpCurve;
  float animationSpeed = 4.0f;  // used divided by 10

  template <class V>
  void Fields(V& v) {
    Clickable::Fields(v);
    v("directorPopUp", directorPopUp);
    v("availableArrow", availableArrow);
    v("showUpCurve", showUpCurve);
    v("animationSpeed", animationSpeed);
  }

  Text* directorRescriptionLabel = nullptr;
  float _animationTimePosition = 5.0f;  // seconds since the last open or close
  bool isShowingUpPopUp = false;
  bool isFinished = true;
  std::array<GameObject*, kCellCount> queueCells{};

  // Only the registered instance sets itself up: a copy's cells would be the original's.
  void Awake() override {
    isInstance_ = SceneSingleton<DirectorManager>::RegisterInstance(this);
    CommandCentre::RegisterInstance(this);
  }
  void Start() override;
  void Update() override;
  // While its pop-up is on top, Return presses the next area's button.
  void OnKeyDown(std::string_view key) override;
  void OnDestroy() override;

  void OnClick() override;
  void onClosePopUp();
  void OnQueueBundleUpgrade(int i);
  void UpdateUI();
  void ResetQueueCells();

 private:
  int CellsInUse() const;

  bool isInstance_ = false;
  std::array<UpgradeRow, kCellCount> rows_;
  AffordRefresh affordRefresh_;
  MoneyManager* wallet_ = nullptr;
  Notification::Token moneyToken_ = 0;
};

}  // namespace garrison
