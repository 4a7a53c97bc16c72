#include "engine/ui/event_system.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"

namespace ih {

namespace {
/// First object at or above `from` with an active, enabled component implementing H.
template <class H>
Object* find_handler(Object* from) {
  for (Object* o = from; o;) {
    for (const auto& c : o->components()) {
      if (dynamic_cast<H*>(c.get()) && c->is_active_and_enabled()) return o;
    }
    Transform* parent = o->transform().parent();
    o = parent ? &parent->game_object() : nullptr;
  }
  return nullptr;
}

/// Calls `fn` on every active, enabled component of `target` implementing H. Handlers may
/// add or destroy components, so the list is taken first and re-checked before each call.
template <class H, class Fn>
void execute(Object* target, Fn&& fn) {
  if (!target) return;
  std::vector<Ref<Component>> snapshot;
  for (const auto& c : target->components()) {
    if (dynamic_cast<H*>(c.get())) snapshot.emplace_back(c.get());
  }
  for (auto& ref : snapshot) {
    Component* c = ref.get();
    if (!c || !c->is_active_and_enabled()) continue;
    fn(*dynamic_cast<H*>(c));
  }
}
}  // namespace

EventSystem* EventSystem::current() {
  Engine* engine = Engine::current_or_null();
  if (!engine) return nullptr;
  for (EventSystem* es : engine->find_objects_of_type<EventSystem>()) {
    if (es->enabled()) return es;
  }
  return nullptr;
}

std::vector<UiDrawItem> EventSystem::raycast_all(Vec2 screen_point) const {
  return UiDrawList::raycast_all(game_object().engine(), screen_point);
}

Graphic* EventSystem::raycast(Vec2 screen_point) const {
  const auto hits = raycast_all(screen_point);
  return hits.empty() ? nullptr : hits.front().graphic;
}

const PointerEventData* EventSystem::pointer(int pointer_id) const {
  auto it = pointers_.find(pointer_id);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::is_pointer_over_game_object(int pointer_id) const {
  const PointerEventData* p = pointer(pointer_id);
  return p && raycast(p->position) != nullptr;
}

void EventSystem::update_hover(PointerEventData& data, Object* hit) {
  Object* now = find_handler<IPointerEnterHandler>(hit);
  Object* before = data.pointer_enter.get();
  if (now == before) return;
  data.pointer_enter = now;
  execute<IPointerExitHandler>(before, [&](IPointerExitHandler& h) { h.on_pointer_exit(data); });
  execute<IPointerEnterHandler>(now, [&](IPointerEnterHandler& h) { h.on_pointer_enter(data); });
}

Object* EventSystem::process(int pointer_id, Vec2 screen_point, PointerPhase phase) {
  // Work on a copy, stored back at the end: handlers may feed more events meanwhile.
  PointerEventData event = pointers_[pointer_id];
  event.pointer_id = pointer_id;
  event.delta = screen_point - event.position;
  event.position = screen_point;
  Graphic* top = raycast(screen_point);
  Object* hit = top ? &top->game_object() : nullptr;
  event.pointer_current_raycast = hit;
  const Ref<Object> hit_ref(hit);
  update_hover(event, hit);

  switch (phase) {
    case PointerPhase::Move:
      break;
    case PointerPhase::Down: {
      event.pressed = true;
      event.dragging = false;
      event.eligible_for_click = true;
      event.delta = {0, 0};
      event.press_position = screen_point;
      Object* press = find_handler<IPointerDownHandler>(hit);
      if (press) {
        execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.on_pointer_down(event); });
      } else {
        press = find_handler<IPointerClickHandler>(hit_ref.get());
      }
      event.pointer_press = press;
      event.pointer_drag = find_handler<IDragHandler>(hit_ref.get());
      break;
    }
    case PointerPhase::Drag: {
      if (!event.pressed) break;
      event.dragging = true;
      if (Object* drag = event.pointer_drag.get()) {
        if (glm::length(screen_point - event.press_position) >= k_drag_threshold) event.eligible_for_click = false;
        execute<IDragHandler>(drag, [&](IDragHandler& h) { h.on_drag(event); });
      }
      break;
    }
    case PointerPhase::Up: {
      if (!event.pressed) break;
      Object* press = event.pointer_press.get();
      execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.on_pointer_up(event); });
      Object* release_target = find_handler<IPointerClickHandler>(hit_ref.get());
      if (press && release_target == press && event.eligible_for_click) {
        execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.on_pointer_click(event); });
      }
      event.pressed = false;
      event.dragging = false;
      event.pointer_press.reset();
      event.pointer_drag.reset();
      // A lifted finger no longer hovers anything; the mouse stays where it is.
      if (pointer_id != k_mouse_pointer_id) update_hover(event, nullptr);
      break;
    }
  }
  pointers_[pointer_id] = event;
  return hit_ref.get();
}

void EventSystem::on_disable() {
  // Releases held presses so no control stays pressed while events are off.
  std::map<int, PointerEventData> held = std::move(pointers_);
  pointers_.clear();
  for (auto& entry : held) {
    PointerEventData& data = entry.second;  // a plain reference: lambdas may not capture bindings in C++20
    execute<IPointerUpHandler>(data.pointer_press.get(),
                               [&](IPointerUpHandler& h) { h.on_pointer_up(data); });
    execute<IPointerExitHandler>(data.pointer_enter.get(),
                                 [&](IPointerExitHandler& h) { h.on_pointer_exit(data); });
  }
  mouse_was_down_ = false;
}

void EventSystem::update() {
  if (process_input && current() == this) read_input();
}

void EventSystem::read_input() {
  const InputState& input = game_object().engine().input();
  if (input.touch_count() > 0) {
    // Touches take over from the mouse, which a backend may also report for the same finger.
    for (const Touch& t : input.touches()) {
      switch (t.phase) {
        case TouchPhase::Began: process(t.finger_id, t.position, PointerPhase::Down); break;
        case TouchPhase::Moved: process(t.finger_id, t.position, PointerPhase::Drag); break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: process(t.finger_id, t.position, PointerPhase::Up); break;
      }
    }
    return;
  }
  const Vec2 mouse = input.mouse_position();
  // A captured mouse turns the view and fires; it points at no control until it is freed.
  if (input.cursor_locked()) {
    if (mouse_was_down_) process(k_mouse_pointer_id, mouse, PointerPhase::Up);
    mouse_was_down_ = false;
    last_mouse_ = mouse;
    return;
  }
  const bool down = input.get_key(KeyCode::Mouse0);
  // A press and release inside one frame still makes a click.
  const bool began = (down && !mouse_was_down_) || input.get_key_down(KeyCode::Mouse0);
  const bool ended = !down && (mouse_was_down_ || began);
  const bool moved = mouse != last_mouse_;
  if (began) {
    process(k_mouse_pointer_id, mouse, PointerPhase::Down);
  } else if (down && moved) {
    process(k_mouse_pointer_id, mouse, PointerPhase::Drag);
  } else if (!ended && (moved || !down)) {
    // A still mouse is looked at again every frame: a panel that opens under it lights up
    // the control it rests on.
    process(k_mouse_pointer_id, mouse, PointerPhase::Move);
  }
  if (ended) process(k_mouse_pointer_id, mouse, PointerPhase::Up);
  mouse_was_down_ = down;
  last_mouse_ = mouse;
}

}  // namespace ih
