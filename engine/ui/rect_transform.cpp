/*
 * Lays out elements from the root canvas down and converts between canvas units and screen pixels.
 * frame_of gathers the parent chain, starts from a frame for the canvas and passes it through
 * frame_in at each RectTransform below. Frames are computed anew on each query, so field changes
 * show at once, at the cost of a walk up the parents. set_size and set_screen_pivot run the same
 * arithmetic backwards.
 */
#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace ih {

namespace {
constexpr Vec2 k_default_area{1920, 1080};

UiFrame root_frame(Vec2 size) {
  UiFrame f;
  f.size = size;
  f.pivot = {0.5f, 0.5f};
  f.pivot_position = size * 0.5f;
  return f;
}

Vec2 scale_of(const Transform& t) { return {t.local_scale().x, t.local_scale().y}; }

/// Frame of `object` laid out from the root canvas down; `*root_scale` receives the canvas
/// scale factor (1 with no canvas).
UiFrame frame_of(const Object& object, float* root_scale) {
  // Chain from the object up to (and including) the topmost canvas object.
  std::vector<const Object*> chain;
  const Object* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const Object& o = t->game_object();
    chain.push_back(&o);
    // The walk does not stop at the first canvas, so with nested canvases the topmost one wins.
    if (o.get_component<Canvas>()) root = &o;
  }
  UiFrame frame;
  size_t first = chain.size();
  if (root) {
    const Canvas& canvas = *root->get_component<Canvas>();
    frame = root_frame(canvas.canvas_size());
    if (root_scale) *root_scale = canvas.scale_factor();
    while (first > 0 && chain[first - 1] != root) --first;
    --first;  // the root canvas object itself: its rectangle is the canvas
  } else {
    frame = root_frame(k_default_area);
    if (root_scale) *root_scale = 1.0f;
  }
  // The chain runs from the object upwards, so it is read backwards to place parents first. For
  // label, panel, canvas, first is 2 here and the loop visits panel, then label.
  for (size_t i = first; i-- > 0;) {
    if (const auto* rt = chain[i]->get_component<RectTransform>()) frame = rt->frame_in(frame);
  }
  return frame;
}
}  // namespace

RectTransform& RectTransform::of(Object& object) {
  if (auto* rt = object.get_component<RectTransform>()) return *rt;
  return object.add_component<RectTransform>();
}

void RectTransform::stretch_to_parent() {
  anchor_min = {0, 0};
  anchor_max = {1, 1};
  anchored_position = {0, 0};
  size_delta = {0, 0};
}

void RectTransform::set_anchor_point(Vec2 anchor, Vec2 size) {
  anchor_min = anchor_max = anchor;
  size_delta = size;
}

UiFrame RectTransform::frame_in(const UiFrame& parent) const {
  // Work in the parent's unscaled units relative to its pivot, then map to canvas units.
  const Vec2 parent_min = -parent.pivot * parent.size;
  UiFrame f;
  // Anchors 0 and 1 in a parent 400 wide with size_delta -20 give a width of 380.
  f.size = (anchor_max - anchor_min) * parent.size + size_delta;
  f.pivot = pivot;
  const Vec2 anchor_reference = parent_min + parent.size * glm::mix(anchor_min, anchor_max, pivot);
  const Vec2 local_pivot = anchor_reference + anchored_position;
  // With a parent 400 wide and centred pivot, both anchors at 1 give a reference of 200. An
  // anchored_position of -10 makes that 190, and a parent pivot at 500 with scale 2 puts this
  // pivot at 880.
  f.pivot_position = parent.pivot_position + parent.scale * local_pivot;
  // The element's own scale goes only into the frame's scale, so it resizes the element and its
  // children without moving its pivot.
  f.scale = parent.scale * scale_of(transform());
  return f;
}

UiFrame RectTransform::frame_in_canvas() const { return frame_of(game_object(), nullptr); }

Rect RectTransform::screen_rect() const {
  float s = 1.0f;
  const UiFrame f = frame_of(game_object(), &s);
  return f.rect().scaled(s);
}

Rect RectTransform::rect() const {
  const Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::set_size(Vec2 new_size) {
  const Transform* parent = transform().parent();
  const Vec2 parent_size = parent ? frame_of(parent->game_object(), nullptr).size : k_default_area;
  // Inverse of the size step in frame_in: a width of 300 over an anchored span of 400 needs
  // size_delta -100.
  size_delta = new_size - (anchor_max - anchor_min) * parent_size;
}

Vec2 RectTransform::screen_pivot() const {
  float s = 1.0f;
  const UiFrame f = frame_of(game_object(), &s);
  return f.pivot_position * s;
}

void RectTransform::set_screen_pivot(Vec2 screen_point) {
  float s = 1.0f;
  const Transform* parent = transform().parent();
  UiFrame pf;
  if (parent) {
    pf = frame_of(parent->game_object(), &s);
  } else {
    pf = root_frame(k_default_area);
  }
  // A canvas scale of zero cannot be divided out, so the element stays where it is.
  if (s <= 0) return;
  const Vec2 target = screen_point / s;
  const Vec2 parent_min = -pf.pivot * pf.size;
  const Vec2 anchor_reference = parent_min + pf.size * glm::mix(anchor_min, anchor_max, pivot);
  // A parent axis scaled to 0 puts children on its pivot whatever their offset; dividing by 1
  // there keeps anchored_position finite.
  const Vec2 safe_scale{pf.scale.x != 0 ? pf.scale.x : 1.0f, pf.scale.y != 0 ? pf.scale.y : 1.0f};
  // Solves frame_in for anchored_position: target 880, parent pivot 500, scale 2 and reference 200
  // give 190 - 200 = -10.
  anchored_position = (target - pf.pivot_position) / safe_scale - anchor_reference;
}

Canvas* RectTransform::canvas() const { return game_object().get_component_in_parent<Canvas>(); }

}  // namespace ih
