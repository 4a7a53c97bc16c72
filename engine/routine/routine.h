#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the engine.
//
//   Routine blink() {
//     co_await seconds(0.5f);        // scaled time: frozen while the time scale is 0
//     co_await realtime(1.0f);       // real time: runs on under a pause
//     co_await next_frame();
//     co_await until([&] { return ready; });
//     co_await end_of_frame();       // after rendering, before destroys are applied
//     co_await other_routine();      // runs the other routine to its end
//   }
//
// A routine runs at once up to its first wait when started. Waits are checked once a frame
// in the routine phase (after update), end-of-frame waits after rendering. Disabling or
// destroying the owning component stops its routines.
#include <coroutine>
#include <functional>
#include <utility>
#include <variant>

namespace ih {

struct RoutineState;

namespace routine_detail {
struct WaitNone {};
struct WaitScaled { double until; };
struct WaitReal { double until; };
struct WaitFrame { int after_frame; };
struct WaitPredicate { std::function<bool()> done; int after_frame; };
struct WaitEndOfFrame { int frame; };
struct WaitChild { RoutineState* child; };
using Wait = std::variant<WaitNone, WaitScaled, WaitReal, WaitFrame, WaitPredicate, WaitEndOfFrame,
                          WaitChild>;
}  // namespace routine_detail

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    routine_detail::Wait wait;
    RoutineState* state = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  /// Awaiting a routine starts it under the same owner and resumes when it has finished.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  Handle handle_;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.valid(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
  return ChildAwaiter{std::move(*this)};
}

/// Waits for `s` seconds of scaled time (a wait of 0 or less lasts until the next frame).
struct seconds {
  float s;
  explicit seconds(float value) : s(value) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits for `s` seconds of real time, whatever the time scale.
struct realtime {
  float s;
  explicit realtime(float value) : s(value) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct next_frame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits until `done()` is true, checked once a frame from the next frame on.
struct until {
  std::function<bool()> done;
  explicit until(std::function<bool()> predicate) : done(std::move(predicate)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct end_of_frame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace ih
