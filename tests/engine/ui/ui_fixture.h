#pragma once
// Shared set-up for the UI tests: a fresh engine with a root canvas and helpers that place
// fixed-size elements by their bottom-left corner in canvas units.
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ih::test {

class UiFixture : public ::testing::Test {
 public:
  UiFixture() : engine(quiet()) {
    canvas_object = &engine.create_object("Canvas");
    canvas = &canvas_object->add_component<Canvas>();
    Object& es = engine.create_object("EventSystem");
    events = &es.add_component<EventSystem>();
    events->process_input = false;
  }

  static EngineOptions quiet() {
    return EngineOptions::quiet();
  }

  /// An object with a RectTransform anchored at the parent's bottom-left corner.
  Object& element(Object& parent, const std::string& name, Rect r) {
    Object& o = engine.create_object(name, &parent.transform());
    RectTransform& rt = RectTransform::of(o);
    rt.anchor_min = rt.anchor_max = {0, 0};
    rt.pivot = {0, 0};
    rt.anchored_position = r.position();
    rt.size_delta = r.size();
    return o;
  }

  Image& image(Object& parent, const std::string& name, Rect r) {
    return element(parent, name, r).add_component<Image>();
  }

  /// Another root canvas at a sort order.
  Object& root_canvas(const std::string& name, int sort_order) {
    Object& o = engine.create_object(name);
    o.add_component<Canvas>().sort_order = sort_order;
    return o;
  }

  /// Name of the object hit at a canvas point (screen equals canvas at the default size).
  std::string hit_at(Vec2 p) {
    Graphic* g = events->raycast(p);
    return g ? g->game_object().name() : "none";
  }

  Engine engine;
  Object* canvas_object = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
};

}  // namespace ih::test
