/*
 * Forwards a component's requests to its object and to the engine's routine and delayed-call
 * services, passing itself along as the owner. Named operations are looked up in the class's
 * message table, and a routine one of them returns comes back through start_returned_routine() to
 * start_routine().
 */
#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/engine.h"

namespace ih {

// object_ is null until the component is attached, so these forwarders must not be called from a
// constructor.
Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::compare_tag(std::string_view tag) const { return object_->compare_tag(tag); }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag changes before the engine is told, so the engine sees the new state when it reads
  // enabled().
  enabled_ = enabled;
  object_->engine().component_enabled_changed(*this);
}

bool Component::is_active_and_enabled() const {
  return enabled_ && object_->active_in_hierarchy();
}

RoutineHandle Component::start_routine(Routine routine) {
  // Like the engine it mirrors, an inactive component cannot start routines.
  if (!object_->active_in_hierarchy()) {
    Log::error("Coroutine couldn't be started because the game object '" + object_->name() +
               "' is inactive!");
    // The empty handle has id 0 and tests false; the routine passed in is discarded.
    return {};
  }
  return object_->engine().routines().start(*this, std::move(routine));
}

void Component::start_routine(MessageId name) {
  if (const auto* handler = class_info().messages.find(name)) {
    (*handler)(*this, MessageArg{});
  } else {
    Log::error("start_routine: " + class_info().name + " has no routine \"" + name.name() + "\"");
  }
}

void Component::stop_routine(RoutineHandle handle) { object_->engine().routines().stop(handle); }
void Component::stop_all_routines() { object_->engine().routines().stop_all(*this); }

void Component::invoke(MessageId name, float delay) {
  // The zero rate is all that sets this request apart from invoke_repeating().
  object_->engine().delayed_calls().add(*this, name, delay, 0.0f);
}

void Component::invoke_repeating(MessageId name, float delay, float rate) {
  object_->engine().delayed_calls().add(*this, name, delay, rate);
}

void Component::cancel_invoke(MessageId name) {
  object_->engine().delayed_calls().cancel(*this, name);
}

void Component::cancel_invoke() { object_->engine().delayed_calls().cancel_all(*this); }

bool Component::is_invoking(MessageId name) const {
  return object_->engine().delayed_calls().pending(*this, name);
}

namespace message_detail {
void report_bad_argument(const Component& self, MessageId name, const char* wanted,
                         const MessageArg& got) {
  Log::error("message " + name.name() + ": " + self.class_info().name + " expects a " + wanted +
             " argument, got " + message_arg_type_name(got));
}

// Going through start_routine() applies the inactive-object check to routines started by message
// too.
void start_returned_routine(Component& self, Routine routine) {
  self.start_routine(std::move(routine));
}
}  // namespace message_detail

std::vector<std::string> MessageTable::names() const {
  std::vector<std::string> out;
  for (uint32_t i = 0; i < handlers_.size(); ++i) {
    // Slots are indexed by ids shared between all classes, so a table with handlers at ids 2 and 5
    // has six slots but lists two names.
    if (handlers_[i]) out.push_back(MessageId::name_of(i));
  }
  return out;
}

}  // namespace ih
