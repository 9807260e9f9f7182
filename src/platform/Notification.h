#pragma once
// A multicast list of callbacks, raised in subscription order. Raising an
// empty list does nothing; a callback may unsubscribe itself, or others,
// while the list is being raised, and callbacks added during a raise wait
// for the next one.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace garrison {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Token Subscribe(Handler handler) {
    const Token token = ++lastToken_;
    entries_.push_back({token, std::move(handler)});
    return token;
  }

  void Unsubscribe(Token token) {
    for (auto& entry : entries_) {
      if (entry.token == token) entry.handler = nullptr;
    }
    if (raising_ == 0) Compact();
  }

  void Raise(Args... args) {
    ++raising_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Copy: the handler may unsubscribe itself and clear its own slot.
      Handler handler = entries_[i].handler;
      if (handler) handler(args...);
    }
    if (--raising_ == 0) Compact();
  }

  void Clear() {
    for (auto& entry : entries_)
      entry.handler = nullptr;
    if (raising_ == 0) Compact();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& entry : entries_)
      n += entry.handler ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };

  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
  }

  std::vector<Entry> entries_;
  Token lastToken_ = 0;
  int raising_ = 0;
};

using Notification = Event<>;

}  // namespace garrison
