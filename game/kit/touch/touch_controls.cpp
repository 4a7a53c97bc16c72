/*
 * Builds the on-screen touch layout in code and turns what fingers do on it into values that can
 * be polled. create makes one canvas holding a panel, and under that panel the touch layer with
 * look area, stick and buttons, plus the optional key hints card beside it. set_visible switches
 * the panel, while follow_input_kind, run on every update, picks layer or card inside it. Look
 * drags add up in look_pixels_ until take_look_pixels empties it, whereas move_axes reads the
 * stick directly.
 */
#include "game/kit/touch/touch_controls.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/controls/prompt_text.h"
#include "game/kit/touch/touch_button.h"
#include "game/kit/touch/touch_joystick.h"
#include "game/kit/touch/touch_look_area.h"
#include "game/state/player_settings.h"

namespace ih {

namespace {

// Translucent white reads on bright desert and dark harbour maps alike.
constexpr Color k_control_color{1, 1, 1, 0.32f};
constexpr Color k_fire_color{1, 0.35f, 0.3f, 0.45f};
constexpr Color k_label_color{1, 1, 1, 0.85f};
constexpr Color k_hints_backing{0.02f, 0.03f, 0.05f, 0.55f};
// The look area sits behind every other canvas, so HUD buttons over it still take presses.
constexpr int k_look_sort_order = -100;
constexpr int k_controls_sort_order = 5;

// The position is measured from the anchor in canvas units, with y up: anchor {1, 0} and position
// {-230, 250} put the fire button 230 left of and 250 above the bottom right corner.
Object& element(Engine& engine, const char* name, Transform& parent, Vec2 anchor, Vec2 position,
                Vec2 size) {
  Object& o = engine.create_object(name, &parent);
  RectTransform& rt = RectTransform::of(o);
  rt.set_anchor_point(anchor, size);
  rt.anchored_position = position;
  return o;
}

Image& circle(Object& o, Vec2 size, Color color) {
  Image& img = o.add_component<Image>();
  img.sprite = Sprite::make_shape(SpriteShape::Circle, size);
  img.color = color;
  return img;
}

void label(Engine& engine, Object& button, const char* caption, int font_size) {
  Object& o = engine.create_object("Label", &button.transform());
  RectTransform::of(o).stretch_to_parent();
  Text& t = o.add_component<Text>();
  t.text = caption;
  t.font_size = font_size;
  t.font_style = FontStyle::Bold;
  t.alignment = TextAnchor::MiddleCenter;
  t.color = k_label_color;
  t.wrap = false;             // one word, one line: a wrapped "CROUCH" reads as two
  t.raycast_target = false;  // presses go to the button
}

/// The desktop's card of keys, bottom right, where the touch buttons would be; its wording
/// names the player's keys, or the gamepad's buttons once he plays with one.
Object& key_hints_card(Engine& engine, Transform& parent, const std::string& hints,
                       const std::string& gamepad_hints) {
  constexpr int k_font_size = 20;
  int lines = 1;
  // One line more than there are newlines, counted in hints alone: two newlines give 3 lines and a
  // height of 20 * 1.3 * 3 + 20 = 98.
  for (char c : hints) lines += c == '\n';
  const Vec2 size{440, k_font_size * 1.3f * static_cast<float>(lines) + 20};
  Object& card = element(engine, "KeyHints", parent, {1, 0}, {-24 - size.x / 2, 24 + size.y / 2}, size);
  Image& backing = card.add_component<Image>();
  backing.sprite = Sprite::make_shape(SpriteShape::RoundedRect, size);
  backing.color = k_hints_backing;
  backing.raycast_target = false;  // it covers the view, not a control
  Object& text_object = engine.create_object("Text", &card.transform());
  RectTransform& text_rect = RectTransform::of(text_object);
  text_rect.stretch_to_parent();
  // Both axes are stretched, so a negative size_delta insets the text: 12 units at left and right,
  // 6 at top and bottom.
  text_rect.size_delta = {-24, -12};
  Text& text = text_object.add_component<Text>();
  text.text = hints;
  text.font_size = k_font_size;
  text.line_spacing = 1.0f;
  text.wrap = false;
  text.alignment = TextAnchor::MiddleRight;
  text.color = k_label_color;
  PromptText::add(text, hints, gamepad_hints);
  text.raycast_target = false;
  return card;
}

TouchButton& button(Engine& engine, TouchControls& controls, Transform& parent, const char* name,
                    const char* caption, Vec2 position, float diameter, Color color = k_control_color) {
  Object& o = element(engine, name, parent, {1, 0}, position, {diameter, diameter});
  circle(o, {diameter, diameter}, color);
  TouchButton& b = o.add_component<TouchButton>();
  b.controls = controls;
  label(engine, o, caption, TouchControls::label_font_size(caption, diameter));
  return b;
}

}  // namespace

void TouchControls::bind(MessageTable& t) {
  t.on("set_visible", &TouchControls::set_visible);
  t.on("show", &TouchControls::show);
  t.on("hide", &TouchControls::hide);
}

int TouchControls::label_font_size(const std::string& caption, float diameter) {
  // Bold capitals run about 0.72 of the font size wide; keep a word within 80 % of the button.
  constexpr float k_glyph_width = 0.72f, k_usable_width = 0.8f, k_largest = 0.22f;
  // An empty caption counts as one letter, which keeps the division below from dividing by zero.
  const float chars = static_cast<float>(std::max<size_t>(caption.size(), 1));
  // The smaller of two limits wins, and the cast rounds down. CROUCH on 120: 0.22 * 120 = 26.4
  // against 96 / (0.72 * 6) = 22.2, so 22. FIRE on 210: 46.2 against 168 / 2.88 = 58.3, so 46.
  return static_cast<int>(std::min(diameter * k_largest, diameter * k_usable_width / (k_glyph_width * chars)));
}

TouchControls& TouchControls::create(Engine& engine, bool visible, const std::string& key_hints,
                                     const std::string& gamepad_hints) {
  if (!EventSystem::current()) engine.create_object("EventSystem").add_component<EventSystem>();

  Object& root = engine.create_object("TouchControls");
  Canvas& canvas = root.add_component<Canvas>();
  canvas.sort_order = k_controls_sort_order;
  canvas.set_match_width_or_height(0.5f);
  TouchControls& controls = root.add_component<TouchControls>();

  Object& panel = engine.create_object("Controls", &root.transform());
  RectTransform::of(panel).stretch_to_parent();
  controls.panel = panel;
  // A layer of its own below the panel lets the touch layout go off while the panel and the key
  // hints stay on.
  Object& layer = engine.create_object("Touch", &panel.transform());
  RectTransform::of(layer).stretch_to_parent();
  controls.touch_layer = layer;
  Transform& p = layer.transform();

  // Look area first: the right half of the screen, drawn under everything.
  Object& look = engine.create_object("LookArea", &p);
  RectTransform& look_rt = RectTransform::of(look);
  look_rt.anchor_min = {0.5f, 0};
  look_rt.anchor_max = {1, 1};
  look_rt.anchored_position = {0, 0};
  look_rt.size_delta = {0, 0};
  Canvas& look_canvas = look.add_component<Canvas>();
  // Without the override this nested canvas would follow the sort order of the root canvas and lie
  // among the buttons.
  look_canvas.override_sorting = true;
  look_canvas.sort_order = k_look_sort_order;
  Image& look_img = look.add_component<Image>();
  look_img.color = Color::clear();  // invisible, but it takes the presses
  TouchLookArea& look_area = look.add_component<TouchLookArea>();
  look_area.controls = controls;
  controls.look_area = look_area;

  // Stick: a generous zone in the bottom-left corner, the ring and knob inside it.
  constexpr float k_radius = 110;
  Object& zone = element(engine, "JoyStick", p, {0, 0}, {300, 280}, {600, 560});
  Image& zone_img = zone.add_component<Image>();
  zone_img.color = Color::clear();
  Object& ring = element(engine, "Base", zone.transform(), {0.5f, 0.5f}, {-20, -20},
                         {2 * k_radius + 60, 2 * k_radius + 60});
  // The ring is 280 across, so its edge lies 30 beyond the knob's travel of 110. Ring and knob
  // ignore raycasts so that presses land on the zone, which carries the TouchJoystick.
  circle(ring, {2 * k_radius + 60, 2 * k_radius + 60}, k_control_color).raycast_target = false;
  Object& knob = element(engine, "Knob", ring.transform(), {0.5f, 0.5f}, {0, 0}, {120, 120});
  circle(knob, {120, 120}, Color{1, 1, 1, 0.6f}).raycast_target = false;
  TouchJoystick& stick = zone.add_component<TouchJoystick>();
  stick.radius = k_radius;
  // The axes are measured from the ring, which sits 20 units off the zone's centre on both axes,
  // so the zone itself can't serve as the base.
  stick.base = RectTransform::of(ring);
  stick.knob = RectTransform::of(knob);
  controls.joystick = stick;

  // Buttons around the right thumb; fire is the biggest and keeps turning the view.
  controls.fire_button = button(engine, controls, p, "FireButton", "FIRE", {-230, 250}, 210, k_fire_color);
  controls.fire_button->drag_looks = true;
  controls.aim_button = button(engine, controls, p, "ZoomButton", "AIM", {-470, 170}, 130);
  controls.jump_button = button(engine, controls, p, "JumpButton", "JUMP", {-110, 470}, 130);
  controls.crouch_button = button(engine, controls, p, "CrouchButton", "CROUCH", {-330, 480}, 120);
  controls.reload_button = button(engine, controls, p, "ReloadButton", "RELOAD", {-95, 110}, 110);
  controls.grenade_button = button(engine, controls, p, "GrenadeButton", "NADE", {-480, 380}, 110);
  // Anchored top right and not round, so it is put together by hand: button() always uses the
  // bottom right anchor and a circle.
  Object& sw = element(engine, "WeaponSwitchButton", p, {1, 1}, {-150, -260}, {190, 110});
  Image& sw_img = sw.add_component<Image>();
  sw_img.sprite = Sprite::make_shape(SpriteShape::RoundedRect, {190, 110});
  sw_img.color = k_control_color;
  TouchButton& sw_button = sw.add_component<TouchButton>();
  sw_button.controls = controls;
  label(engine, sw, "SWITCH", 24);
  controls.weapon_switch_button = sw_button;

  // The card hangs under the panel, not the touch layer, or it would vanish with the layout it
  // replaces.
  if (!key_hints.empty()) controls.key_hints = key_hints_card(engine, panel.transform(), key_hints, gamepad_hints);

  controls.set_visible(visible);
  // Comes after the refs are set, because empty refs are skipped. It picks layer or card without
  // waiting for the first update.
  controls.follow_input_kind();
  return controls;
}

void TouchControls::follow_input_kind() {
  Engine& engine = game_object().engine();
  // The player's choice: always, never, or once a finger has touched the screen.
  const bool touch = PlayerSettings::of(engine).touch_controls_shown(engine.input().touch_input());
  if (Object* layer = touch_layer.get(); layer && layer->active_self() != touch) layer->set_active(touch);
  // For the card, being active while touch is on, or inactive while it is off, is the wrong state,
  // hence == here and != above.
  if (Object* hints = key_hints.get(); hints && hints->active_self() == touch) hints->set_active(!touch);
}

bool TouchControls::visible() const {
  const Object* layer = touch_layer.get();
  // active_in_hierarchy also covers the panel above the layer, so hide() makes this false although
  // the layer's own flag stays set.
  return is_active_and_enabled() && layer && layer->active_in_hierarchy();
}

void TouchControls::set_visible(bool visible) {
  if (Object* p = panel.get()) p->set_active(visible);
  // Drops a drag gathered before the switch, which would otherwise turn the view at the next
  // take_look_pixels.
  look_pixels_ = {0, 0};
}

Vec2 TouchControls::move_axes() const {
  const TouchJoystick* stick = joystick.get();
  // The stick is checked by itself too, as it can be switched off alone while the rest stays
  // visible.
  return visible() && stick && stick->is_active_and_enabled() ? stick->axes() : Vec2(0, 0);
}

Vec2 TouchControls::take_look_pixels() {
  const Vec2 d = visible() ? look_pixels_ : Vec2(0, 0);
  // Cleared even while hidden, so a drag added then is lost and not saved up for the next show.
  look_pixels_ = {0, 0};
  return d;
}

float TouchControls::screen_height() const {
  const Canvas* c = get_component<Canvas>();
  return c ? c->root_canvas().screen_size.y : 1080.0f;
}

}  // namespace ih
