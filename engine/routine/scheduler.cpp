/*
 * Runs coroutines in steps: a co_await stores a wait in the promise, and a later pass resumes the
 * routine once that wait is met. start_state() takes over the frame and runs it to its first wait,
 * resume_due() and resume_end_of_frame() carry it on, and sweep() frees what has ended. Stopping
 * only sets a flag, so states stay put during a pass; sweep() must run outside the passes. Delayed
 * calls keep their own list in the same way: mark, run, then erase.
 */
#include "engine/routine/scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/engine.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace ih {

using namespace routine_detail;

// ---- Routine and its awaiters ------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Logging without rethrowing lets the coroutine reach its final suspend, so resume() counts it as
// finished and a parent waiting on it goes on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::error("routine stopped by an unknown exception");
  }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineState* parent_state = parent.promise().state;
  if (!parent_state || !parent_state->owner_token.lock()) {
    return false;  // not run by a scheduler: run nothing, go on
  }
  RoutineScheduler& scheduler = parent_state->owner->game_object().engine().routines();
  RoutineState* started = scheduler.start_state(*parent_state->owner, child.release());
  // The child may end before its first wait; returning false then lets the parent continue without
  // suspending.
  if (started->finished) return false;
  parent.promise().wait = WaitChild{started};
  return true;
}

void seconds::await_suspend(Routine::Handle h) const {
  const TimeState& t = Engine::current().time();
  // A WaitScaled due now would already pass in this frame's resume_due(); the frame number holds
  // it back until the next one.
  if (s <= 0.0f) {
    h.promise().wait = WaitFrame{t.frame_count()};
  } else {
    h.promise().wait = WaitScaled{t.time_precise() + s};
  }
}

void realtime::await_suspend(Routine::Handle h) const {
  const TimeState& t = Engine::current().time();
  h.promise().wait = WaitReal{t.realtime_precise() + s};
}

void next_frame::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitFrame{Engine::current().time().frame_count()};
}

void until::await_suspend(Routine::Handle h) {
  h.promise().wait = WaitPredicate{std::move(done), Engine::current().time().frame_count()};
}

void end_of_frame::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitEndOfFrame{Engine::current().time().frame_count()};
}

// ---- Scheduler ---------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : states_) {
    if (s->handle) s->handle.destroy();
  }
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  return RoutineHandle{start_state(owner, routine.release())->id};
}

RoutineState* RoutineScheduler::start_state(Component& owner, Routine::Handle handle) {
  auto state = std::make_unique<RoutineState>();
  state->handle = handle;
  state->owner = &owner;
  state->owner_token = owner.lifetime_token();
  state->id = next_id_++;
  // Must be set before resume(): awaiting a child in the first stretch reads it to find the owner.
  handle.promise().state = state.get();
  RoutineState* raw = state.get();
  // Listed before it runs, so it can be stopped from its own first stretch; the vector may grow
  // meanwhile, but raw stays good because only the unique_ptrs move.
  states_.push_back(std::move(state));
  resume(*raw);
  return raw;
}

void RoutineScheduler::resume(RoutineState& state) {
  if (state.finished || state.cancelled) return;
  RoutineState* outer = current_;
  current_ = &state;
  state.handle.promise().wait = WaitNone{};
  state.running = true;
  state.handle.resume();
  state.running = false;
  current_ = outer;
  // final_suspend() keeps the ended frame alive, so done() can be asked here and sweep() frees it
  // later.
  if (state.handle.done()) {
    state.finished = true;
    // A parent waiting on this routine goes on in the same pass.
    for (size_t i = 0; i < states_.size(); ++i) {
      RoutineState& other = *states_[i];
      // A parent still starting this child is running; await_suspend() returns false to carry it
      // on, and resuming it here would re-enter it.
      if (other.finished || other.cancelled || other.running) continue;
      if (auto* w = std::get_if<WaitChild>(&other.handle.promise().wait); w && w->child == &state) {
        resume(other);
      }
    }
  }
}

bool RoutineScheduler::ready(RoutineState& state) const {
  // The 1e-9 slack absorbs rounding in the times: a 0.5 s wait set at 10.0 is due at 10.5 even if
  // the clock lands a hair below. An end-of-frame wait answers false, which leaves it to
  // resume_end_of_frame().
  const Wait& wait = state.handle.promise().wait;
  return std::visit(
      [&](const auto& w) -> bool {
        using W = std::decay_t<decltype(w)>;
        if constexpr (std::is_same_v<W, WaitNone>) return true;
        else if constexpr (std::is_same_v<W, WaitScaled>) return time_.time_precise() >= w.until - 1e-9;
        else if constexpr (std::is_same_v<W, WaitReal>) return time_.realtime_precise() >= w.until - 1e-9;
        else if constexpr (std::is_same_v<W, WaitFrame>) return time_.frame_count() > w.after_frame;
        else if constexpr (std::is_same_v<W, WaitPredicate>) return time_.frame_count() > w.after_frame && w.done();
        else if constexpr (std::is_same_v<W, WaitEndOfFrame>) return false;
        else return w.child->finished || w.child->cancelled;
      },
      wait);
}

void RoutineScheduler::resume_due() {
  // Routines started during the pass have already run to their first wait and are left for the
  // next one. Indexing is needed because starting one may reallocate states_.
  const size_t n = states_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState& s = *states_[i];
    if (s.finished || s.cancelled || s.running) continue;
    if (s.owner_token.expired()) {
      s.cancelled = true;
      continue;
    }
    if (ready(s)) resume(s);
  }
}

void RoutineScheduler::resume_end_of_frame() {
  // A routine that waits for the end of frame again has had its turn, so a loop on it runs once
  // per pass.
  const size_t n = states_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState& s = *states_[i];
    if (s.finished || s.cancelled || s.running || s.owner_token.expired()) continue;
    if (std::holds_alternative<WaitEndOfFrame>(s.handle.promise().wait)) resume(s);
  }
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (RoutineState* s = find(handle.id)) s->cancelled = true;
}

// Also reaches child routines, since awaiting one starts it under the parent's owner.
void RoutineScheduler::stop_all(const Component& owner) {
  for (auto& s : states_) {
    if (s->owner == &owner) s->cancelled = true;
  }
}

void RoutineScheduler::sweep() {
  // A routine that is on the call stack (it stopped itself) is freed at a later sweep.
  auto dead = [](const std::unique_ptr<RoutineState>& s) {
    return (s->finished || s->cancelled || s->owner_token.expired()) && !s->running;
  };
  if (std::none_of(states_.begin(), states_.end(), dead)) return;
  for (auto& s : states_) {
    if (!dead(s)) continue;
    // A parent waiting on this child would point at freed memory: a stopped child stops
    // its parent, a finished one lets it go on.
    for (auto& other : states_) {
      if (other.get() == s.get() || other->finished) continue;
      if (auto* w = std::get_if<WaitChild>(&other->handle.promise().wait); w && w->child == s.get()) {
        if (s->cancelled) other->cancelled = true;
        else other->handle.promise().wait = WaitNone{};
      }
    }
  }
  // Frames go only after the loop above, which reads the promises of other states, dead ones
  // included.
  for (auto& s : states_) {
    if (dead(s) && s->handle) {
      s->handle.destroy();
      s->handle = {};
    }
  }
  states_.erase(std::remove_if(states_.begin(), states_.end(),
                               [](const auto& s) { return !s->handle; }),
                states_.end());
}

size_t RoutineScheduler::running_count() const {
  return static_cast<size_t>(std::count_if(states_.begin(), states_.end(), [](const auto& s) {
    return !s->finished && !s->cancelled && !s->owner_token.expired();
  }));
}

size_t RoutineScheduler::running_count(const Component& owner) const {
  return static_cast<size_t>(std::count_if(states_.begin(), states_.end(), [&](const auto& s) {
    return s->owner == &owner && !s->finished && !s->cancelled && !s->owner_token.expired();
  }));
}

bool RoutineScheduler::is_running(RoutineHandle handle) const {
  RoutineState* s = find(handle.id);
  // Ids come from a counter, so a handle whose state was swept finds nothing and reads as not
  // running.
  return s && !s->finished && !s->cancelled && !s->owner_token.expired();
}

RoutineState* RoutineScheduler::find(uint64_t id) const {
  for (auto& s : states_) {
    if (s->id == id) return s.get();
  }
  return nullptr;
}

// ---- Delayed calls -----------------------------------------------------------------------

void DelayedCalls::add(Component& target, MessageId name, float delay, float repeat_rate) {
  if (!target.class_info().messages.find(name)) {
    Log::error("invoke: " + target.class_info().name + " has no operation \"" + name.name() +
               "\"");
    return;
  }
  // A negative delay counts as 0, due at the next run_due(); a repeat rate of 0 or less means a
  // single call.
  calls_.push_back(Call{&target, target.lifetime_token(), name,
                        time_.time_precise() + std::max(0.0f, delay), repeat_rate});
}

void DelayedCalls::cancel(const Component& target, MessageId name) {
  for (auto& c : calls_) {
    if (c.target == &target && c.name == name) c.cancelled = true;
  }
}

void DelayedCalls::cancel_all(const Component& target) {
  for (auto& c : calls_) {
    if (c.target == &target) c.cancelled = true;
  }
}

bool DelayedCalls::pending(const Component& target, MessageId name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.target == &target && c.name == name && !c.cancelled && !c.token.expired();
  });
}

void DelayedCalls::run_due() {
  const size_t n = calls_.size();
  for (size_t i = 0; i < n; ++i) {
    if (calls_[i].cancelled || calls_[i].token.expired()) {
      calls_[i].cancelled = true;
      continue;
    }
    if (time_.time_precise() < calls_[i].due - 1e-9) continue;
    // Copied because the handler may add calls and reallocate calls_.
    Call call = calls_[i];
    if (call.repeat_rate > 0) {
      // Steps from the due time, not from now, to avoid drift: due 1.0 with rate 0.5 at time 2.2
      // runs once, moves to 1.5 and catches up one call per pass.
      calls_[i].due += call.repeat_rate;
    } else {
      // Marked before the handler runs, so this call no longer counts as pending inside it and the
      // same name may be queued again.
      calls_[i].cancelled = true;
    }
    if (const auto* handler = call.target->class_info().messages.find(call.name)) {
      (*handler)(*call.target, MessageArg{});
    }
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [](const Call& c) { return c.cancelled || c.token.expired(); }),
               calls_.end());
}

}  // namespace ih
