/*
 * Drives coroutines from a list of root handles kept in the order they were started. Tick looks
 * below each root for the innermost awaited sequence, tests its wait and resumes it; when that one
 * ends, its final awaiter hands control straight to its parent. The scheduler owns the root frames
 * and destroys them. During a tick, Start and StopOwnedBy leave the erasing of dead entries to the
 * tick's end, so that its indices stay valid.
 */
#include "platform/SequenceScheduler.h"

#include <algorithm>

#include "platform/Time.h"

namespace garrison {
namespace {

Sequence::Handle Leaf(Sequence::Handle root) {
  Sequence::Handle leaf = root;
  // A child that ends clears its parent's link, so the walk stops at the sequence that holds the
  // current wait.
  while (leaf.promise().child)
    leaf = leaf.promise().child;
  return leaf;
}

}  // namespace

void SequenceScheduler::Start(Component* owner, Sequence sequence) {
  Sequence::Handle root = sequence.Release();
  if (!root) return;
  // Listed before it first runs, so that sequences it starts come after it.
  entries_.push_back({owner, root});
  root.resume();
  if (ticking_ == 0) Compact();
}

// A wait of 0 seconds begun in frame 10 is thus due in frame 11 at the earliest.
bool SequenceScheduler::Due(const Sequence::promise_type& waiting) {
  // Nothing resumes in the frame in which it began to wait.
  if (Time::frameCount <= waiting.suspendFrame) return false;
  switch (waiting.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::ScaledSeconds:
      return Time::time >= waiting.wakeTime;
    case WaitKind::RealSeconds:
      return Time::unscaledTime >= waiting.wakeTime;
    case WaitKind::Until:
      return !waiting.until || waiting.until();
  }
  return true;
}

void SequenceScheduler::Tick() {
  ++ticking_;
  // Sequences started during this tick already ran to their first wait.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copied out of the entry, as resuming may start further sequences and make entries_
    // reallocate.
    Sequence::Handle root = entries_[i].root;
    if (!root || root.done()) continue;
    Sequence::Handle leaf = Leaf(root);
    if (!Due(leaf.promise())) continue;
    // Cleared before the resume: the resumed code may write its next wait into this same promise.
    leaf.promise().wait = WaitKind::None;
    leaf.promise().until = nullptr;
    leaf.resume();
  }
  --ticking_;
  Compact();
}

void SequenceScheduler::StopOwnedBy(const Component* owner) {
  for (auto& entry : entries_) {
    if (entry.owner == owner && entry.root) {
      entry.root.destroy();
      // The empty handle makes a running tick skip this entry and lets Compact erase it.
      entry.root = {};
    }
  }
  if (ticking_ == 0) Compact();
}

void SequenceScheduler::Compact() {
  for (auto& entry : entries_) {
    if (entry.root && entry.root.done()) {
      entry.root.destroy();
      entry.root = {};
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.root; });
}

void SequenceScheduler::Clear() {
  for (auto& entry : entries_) {
    if (entry.root) entry.root.destroy();
  }
  entries_.clear();
}

std::size_t SequenceScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const Entry& e) { return e.root && !e.root.done(); }));
}

}  // namespace garrison
