#pragma once
// Timed sequences: a component's longer behaviour, written as a C++20 coroutine.
//
//   eng::TimedSequence Gameplay::StartWait() {
//     co_await eng::Wait(9.9);        // seconds of game time: stretches under the time scale
//     ...
//     co_await eng::NextFrame();      // resume in the next frame
//     co_await OtherSequence();       // run another sequence to its end, then go on
//   }
//
// A sequence does nothing until a component starts it (Component::StartSequence); it then runs
// at once up to its first wait. Waiting sequences resume on the main thread after the per-frame
// steps, in the order they fell due. A sequence ends when its component's object is deactivated
// (itself or a parent) or destroyed, or when its component stops it; disabling the component
// alone does not end it. A fault inside a sequence ends that sequence only, and is logged.
// Cost: starting one allocates its frame; a waiting sequence costs nothing per frame until it is
// due (a heap of due times, checked at its top).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace eng {

class Component;
struct SequenceState;

namespace detail {
void ScheduleWait(SequenceState* state, double seconds);
void ScheduleNextFrame(SequenceState* state);
void SetCurrent(SequenceState* state, std::coroutine_handle<> h);
}  // namespace detail

class TimedSequence {
 public:
  struct promise_type {
    SequenceState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    TimedSequence get_return_object() {
      return TimedSequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& p = h.promise();
        if (p.continuation) {
          detail::SetCurrent(p.state, p.continuation);
          return p.continuation;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  TimedSequence() = default;
  explicit TimedSequence(Handle h) : h_(h) {}
  TimedSequence(TimedSequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  TimedSequence& operator=(TimedSequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  TimedSequence(const TimedSequence&) = delete;
  TimedSequence& operator=(const TimedSequence&) = delete;
  ~TimedSequence() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }
  // The engine takes the frame over when the sequence is started.
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a sequence inside another runs it to its end as part of the outer one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> outer) noexcept {
    h_.promise().state = outer.promise().state;
    h_.promise().continuation = outer;
    detail::SetCurrent(h_.promise().state, h_);
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  Handle h_;
};

// Wait a number of seconds of game time. Zero or less still waits until the next frame.
struct Wait {
  explicit Wait(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedSequence::Handle h) const { detail::ScheduleWait(h.promise().state, seconds); }
  void await_resume() const noexcept {}
};

// Wait one frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedSequence::Handle h) const { detail::ScheduleNextFrame(h.promise().state); }
  void await_resume() const noexcept {}
};

}  // namespace eng
