#include "engine/prefs/unsaved_notice.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/gui.h"

namespace ih {

namespace {
// The font follows the screen's height: 16 pixels at 720 lines, 24 at 1080.
constexpr float k_screen_lines_per_font_pixel = 45.0f;
constexpr int k_min_font_pixels = 14;
// The panel in font sizes: room for the words at an average glyph width, and a margin.
constexpr float k_panel_width_in_fonts = 36.0f;
constexpr float k_panel_height_in_fonts = 1.4f;
}  // namespace

void show_unsaved_notice(Engine& engine) {
  const Vec2 screen = Gui::screen_size(engine);
  GuiLabel notice;
  const int scaled = static_cast<int>(std::lround(screen.y / k_screen_lines_per_font_pixel));
  notice.font_size = std::max(k_min_font_pixels, scaled);
  const float font = static_cast<float>(notice.font_size);
  const float width = std::min(screen.x, font * k_panel_width_in_fonts);
  notice.rect = Rect{(screen.x - width) * 0.5f, 0.0f, width, font * k_panel_height_in_fonts};
  const UnsavedNotice* words = engine.find_service<UnsavedNotice>();
  notice.text = words ? words->text : std::string(k_unsaved_notice_text);
  notice.color = Color::white();
  notice.background = Color{0.62f, 0.1f, 0.08f, 0.9f};
  notice.alignment = TextAnchor::MiddleCenter;
  Gui::label(engine, std::move(notice));
}

}  // namespace ih
