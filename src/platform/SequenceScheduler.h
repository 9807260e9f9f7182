#pragma once
// Runs a scene's timed sequences in the order they were started.

#include <cstddef>
#include <vector>

#include "platform/Sequence.h"

namespace garrison {

class Component;

class SequenceScheduler {
 public:
  SequenceScheduler() = default;
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;
  ~SequenceScheduler() { Clear(); }

  // Runs the sequence at once up to its first wait, then keeps it.
  void Start(Component* owner, Sequence sequence);
  // Resumes every sequence whose wait is over.
  void Tick();
  // Ends every sequence of this owner.
  void StopOwnedBy(const Component* owner);
  void Clear();
  std::size_t Count() const;

 private:
  struct Entry {
    Component* owner;
    Sequence::Handle root;
  };
  static bool Due(const Sequence::promise_type& waiting);
  void Compact();

  std::vector<Entry> entries_;
  int ticking_ = 0;
};

}  // namespace garrison
