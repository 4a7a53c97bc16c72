#pragma once
// Animator: the parameters game code sets on an object's animation state machine
// (triggers, bools, floats, integers). The renderer and tests read them; it records the
// triggers it was given so their order can be checked.
#include <deque>
#include <map>
#include <set>
#include <string>

#include "engine/core/component.h"

namespace ih {

class Animator : public Component {
  IH_COMPONENT(Animator)

 public:
  /// Name of the controller the renderer animates with.
  std::string controller;
  float speed = 1.0f;

  /// Sets a trigger: pending until consumed or reset, and recorded.
  void set_trigger(const std::string& name);
  void reset_trigger(const std::string& name);
  bool is_trigger_set(const std::string& name) const { return pending_.count(name) > 0; }
  /// Clears a pending trigger and says whether it was set (what a state transition does).
  bool consume_trigger(const std::string& name);

  void set_bool(const std::string& name, bool value) { bools_[name] = value; }
  bool get_bool(const std::string& name) const;
  void set_float(const std::string& name, float value) { floats_[name] = value; }
  float get_float(const std::string& name) const;
  void set_integer(const std::string& name, int value) { ints_[name] = value; }
  int get_integer(const std::string& name) const;

  /// Jumps to a named state.
  void play(const std::string& state) { current_state_ = state; }
  const std::string& current_state() const { return current_state_; }

  /// Triggers set so far, oldest first (the most recent k_trigger_history kept).
  const std::deque<std::string>& trigger_history() const { return history_; }
  /// Most recent trigger, or empty.
  std::string last_trigger() const { return history_.empty() ? std::string() : history_.back(); }
  static constexpr size_t k_trigger_history = 64;

 private:
  std::set<std::string> pending_;
  std::deque<std::string> history_;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::string current_state_;
};

}  // namespace ih
