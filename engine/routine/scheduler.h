#pragma once
// Runs the timed routines and the delayed calls of one engine.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/message.h"
#include "engine/routine/routine.h"

namespace ih {

class TimeState;

struct RoutineState {
  Routine::Handle handle;
  Component* owner = nullptr;
  std::weak_ptr<const void> owner_token;
  uint64_t id = 0;
  bool running = false;
  bool finished = false;
  bool cancelled = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Takes the routine, runs it up to its first wait and returns its handle.
  RoutineHandle start(Component& owner, Routine routine);
  void stop(RoutineHandle handle);
  void stop_all(const Component& owner);
  /// The routine phase: resumes every routine whose wait is over (not end-of-frame waits).
  void resume_due();
  void resume_end_of_frame();
  /// Frees the frames of finished and stopped routines.
  void sweep();
  size_t running_count() const;
  size_t running_count(const Component& owner) const;
  bool is_running(RoutineHandle handle) const;

  /// The routine being resumed right now (awaiters record their wait on it).
  RoutineState* current() const { return current_; }

 private:
  friend struct Routine::ChildAwaiter;
  RoutineState* start_state(Component& owner, Routine::Handle handle);
  void resume(RoutineState& state);
  bool ready(RoutineState& state) const;
  RoutineState* find(uint64_t id) const;

  const TimeState& time_;
  std::vector<std::unique_ptr<RoutineState>> states_;
  RoutineState* current_ = nullptr;
  uint64_t next_id_ = 1;
};

/// Calls of a component's own operations by name after a delay (and optionally repeating).
class DelayedCalls {
 public:
  explicit DelayedCalls(const TimeState& time) : time_(time) {}
  void add(Component& target, MessageId name, float delay, float repeat_rate);
  void cancel(const Component& target, MessageId name);
  void cancel_all(const Component& target);
  bool pending(const Component& target, MessageId name) const;
  /// Runs every call that is due; calls added meanwhile wait for the next pass.
  void run_due();

 private:
  struct Call {
    Component* target;
    std::weak_ptr<const void> token;
    MessageId name;
    double due;
    float repeat_rate;
    bool cancelled = false;
  };
  const TimeState& time_;
  std::vector<Call> calls_;
};

}  // namespace ih
