/*
 * Creates UI objects under a parent and sets up their rectangle or their text, leaving further
 * components to the caller.
 */
#include "scenes/ui_builders.h"

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace ih {

RectTransform& ui_element(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor,
                          Vec2 position, Vec2 size) {
  Object& o = engine.create_object(name, &parent);
  RectTransform& rt = RectTransform::of(o);
  rt.set_anchor_point(anchor, size);
  // With pivot and anchor equal, position is a corner-to-corner offset: anchor (0, 1) with (40,
  // -30) puts the top-left corner 40 right and 30 down.
  rt.pivot = anchor;
  rt.anchored_position = position;
  return rt;
}

Text& add_text(Object& o, const std::string& text, int size, TextAnchor alignment, Color color) {
  Text& t = o.add_component<Text>();
  t.text = text;
  t.font_size = size;
  t.alignment = alignment;
  t.color = color;
  t.raycast_target = false;
  return t;
}

}  // namespace ih
