/*
 * Flattens the object hierarchy under each enabled root canvas into one list of items to draw. A
 * recursive walk hands the parent's frame down, so each rectangle is derived from the one above
 * it, and gathers items into batches; sorting and joining the batches gives the final order.
 * raycast_all builds the list anew and reads it backwards, so nothing is kept between calls.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace ih {

namespace {
struct Batch {
  int sort_order;
  size_t sequence;  // discovery order breaks ties
  std::vector<UiDrawItem> items;
};

struct Walk {
  std::vector<Batch>* batches;
  Canvas* root;
  float scale;
};

// batch is an index, not a pointer, because a nested canvas may grow the vector and move its
// elements. batch and nearest are passed by value, so a change made here reaches this object's
// subtree but not its siblings.
void walk(const Walk& w, Object& object, const UiFrame& parent_frame, size_t batch,
          Canvas* nearest, bool is_root) {
  if (!object.active_in_hierarchy() || object.destroy_requested()) return;
  UiFrame frame = parent_frame;
  // The root's frame was already made from the canvas size, so its own RectTransform is not
  // applied.
  if (!is_root) {
    if (Canvas* nested = object.get_component<Canvas>()) {
      // A disabled canvas draws nothing of its hierarchy.
      if (!nested->enabled()) return;
      nearest = nested;
      if (nested->override_sorting) {
        w.batches->push_back({nested->sort_order, w.batches->size(), {}});
        batch = w.batches->size() - 1;
      }
    }
    if (const auto* rt = object.get_component<RectTransform>()) frame = rt->frame_in(parent_frame);
  }
  for (Graphic* g : object.get_components<Graphic>()) {
    if (!g->enabled()) continue;
    UiDrawItem item;
    item.graphic = g;
    item.canvas = nearest;
    item.root_canvas = w.root;
    item.sort_order = (*w.batches)[batch].sort_order;
    item.screen_rect = frame.rect().scaled(w.scale);
    item.scale_factor = w.scale;
    item.color = g->drawn_color();
    // Turns the x axis and measures its angle: an axis that ends up at (0, 1, 0) gives 90 degrees.
    const Vec3 across = object.transform().rotation() * Vec3(1, 0, 0);
    item.turn_degrees = glm::degrees(std::atan2(across.y, across.x));
    (*w.batches)[batch].items.push_back(item);
  }
  // Children by index and by copy: the list is read, never changed, while walking.
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) walk(w, child->game_object(), frame, batch, nearest, false);
}
}  // namespace

std::vector<UiDrawItem> UiDrawList::build(Engine& engine) {
  std::vector<Batch> batches;
  for (Canvas* canvas : engine.find_objects_of_type<Canvas>()) {
    if (!canvas->enabled() || !canvas->is_root()) continue;
    batches.push_back({canvas->sort_order, batches.size(), {}});
    UiFrame root;
    root.size = canvas->canvas_size();
    root.pivot = {0.5f, 0.5f};
    root.pivot_position = root.size * 0.5f;
    const Walk w{&batches, canvas, canvas->scale_factor()};
    walk(w, canvas->game_object(), root, batches.size() - 1, canvas, true);
  }
  // Whole batches are sorted, which keeps hierarchy order inside each. Sort orders 0, 5, 0 in
  // discovery order come out as first, third, second.
  std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
    return a.sort_order != b.sort_order ? a.sort_order < b.sort_order : a.sequence < b.sequence;
  });
  std::vector<UiDrawItem> out;
  for (auto& b : batches) out.insert(out.end(), b.items.begin(), b.items.end());
  return out;
}

std::vector<UiDrawItem> UiDrawList::raycast_all(Engine& engine, Vec2 screen_point) {
  const std::vector<UiDrawItem> list = build(engine);
  std::vector<UiDrawItem> hits;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!it->graphic->raycast_target) continue;
    // The nearest canvas decides, so a nested canvas can refuse hits while its root takes them.
    if (it->canvas && !it->canvas->raycaster_enabled) continue;
    if (it->graphic->raycast(screen_point, it->screen_rect)) hits.push_back(*it);
  }
  return hits;
}

}  // namespace ih
