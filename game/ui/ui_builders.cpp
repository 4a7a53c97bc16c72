/*
 * Builds screens in code from small pieces: a canvas, placed elements, texts, backings, and the
 * buttons and sliders made out of them. ui_element() does the placing for the larger controls, and
 * the add_ functions put a graphic on an object that already exists. Text goes through add_text()
 * when it may need translating and add_plain_text() when it must not. Callers get references to
 * objects the engine created, so they set up further details on the result.
 */
#include "game/ui/ui_builders.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "game/ui/Langauge_Changer_UI_Text.h"
#include "game/controls/prompt_text.h"
#include "game/ui/hover_highlight.h"
#include "game/ui/menu_navigator.h"

namespace ih {

Transform& ui_screen_canvas(Engine& engine, const std::string& name) {
  engine.create_object("EventSystem").add_component<EventSystem>();
  // The keyboard and the gamepad reach the screen's buttons too.
  MenuNavigator::ensure(engine);
  Object& o = engine.create_object(name);
  o.add_component<Canvas>().set_match_width_or_height(0.5f);
  RectTransform::of(o);
  return o.transform();
}

// The anchor doubles as the pivot, so `position` is measured between matching points of parent and
// element. With anchor {1, 1} and position {-20, -20}, the element's top right corner sits 20 in
// and 20 down from the parent's.
RectTransform& ui_element(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor,
                          Vec2 position, Vec2 size) {
  Object& o = engine.create_object(name, &parent);
  RectTransform& rt = RectTransform::of(o);
  rt.set_anchor_point(anchor, size);
  rt.pivot = anchor;
  rt.anchored_position = position;
  return rt;
}

// The text is set before the translating component joins it, and text without words, as
// shows_words() judges it, gets none.
Text& add_text(Object& o, const std::string& text, int size, TextAnchor alignment, Color color) {
  Text& t = add_plain_text(o, text, size, alignment, color);
  if (shows_words(text)) o.add_component<Langauge_Changer_UI_Text>();
  return t;
}

void keep_as_written(Text& label) {
  if (auto* translated = label.game_object().get_component<Langauge_Changer_UI_Text>()) {
    // Disabled at once, so it never rewrites the label before it is gone.
    translated->set_enabled(false);
    label.game_object().engine().destroy(*translated);
  }
}

// Labels that already have the translating component are passed over, so repeated calls add no
// second one. A label freed by keep_as_written() has lost that mark and can gain the component
// again here, so call keep_as_written() afterwards.
void translate_labels_under(Object& root) {
  for (Text* label : root.get_components_in_children<Text>(true)) {
    Object& o = label->game_object();
    // A prompt writes its own words, whichever keys the player has.
    if (o.get_component<PromptText>()) continue;
    if (shows_words(label->text) && !o.get_component<Langauge_Changer_UI_Text>()) {
      o.add_component<Langauge_Changer_UI_Text>();
    }
  }
}

Text& add_plain_text(Object& o, const std::string& text, int size, TextAnchor alignment, Color color) {
  Text& t = o.add_component<Text>();
  t.text = text;
  t.font_size = size;
  t.alignment = alignment;
  t.color = color;
  // Labels take no hits, so a click on a button's words lands on the face behind them.
  t.raycast_target = false;
  return t;
}

Image& add_backing(Object& o, Color color, bool blocks_clicks) {
  // One shared shape: every backing draws the same rounded rectangle, sliced to its size.
  static const SpriteRef rounded = Sprite::make_shape(SpriteShape::RoundedRect, {60, 60}, "Backing");
  Image& image = o.add_component<Image>();
  image.sprite = rounded;
  image.type = ImageType::Sliced;
  image.color = color;
  image.raycast_target = blocks_clicks;
  return image;
}

Object& ui_panel(Engine& engine, const std::string& name, Transform& parent, Color color) {
  Object& o = engine.create_object(name, &parent);
  RectTransform::of(o).stretch_to_parent();
  Image& image = o.add_component<Image>();
  image.sprite = Sprite::make_shape(SpriteShape::Rect, {100, 100}, name);
  image.color = color;
  return o;
}

// An empty `on_click` adds no listener and an empty `label` makes no text child; the caller can
// still add either to the returned button.
Button& ui_button(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor,
                  Vec2 position, Vec2 size, const std::string& label,
                  std::function<void()> on_click, Color color) {
  RectTransform& rt = ui_element(engine, name, parent, anchor, position, size);
  Image& face = add_backing(rt.game_object(), color);
  Button& button = rt.game_object().add_component<Button>();
  button.target_graphic = Ref<Graphic>(face);
  rt.game_object().add_component<HoverHighlight>();
  if (on_click) button.on_click.add_listener(std::move(on_click));
  if (!label.empty()) {
    RectTransform& text = ui_element(engine, "Label", rt.transform(), {0.5f, 0.5f}, {0, 0}, size);
    // The font is 42% of the button's height, cut to a whole number and capped at 40: a height of
    // 60 gives 25, while 120 would give 50 and is held to 40.
    add_text(text.game_object(), label, static_cast<int>(std::min(size.y * 0.42f, 40.0f)),
             TextAnchor::MiddleCenter, Color::white());
  }
  return button;
}

// The fill is created before the handle, so the knob, as the later child, draws over it.
Slider& ui_slider(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor,
                  Vec2 position, Vec2 size, Color fill) {
  RectTransform& area = ui_element(engine, name, parent, anchor, position, size);
  add_backing(area.game_object(), {0.25f, 0.27f, 0.30f, 1});
  Object& fill_object = engine.create_object("Fill", &area.transform());
  RectTransform& fill_rect = RectTransform::of(fill_object);
  fill_rect.stretch_to_parent();
  // The fill takes no hits, so it never stands between the pointer and the track that carries the
  // slider.
  add_backing(fill_object, fill, false);
  // For a track 20 high the knob is 28 across. The handle's final height offset is then 28 - 20 =
  // 8, which added to the stretched 20 makes 28 again.
  const float knob_size = size.y * 1.4f;
  RectTransform& handle = ui_element(engine, "Handle", area.transform(), {0, 0.5f}, {0, 0}, {knob_size, knob_size});
  Image& knob = handle.game_object().add_component<Image>();
  knob.sprite = Sprite::make_shape(SpriteShape::Circle, {knob_size, knob_size}, "Knob");
  knob.color = {0.94f, 0.95f, 0.97f, 1.0f};
  Slider& slider = area.game_object().add_component<Slider>();
  slider.fill_rect = Ref<RectTransform>(fill_rect);
  slider.handle_rect = Ref<RectTransform>(handle);
  // State colours tint the knob alone; the track and fill keep theirs.
  slider.target_graphic = Ref<Graphic>(knob);
  // The white knob turns gold under the mouse and deeper gold while held.
  ColorBlock knob_colors = slider.colors();
  knob_colors.highlighted_color = {1.0f, 0.82f, 0.42f, 1.0f};
  knob_colors.pressed_color = {1.0f, 0.66f, 0.18f, 1.0f};
  slider.set_colors(knob_colors);
  // The slider stretches the handle over the track's height; the knob stays round.
  handle.size_delta = {knob_size, knob_size - size.y};
  return slider;
}

}  // namespace ih
