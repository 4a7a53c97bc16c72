#include "scenes/common/loading_panel.h"

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/ads/BannerHandlerScript.h"
#include "game/menus/loading_text.h"
#include "game/ui/cursor_release.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_style.h"

namespace ih {

namespace {

using namespace ui_style;

constexpr Color k_cover{0.03f, 0.04f, 0.06f, 1.0f};
constexpr Color k_title{0.94f, 0.95f, 0.97f, 1.0f};
constexpr Color k_track{0.14f, 0.16f, 0.20f, 0.95f};
constexpr Vec2 k_bar_size{900, 26};

}  // namespace

Object& build_loading_panel(Engine& engine, Transform& canvas_root) {
  CreationBatch batch(engine);
  // Covers the whole screen and takes every click, and as a modal panel it silences every
  // key shortcut behind it, so nothing reacts mid-load (a second NEXT, say).
  Object& panel = ui_panel(engine, "LoadingPanel", canvas_root, k_cover);
  panel.add_component<CursorRelease>();
  // Keeps a house banner fresh while the load runs; the load stops it near its end.
  panel.add_component<BannerHandlerScript>();
  Transform& root = panel.transform();

  RectTransform& title = ui_element(engine, "Title", root, {0.5f, 0.5f}, {-140, 90}, {600, 90});
  add_text(title.game_object(), "LOADING", 64, TextAnchor::MiddleRight, k_title).font_style =
      FontStyle::Bold;
  // The dots start where the right-aligned title ends, so the word stays put as they grow.
  RectTransform& dots = ui_element(engine, "Dots", root, {0.5f, 0.5f}, {240, 90}, {160, 90});
  Text& dots_text = add_text(dots.game_object(), " .", 64, TextAnchor::MiddleLeft, k_title);
  dots_text.font_style = FontStyle::Bold;

  RectTransform& track = ui_element(engine, "BarTrack", root, {0.5f, 0.5f}, {0, 0}, k_bar_size);
  add_backing(track.game_object(), k_track, false);
  RectTransform& fill = ui_element(engine, "BarFill", track.transform(), {0, 0.5f}, {0, 0},
                                   k_bar_size);
  fill.stretch_to_parent();
  Image& bar = fill.game_object().add_component<Image>();
  bar.sprite = Sprite::make_shape(SpriteShape::Rect, k_bar_size, "LoadingBar");
  bar.type = ImageType::Filled;
  bar.set_fill_method(FillMethod::Horizontal);
  bar.set_fill_origin(static_cast<int>(OriginHorizontal::Left));
  bar.set_fill_amount(0.0f);
  bar.color = k_accent;
  bar.raycast_target = false;

  RectTransform& percent = ui_element(engine, "Percentage", root, {0.5f, 0.5f}, {0, -60},
                                      {400, 60});
  Text& percent_text = add_text(percent.game_object(), "0%", 40, TextAnchor::MiddleCenter, k_title);

  loading_text& loader = panel.add_component<loading_text>();
  loader.loading_string = Ref<Text>(dots_text);
  loader.percentage_loaded = Ref<Text>(percent_text);
  loader.loading_bar = Ref<Image>(bar);

  panel.set_active(false);
  return panel;
}

}  // namespace ih
