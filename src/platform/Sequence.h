#pragma once
// Timed sequences: coroutines that wait scaled seconds or one frame.
//
//   Sequence Blink() {
//     co_await WaitForSeconds{0.5f};
//     light->SetActive(false);
//   }
//   StartCoroutine(Blink());
//
// A sequence runs at once up to its first wait, then from the scene's
// scheduler, after the frame's Update step. Sequences due in the same frame
// resume in the order they were started. Each belongs to the component that
// started it and ends only with it (or by returning). A sequence may await
// another sequence, which then runs to its end first.

#include <coroutine>
#include <functional>
#include <utility>

namespace garrison {

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Until };

class Sequence {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double wakeTime = 0.0;
    int suspendFrame = 0;
    std::function<bool()> until;
    std::coroutine_handle<promise_type> child;
    std::coroutine_handle<promise_type> parent;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
        auto parentHandle = self.promise().parent;
        if (parentHandle) {
          parentHandle.promise().child = {};
          return parentHandle;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it to its end before the awaiting one goes on.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
    awaiting.promise().child = handle_;
    handle_.promise().parent = awaiting;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitForSeconds {
  float seconds;  // scaled seconds
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;  // unscaled seconds
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;  // checked once a frame
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

}  // namespace garrison
