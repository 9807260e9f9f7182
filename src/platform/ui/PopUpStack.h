#pragma once
// The open pop-ups of a scene, newest on top, each with its owner's close
// operation: Escape closes the topmost one and only that one (the desktop
// convention). SlideUpPopUp::Open and Close keep it; a pop-up with a
// presentation of its own joins through Push and Remove.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneSingleton.h"

namespace garrison {

class PopUpStack : public ComponentT<PopUpStack>, public SceneSingleton<PopUpStack> {
 public:
  static constexpr const char* kClassName = "PopUpStack";

  PopUpStack() = default;
  // A copy starts empty: the pop-ups belong to the original.
  PopUpStack(const PopUpStack& other) : ComponentT(other), SceneSingleton(other) {}

  void Awake() override { RegisterInstance(this); }
  void OnKeyDown(std::string_view key) override;

  // `popUp` identifies the pop-up (its request flag, say). Pushing one that
  // is open already moves it to the top with the new close operation.
  void Push(const void* popUp, std::function<void()> close);
  void Remove(const void* popUp);
  // nullptr when nothing is open.
  const void* Top() const { return open_.empty() ? nullptr : open_.back().popUp; }
  // Every open pop-up, the bottom one first.
  std::vector<const void*> OpenPopUps() const;
  // Takes the topmost pop-up off and runs its close operation; false when none is open.
  bool CloseTop();

 private:
  struct Entry {
    const void* popUp;
    std::function<void()> close;
  };
  std::vector<Entry> open_;
};

}  // namespace garrison
