#pragma once
// Small helpers the scene and panel builders share to lay out UI elements: an element pinned
// to an anchor, labels, flat panels and buttons that call a function when clicked.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace ih {

class Button;
class Engine;
class Image;
class Object;
class RectTransform;
class Slider;
class Transform;

/// A root canvas object laid out for 1920x1080, scaling between width and height alike, with an
/// event system beside it so its controls take the pointer; returns the canvas's transform.
Transform& ui_screen_canvas(Engine& engine, const std::string& name);
/// A UI element under `parent`, pinned to one anchor point with the pivot at the same place.
RectTransform& ui_element(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor,
                          Vec2 position, Vec2 size);
/// A label that lets clicks through to what lies under it. A label of words is shown in the
/// player's language (its text is the key); numbers and signs stay as they are.
Text& add_text(Object& o, const std::string& text, int size, TextAnchor alignment, Color color);
/// A label shown exactly as written whatever the language: values the code fills in,
/// names of people, places and weapons, a language's own name.
Text& add_plain_text(Object& o, const std::string& text, int size, TextAnchor alignment, Color color);
/// Leaves a label built by add_text (a button's, say) as written.
void keep_as_written(Text& label);
/// Shows every label of words under `root` in the player's language, for UI built without
/// these builders (the shooter kit's controls).
void translate_labels_under(Object& root);
/// A rounded, tinted backing image on `o` (clicks stop on it when `blocks_clicks`).
Image& add_backing(Object& o, Color color, bool blocks_clicks = true);
/// An element stretched over the whole of `parent` with a backing of `color` (a full panel).
Object& ui_panel(Engine& engine, const std::string& name, Transform& parent, Color color);
/// A rounded button with a centred label that runs `on_click` when pressed; it lights up
/// under the mouse.
Button& ui_button(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor,
                  Vec2 position, Vec2 size, const std::string& label,
                  std::function<void()> on_click, Color color = {0.16f, 0.22f, 0.30f, 0.92f});

/// A horizontal 0..1 slider: a rounded track, a fill of `fill` up to the value and a round knob.
Slider& ui_slider(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor,
                  Vec2 position, Vec2 size, Color fill = {0.93f, 0.62f, 0.16f, 0.95f});

}  // namespace ih
