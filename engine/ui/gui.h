#pragma once
// Gui: the immediate-mode GUI. Components call Gui::label from on_gui; the labels of the
// current frame are kept so the backend draws them when it presents the frame (after
// on_gui) and tests can read them after a step. Rectangles are in screen pixels with the
// origin at the top left and y down; the backend reports the screen's size each frame.
#include <string>
#include <vector>

#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace ih {

class Engine;

struct GuiLabel {
  Rect rect;
  std::string text;
  Color color = Color::white();
  int font_size = 14;
  /// Filled behind the text over the whole rect when not clear.
  Color background = Color::clear();
  TextAnchor alignment = TextAnchor::UpperLeft;
};

class Gui {
 public:
  /// Adds a label to the current engine's frame.
  static void label(const Rect& rect, const std::string& text);
  static void label(Engine& engine, const Rect& rect, const std::string& text);
  /// Adds a label styled on its own, leaving the skin as it is.
  static void label(Engine& engine, GuiLabel label);
  /// Adds a label laid out automatically: one line under the previous laid-out label of this
  /// frame, the first at the top left of the screen, as wide as the screen.
  static void layout_label(Engine& engine, const std::string& text);

  /// Colour and font size of the labels that follow (kept across frames, like a skin).
  static void set_color(const Color& color);
  static void set_font_size(int size);

  /// Labels added during the engine's current frame, in call order.
  static const std::vector<GuiLabel>& labels(const Engine& engine);
  static const std::vector<GuiLabel>& labels();

  /// The screen's size in pixels, as the backend last reported it (1920x1080 without one).
  static Vec2 screen_size(const Engine& engine);
  static void set_screen_size(Engine& engine, Vec2 size);
};

}  // namespace ih
