/*
 * Keeps open pop-ups in a vector whose back is the top, and closes from there. Entries are matched
 * by address alone; the pointer is never dereferenced.
 */
#include "platform/ui/PopUpStack.h"

#include <algorithm>
#include <utility>

namespace garrison {

void PopUpStack::OnKeyDown(std::string_view key) {
  if (key == "Escape") CloseTop();
}

void PopUpStack::Push(const void* popUp, std::function<void()> close) {
  // Dropping the old entry first keeps at most one per pop-up.
  Remove(popUp);
  open_.push_back({popUp, std::move(close)});
}

void PopUpStack::Remove(const void* popUp) {
  std::erase_if(open_, [popUp](const Entry& e) { return e.popUp == popUp; });
}

std::vector<const void*> PopUpStack::OpenPopUps() const {
  std::vector<const void*> open;
  for (const Entry& e : open_)
    open.push_back(e.popUp);
  return open;
}

bool PopUpStack::CloseTop() {
  if (open_.empty()) return false;
  // Off the stack first: the close operation may call Remove, or open another.
  std::function<void()> close = std::move(open_.back().close);
  open_.pop_back();
  // An empty close operation still counts as closed.
  if (close) close();
  return true;
}

}  // namespace garrison
