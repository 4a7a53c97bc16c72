/*
 * Collects the labels drawn in one frame, held in a per-engine service. Adding or reading labels
 * goes through frame_of, which empties the list on its first use in a new frame, so callers make
 * no begin or end call. Colour, font size and screen size share the service but skip that reset
 * and carry over.
 */
#include "engine/ui/gui.h"

#include <cmath>

#include "engine/engine.h"

namespace ih {

namespace {
// The labels of one engine's current frame, and the skin the next labels use.
struct GuiFrame : EngineService {
  explicit GuiFrame(Engine&) {}
  int frame = -1;
  std::vector<GuiLabel> labels;
  Color color = Color::white();
  int font_size = 14;
  Vec2 screen{1920, 1080};
  float layout_y = 0;  // where the next laid-out label goes
};

GuiFrame& frame_of(const Engine& engine) {
  GuiFrame& f = const_cast<Engine&>(engine).service<GuiFrame>();
  const int now = engine.time().frame_count();
  if (f.frame != now) {
    f.frame = now;
    f.labels.clear();
    f.layout_y = 0;
  }
  return f;
}
}  // namespace

void Gui::label(Engine& engine, const Rect& rect, const std::string& text) {
  GuiFrame& f = frame_of(engine);
  f.labels.push_back({rect, text, f.color, f.font_size});
}

void Gui::label(Engine& engine, GuiLabel label) {
  frame_of(engine).labels.push_back(std::move(label));
}

// At the default font size of 14 a line is ceil(21.0) = 21 pixels high, so the second label starts
// at y 21.
void Gui::layout_label(Engine& engine, const std::string& text) {
  GuiFrame& f = frame_of(engine);
  // A line of the skin's font with a little leading.
  const float height = std::ceil(static_cast<float>(f.font_size) * 1.5f);
  f.labels.push_back({Rect{0, f.layout_y, f.screen.x, height}, text, f.color, f.font_size});
  f.layout_y += height;
}

void Gui::label(const Rect& rect, const std::string& text) { label(Engine::current(), rect, text); }

void Gui::set_color(const Color& color) { Engine::current().service<GuiFrame>().color = color; }

void Gui::set_font_size(int size) {
  Engine::current().service<GuiFrame>().font_size = size > 0 ? size : 1;
}

// The reference is to the live list: later labels extend it and the first use in another frame
// empties it, so copy it to keep it longer.
const std::vector<GuiLabel>& Gui::labels(const Engine& engine) { return frame_of(engine).labels; }

const std::vector<GuiLabel>& Gui::labels() { return labels(Engine::current()); }

Vec2 Gui::screen_size(const Engine& engine) {
  return const_cast<Engine&>(engine).service<GuiFrame>().screen;
}

void Gui::set_screen_size(Engine& engine, Vec2 size) { engine.service<GuiFrame>().screen = size; }

}  // namespace ih
