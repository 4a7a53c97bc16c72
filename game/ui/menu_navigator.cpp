#include "game/ui/menu_navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_draw_list.h"
#include "game/ui/hold_to_free_cursor.h"
#include "game/ui/key_focus_list.h"
#include "game/ui/key_shortcut.h"
#include "game/ui/ui_focus.h"
#include "game/ui/ui_style.h"

namespace ih {

namespace {

// A held direction moves once, then again after a pause, then steadily.
constexpr double k_first_repeat = 0.4;
constexpr double k_repeat = 0.12;
// A stick pushed this far counts as a direction.
constexpr float k_stick_press = 0.6f;
// Sliders move in about this many steps from end to end.
constexpr float k_slider_steps = 25.0f;
// The frame round the focused control: its thickness and how far it stands off, pixels.
constexpr float k_edge = 4.0f;
constexpr float k_margin = 5.0f;
constexpr int k_overlay_sort_order = 900;

/// The object whose press handler a hit on `hit` reaches (itself or the nearest ancestor).
Object* press_target(Object* hit) {
  for (Object* o = hit; o;) {
    for (const auto& c : o->components()) {
      if (dynamic_cast<IPointerDownHandler*>(c.get()) && c->is_active_and_enabled()) return o;
    }
    Transform* parent = o->transform().parent();
    o = parent ? &parent->game_object() : nullptr;
  }
  return nullptr;
}

Rect screen_rect_of(const Selectable& s) {
  const RectTransform* rt = s.get_component<RectTransform>();
  return rt ? rt->screen_rect() : Rect{};
}

/// The top-most graphic taking hits at `point` in a built draw list, or null.
Graphic* top_hit(const std::vector<UiDrawItem>& list, Vec2 point) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!it->graphic->raycast_target) continue;
    if (it->canvas && !it->canvas->raycaster_enabled) continue;
    if (it->graphic->raycast(point, it->screen_rect)) return it->graphic;
  }
  return nullptr;
}

}  // namespace

MenuNavigator& MenuNavigator::ensure(Engine& engine) {
  if (MenuNavigator* n = engine.find_object_of_type<MenuNavigator>(true)) return *n;
  return engine.create_object("MenuNavigator").add_component<MenuNavigator>();
}

void MenuNavigator::awake() {
  // The focus frame draws over every canvas, in screen pixels, and takes no clicks.
  Engine& engine = game_object().engine();
  Object& overlay = engine.create_object("FocusFrame", &transform());
  Canvas& canvas = overlay.add_component<Canvas>();
  canvas.scale_mode = CanvasScaleMode::ConstantPixelSize;
  canvas.sort_order = k_overlay_sort_order;
  canvas.raycaster_enabled = false;
  RectTransform::of(overlay);
  for (int i = 0; i < 4; ++i) {
    Object& edge = engine.create_object("Edge" + std::to_string(i), &overlay.transform());
    RectTransform& rt = RectTransform::of(edge);
    rt.set_anchor_point({0, 0}, {1, 1});
    rt.pivot = {0, 0};
    Image& image = edge.add_component<Image>();
    image.sprite = Sprite::make_shape(SpriteShape::Rect, {4, 4}, "FocusEdge");
    // White stands out on every face, the gold buttons' too.
    image.color = ui_style::k_text;
    image.raycast_target = false;
    edges_[i] = Ref<RectTransform>(rt);
  }
  overlay.set_active(false);
  overlay_ = Ref<Object>(overlay);
}

void MenuNavigator::on_disable() { hide_frame(); }

Selectable* MenuNavigator::focused() const { return UiFocus::of(game_object().engine()).focused(); }

std::vector<Selectable*> MenuNavigator::reachable() const {
  Engine& engine = game_object().engine();
  const std::vector<UiDrawItem> list = UiDrawList::build(engine);
  std::vector<Selectable*> out;
  for (Selectable* s : engine.find_objects_of_type<Selectable>()) {
    if (!s->is_interactable()) continue;
    const Rect r = screen_rect_of(*s);
    if (r.width <= 0 || r.height <= 0) continue;
    Graphic* hit = top_hit(list, r.center());
    if (hit && press_target(&hit->game_object()) == &s->game_object()) out.push_back(s);
  }
  return out;
}

Button* MenuNavigator::enter_button(const std::vector<Selectable*>& all) const {
  for (KeyShortcut* k : game_object().engine().find_objects_of_type<KeyShortcut>()) {
    if (k->key != KeyCode::Return) continue;
    Button* b = k->get_component<Button>();
    if (b && std::find(all.begin(), all.end(), b) != all.end()) return b;
  }
  return nullptr;
}

Selectable* MenuNavigator::first() const { return first_of(reachable()); }

Selectable* MenuNavigator::first_of(const std::vector<Selectable*>& all) const {
  if (Button* b = enter_button(all)) return b;
  Selectable* best = nullptr;
  for (Selectable* s : all) {
    const Rect r = screen_rect_of(*s), b = best ? screen_rect_of(*best) : Rect{};
    // Top first (y up), then left.
    if (!best || r.y_max() > b.y_max() + 1.0f || (std::fabs(r.y_max() - b.y_max()) <= 1.0f && r.x < b.x)) best = s;
  }
  return best;
}

void MenuNavigator::move(Vec2 direction, int step) {
  UiFocus& focus = UiFocus::of(game_object().engine());
  const std::vector<Selectable*> all = reachable();
  Selectable* current = focus.focused();
  if (!current || std::find(all.begin(), all.end(), current) == all.end()) {
    focus.set_focused(first_of(all));
    return;
  }
  const Vec2 from = screen_rect_of(*current).center();
  Selectable* best = nullptr;
  if (step != 0) {
    // Reading order: rows from the top, left to right within a row.
    std::vector<Selectable*> order = all;
    std::sort(order.begin(), order.end(), [](Selectable* a, Selectable* b) {
      const Rect ra = screen_rect_of(*a), rb = screen_rect_of(*b);
      if (std::fabs(ra.center().y - rb.center().y) > 8.0f) return ra.center().y > rb.center().y;
      return ra.center().x < rb.center().x;
    });
    const auto it = std::find(order.begin(), order.end(), current);
    const auto n = static_cast<long>(order.size());
    const long i = (std::distance(order.begin(), it) + step + n) % n;
    best = order[static_cast<size_t>(i)];
  } else {
    // Left and right stay on the row (controls level with this one); up and down take the
    // nearest control that way, straying sideways counting as far as going on.
    const Rect here = screen_rect_of(*current);
    const bool horizontal = direction.x != 0.0f;
    float best_score = 0;
    for (Selectable* s : all) {
      if (s == current) continue;
      const Rect r = screen_rect_of(*s);
      // That way means past this control's own edge, not a row a pixel off.
      const float half = horizontal ? here.width * 0.5f : here.height * 0.5f;
      if (glm::dot(r.center() - from, direction) <= half) continue;
      const float gap = horizontal ? (direction.x > 0 ? r.x - here.x_max() : here.x - r.x_max())
                                   : (direction.y > 0 ? r.y - here.y_max() : here.y - r.y_max());
      const float across = horizontal ? std::max({0.0f, r.y - here.y_max(), here.y - r.y_max()})
                                      : std::max({0.0f, r.x - here.x_max(), here.x - r.x_max()});
      if (horizontal && across > 0.0f) continue;
      // Among equals, the one most nearly straight on.
      const float off_centre = horizontal ? std::fabs(r.center().y - from.y) : std::fabs(r.center().x - from.x);
      const float score = std::max(gap, 0.0f) + across + 0.01f * off_centre;
      if (!best || score < best_score) {
        best = s;
        best_score = score;
      }
    }
  }
  if (best) focus.set_focused(best);
}

bool MenuNavigator::back() {
  const std::vector<Selectable*> all = reachable();
  for (KeyShortcut* k : game_object().engine().find_objects_of_type<KeyShortcut>()) {
    if (k->key != KeyCode::Escape) continue;
    Button* b = k->get_component<Button>();
    if (b && std::find(all.begin(), all.end(), b) != all.end()) return b->click();
  }
  return false;
}

bool MenuNavigator::in_charge() const {
  Engine& engine = game_object().engine();
  // The mouse looks (a mission in play), or Alt freed it only to click the HUD.
  if (engine.input().cursor_locked()) return false;
  if (const HoldToFreeCursor* hold = engine.find_object_of_type<HoldToFreeCursor>(); hold && hold->holding()) {
    return false;
  }
  return !UiFocus::of(engine).keys_captured(engine.time().frame_count());
}

KeyFocusList* MenuNavigator::column_in_charge() const {
  for (KeyFocusList* list : game_object().engine().find_objects_of_type<KeyFocusList>()) {
    if (!KeyShortcut::covered_by_modal(list->game_object())) return list;
  }
  return nullptr;
}

bool MenuNavigator::key_taken(KeyCode key) const {
  Engine& engine = game_object().engine();
  // Enter's shortcuts give way to the focus; other keys' shortcuts keep them.
  for (KeyShortcut* k : engine.find_objects_of_type<KeyShortcut>()) {
    if (k->key == key && key != KeyCode::Return) return true;
  }
  // A column that answers the keys itself keeps its Up, Down and Enter.
  return (key == KeyCode::Up || key == KeyCode::Down || key == KeyCode::Return) && column_in_charge();
}

Vec2 MenuNavigator::direction_pressed() {
  const InputState& in = game_object().engine().input();
  Vec2 held{0, 0};
  const auto arrow = [&](KeyCode key) { return in.get_key(key) && !key_taken(key); };
  if (arrow(KeyCode::Up) || in.get_key(KeyCode::JoystickDpadUp) || in.get_axis("Move Y") > k_stick_press) held = {0, 1};
  else if (arrow(KeyCode::Down) || in.get_key(KeyCode::JoystickDpadDown) || in.get_axis("Move Y") < -k_stick_press) held = {0, -1};
  else if (arrow(KeyCode::Left) || in.get_key(KeyCode::JoystickDpadLeft) || in.get_axis("Move X") < -k_stick_press) held = {-1, 0};
  else if (arrow(KeyCode::Right) || in.get_key(KeyCode::JoystickDpadRight) || in.get_axis("Move X") > k_stick_press) held = {1, 0};
  const double now = game_object().engine().time().realtime_precise();
  if (held == Vec2(0, 0)) {
    held_direction_ = held;
    return held;
  }
  if (held != held_direction_) {
    held_direction_ = held;
    repeat_at_ = now + k_first_repeat;
    return held;
  }
  if (now >= repeat_at_) {
    repeat_at_ = now + k_repeat;
    return held;
  }
  return {0, 0};
}

void MenuNavigator::confirm() {
  if (Button* b = dynamic_cast<Button*>(focused())) b->click();
}

void MenuNavigator::update() {
  Engine& engine = game_object().engine();
  UiFocus& focus = UiFocus::of(engine);
  if (!in_charge()) {
    hide_frame();
    return;
  }
  const InputState& in = engine.input();
  // A column of its own (the upgrades) is worked by its own keys and highlight; only B is ours.
  if (column_in_charge()) {
    focus.set_focused(nullptr);
    hide_frame();
    if (in.get_key_down(KeyCode::JoystickButton1)) back();
    return;
  }
  // A click puts the mouse in charge again: no focus until a key or the gamepad moves it.
  if (in.get_key_down(KeyCode::Mouse0) || in.touch_count() > 0) focus.set_focused(nullptr);
  Selectable* current = focus.focused();
  if (current) {
    const std::vector<Selectable*> all = reachable();
    if (std::find(all.begin(), all.end(), current) == all.end()) focus.set_focused(current = nullptr);
  }
  // A gamepad player always sees where he is.
  if (!current && in.last_device() == InputDevice::Gamepad) focus.set_focused(current = first());

  const Vec2 d = direction_pressed();
  if (in.get_key_down(KeyCode::Tab)) {
    move({0, 0}, in.get_key(KeyCode::LeftShift) || in.get_key(KeyCode::RightShift) ? -1 : 1);
  } else if (d != Vec2(0, 0)) {
    Slider* slider = dynamic_cast<Slider*>(current);
    if (slider && d.y == 0) {
      const float range = slider->max_value() - slider->min_value();
      const float step = slider->whole_numbers() ? std::max(1.0f, std::round(range / k_slider_steps)) : range / k_slider_steps;
      slider->set_value(slider->value() + d.x * step);
    } else {
      move(d);
    }
  }
  const bool enter = in.get_key_down(KeyCode::Return) && !key_taken(KeyCode::Return);
  if (focus.focused() && (enter || in.get_key_down(KeyCode::JoystickButton0))) {
    confirm();
  } else if (enter) {
    // A screen with no Enter button (a question with no default answer) shows the frame at
    // its first control, so the first Enter is seen to do something and the next presses it.
    const std::vector<Selectable*> all = reachable();
    if (!enter_button(all)) focus.set_focused(first_of(all));
  }
  if (in.get_key_down(KeyCode::JoystickButton1)) back();
  draw_frame();
}

void MenuNavigator::hide_frame() {
  if (Object* o = overlay_.get(); o && o->active_self()) o->set_active(false);
}

void MenuNavigator::draw_frame() {
  Selectable* s = focused();
  Object* overlay = overlay_.get();
  if (!overlay) return;
  if (!s) {
    hide_frame();
    return;
  }
  if (!overlay->active_self()) overlay->set_active(true);
  const Rect r = screen_rect_of(*s);
  const float x = r.x - k_margin, y = r.y - k_margin;
  const float w = r.width + 2 * k_margin, h = r.height + 2 * k_margin;
  const Rect edges[4] = {{x, y, w, k_edge}, {x, y + h - k_edge, w, k_edge}, {x, y, k_edge, h}, {x + w - k_edge, y, k_edge, h}};
  for (int i = 0; i < 4; ++i) {
    if (RectTransform* rt = edges_[i].get()) {
      rt->anchored_position = edges[i].position();
      rt->size_delta = edges[i].size();
    }
  }
}

}  // namespace ih
