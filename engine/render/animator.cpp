/*
 * Keeps triggers and parameters by name. Setting a trigger twice leaves one pending entry but two
 * in the history, which consuming and resetting do not touch. Getters look up with find, so
 * reading an unset parameter does not create it.
 */
#include "engine/render/animator.h"

namespace ih {

void Animator::set_trigger(const std::string& name) {
  pending_.insert(name);
  history_.push_back(name);
  if (history_.size() > k_trigger_history) history_.pop_front();
}

void Animator::reset_trigger(const std::string& name) { pending_.erase(name); }

bool Animator::consume_trigger(const std::string& name) { return pending_.erase(name) > 0; }

bool Animator::get_bool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::get_float(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

int Animator::get_integer(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

}  // namespace ih
