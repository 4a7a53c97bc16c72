/*
 * Assembles the objects of the house ads in code and wires them to the components that run them.
 * Pictures, names and links come from the game catalogs' house_ad_content and are handed to each
 * component together with references to the images and texts it fills. Clicks travel the other
 * way: a button sends a message by name to the object that carries the component, so the string
 * must match a name that component answers to. The interstitial and the banner share one canvas,
 * while the icon ad goes under a parent the caller supplies.
 */
#include "scenes/common/house_ads.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/custom_banner_timer.h"
#include "game/ads/native_icon_ad.h"
#include "game/ads/timer_counter.h"
#include "game/data/game_catalogs.h"
#include "game/ui/cursor_release.h"
#include "game/ui/key_shortcut.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_style.h"

namespace ih {

namespace {

using namespace ui_style;

/// Above every scene canvas (the loading screen's included, which covers a scene change).
constexpr int k_house_ads_sort_order = 40;

// The image gives up its raycast target so that a click on it reaches the button of the banner or
// icon card it lies on.
RawImage& picture(Engine& engine, const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform& rt = ui_element(engine, name, parent, anchor, position, size);
  RawImage& image = rt.game_object().add_component<RawImage>();
  image.raycast_target = false;
  return image;
}

/// Leaves a button's label as written (a sign, not a word).
void sign_label(Button& button) {
  if (Text* label = button.game_object().get_component_in_children<Text>()) keep_as_written(*label);
}

/// A button that sends `operation` to `target`.
Button& operation_button(Engine& engine, const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                         const char* label, Object& target, const char* operation, Color color) {
  Button& button = ui_button(engine, name, parent, anchor, position, size, label, nullptr, color);
  button.on_click.add_message_listener(target, operation);
  return button;
}

// The component sits on the holder and the visible part on a child, so the buttons must send to
// `holder`, not to the picture they are placed on.
Custom_Interstitial& build_interstitial(Engine& engine, Transform& canvas, const HouseAdContent& content) {
  Object& holder = engine.create_object("HouseInterstitial", &canvas);
  RectTransform::of(holder).stretch_to_parent();
  Custom_Interstitial& inst = holder.add_component<Custom_Interstitial>();
  inst.inst_images = content.inst_images;
  inst.links = content.inst_links;

  // The picture is the interstitial's root: it covers the screen and takes every click.
  Object& root = engine.create_object("Picture", &holder.transform());
  RectTransform::of(root).stretch_to_parent();
  RawImage& bg = root.add_component<RawImage>();
  bg.color = Color{1, 1, 1, 1};
  // Makes the picture modal, as on the loading panel, so key shortcuts behind it stay silent while
  // it shows.
  root.add_component<CursorRelease>();
  inst.inst_bg = Ref<RawImage>(bg);
  Transform& r = root.transform();

  // Made on the first call and kept for the run; the close button, the countdown and its face
  // share this one shape at 96, 108 and 84 units.
  static const SpriteRef ring = Sprite::make_shape(SpriteShape::Circle, {108, 108}, "HouseAdTimer");
  // Round, under the round countdown that covers it until the time is up.
  Button& close = operation_button(engine, "Close", r, {1, 1}, {-30, -30}, {96, 96}, "X", holder, "UI_Close_btn", k_danger);
  close.game_object().get_component<Image>()->sprite = ring;
  sign_label(close);
  // The reference is kept because the countdown that must hold this key back is built further
  // down.
  KeyShortcut& close_key = KeyShortcut::add(close, KeyCode::Escape);
  Button& open = operation_button(engine, "OpenStore", r, {1, 0}, {-40, 40}, {360, 100}, "GET IT", holder, "open_game", k_good);
  KeyShortcut::add(open, KeyCode::Return);
  operation_button(engine, "Privacy", r, {0, 0}, {30, 30}, {220, 64}, "PRIVACY", holder, "open_privacy", k_quiet_button);

  // Must come after Close to lie on top of it. Measured from the corner both are pinned to, they
  // share a centre 78 units in: 24 + 54 here and 30 + 48 for the button.
  RectTransform& timer_rt = ui_element(engine, "Timer", r, {1, 1}, {-24, -24}, {108, 108});
  Object& timer = timer_rt.game_object();
  Image& fill = timer.add_component<Image>();
  fill.sprite = ring;
  fill.type = ImageType::Filled;
  fill.set_fill_method(FillMethod::Radial360);
  fill.color = k_accent;
  // The face is 84 wide inside a disc of 108, which leaves a rim of (108 - 84) / 2 = 12 units
  // where the radial fill shows as a ring. It takes no clicks itself; the disc beneath keeps its
  // own raycast setting.
  RectTransform& face = ui_element(engine, "Face", timer_rt.transform(), {0.5f, 0.5f}, {0, 0}, {84, 84});
  Image& face_image = face.game_object().add_component<Image>();
  face_image.sprite = ring;
  face_image.color = k_card;
  face_image.raycast_target = false;
  RectTransform& count = ui_element(engine, "Seconds", face.transform(), {0.5f, 0.5f}, {0, 0}, {84, 84});
  Text& seconds = add_plain_text(count.game_object(), "5", 44, TextAnchor::MiddleCenter, k_text);
  seconds.font_style = FontStyle::Bold;
  timer_counter& counter = timer.add_component<timer_counter>();
  counter.counter_text = Ref<Text>(seconds);
  // Starts hidden, so Close is uncovered until the countdown is switched on.
  timer.set_active(false);
  inst.TimerImageObj = Ref<Object>(timer);
  // Escape waits for the countdown too, as a click must.
  close_key.covered_by = Ref<Object>(timer);
  return inst;
}

// The component and the strip are separate objects because hiding the strip must not switch off
// the component that decides when to show it again. The strip's button therefore sends open_link
// up to the holder.
custom_banner_timer& build_banner(Engine& engine, Transform& canvas, const HouseAdContent& content, Vec2 anchor,
                                  Vec2 position) {
  // The holder stays on (its rotation runs); the banner under it shows and hides.
  RectTransform& holder_rt = ui_element(engine, "HouseBanner", canvas, anchor, position, {760, 112});
  Object& holder = holder_rt.game_object();
  custom_banner_timer& banner = holder.add_component<custom_banner_timer>();
  banner.game_images = content.game_images;
  banner.game_names = content.game_names;
  banner.games_links = content.games_links;

  RectTransform& strip = ui_element(engine, "Banner", holder_rt.transform(), {0.5f, 0.5f}, {0, 0}, {760, 112});
  Object& strip_object = strip.game_object();
  add_backing(strip_object, {0.08f, 0.10f, 0.14f, 0.96f});
  Button& click = strip_object.add_component<Button>();
  click.on_click.add_message_listener(holder, "open_link");
  RawImage& icon = picture(engine, "Icon", strip.transform(), {0, 0.5f}, {10, 0}, {92, 92});
  // The text column fits between its neighbours: the icon ends at 10 + 92 = 102 and the text runs
  // from 120 to 560, just short of the GET IT plate, which starts at 760 - 16 - 180 = 564.
  // Widening one of them means moving the others.
  RectTransform& name_rt = ui_element(engine, "Name", strip.transform(), {0, 0.5f}, {120, 12}, {440, 50});
  Text& name = add_plain_text(name_rt.game_object(), "", 34, TextAnchor::MiddleLeft, k_text);
  name.font_style = FontStyle::Bold;
  RectTransform& tag_rt = ui_element(engine, "Tag", strip.transform(), {0, 0.5f}, {120, -28}, {440, 36});
  add_text(tag_rt.game_object(), "MORE GAMES", 24, TextAnchor::MiddleLeft, k_gold);
  // A drawn plate with no Button of its own; the strip's button is the one that answers.
  RectTransform& get_rt = ui_element(engine, "Get", strip.transform(), {1, 0.5f}, {-16, 0}, {180, 72});
  add_backing(get_rt.game_object(), k_good, false);
  add_text(get_rt.game_object(), "GET IT", 30, TextAnchor::MiddleCenter, k_text).font_style = FontStyle::Bold;
  banner.banner_obj = Ref<Object>(strip_object);
  banner.icon = Ref<RawImage>(icon);
  banner.game_name = Ref<Text>(name);
  // Switched off last, once the component has its references; the holder above stays active.
  strip_object.set_active(false);
  return banner;
}

}  // namespace

// The result holds references to components that belong to the scene's objects, so it must not be
// used after those objects are destroyed.
HouseAds build_house_ads(Engine& engine, Vec2 banner_anchor, Vec2 banner_position) {
  const HouseAdContent& content = GameCatalogs::of(engine).house_ad_content;
  Object& canvas_object = engine.create_object("HouseAdsCanvas");
  Canvas& canvas = canvas_object.add_component<Canvas>();
  canvas.set_match_width_or_height(0.5f);
  canvas.sort_order = k_house_ads_sort_order;
  RectTransform::of(canvas_object);
  custom_banner_timer& banner = build_banner(engine, canvas_object.transform(), content, banner_anchor, banner_position);
  // Built last, so the interstitial draws over the banner.
  Custom_Interstitial& inst = build_interstitial(engine, canvas_object.transform(), content);
  return {inst, banner};
}

// Makes no canvas of its own, so `parent` has to be under one already. Component, backing and
// button share a single object here, unlike the banner: switching that object off stops the
// component as well.
native_icon_ad& build_house_icon_ad(Engine& engine, Transform& parent, Vec2 anchor, Vec2 position) {
  const HouseAdContent& content = GameCatalogs::of(engine).house_ad_content;
  RectTransform& rt = ui_element(engine, "HouseIconAd", parent, anchor, position, {200, 250});
  Object& o = rt.game_object();
  add_backing(o, {0.08f, 0.10f, 0.14f, 0.9f});
  native_icon_ad& ad = o.add_component<native_icon_ad>();
  ad.game_images = content.game_images;
  ad.game_names = content.game_names;
  ad.games_links = content.games_links;
  Button& click = o.add_component<Button>();
  click.on_click.add_message_listener(o, "open_link");
  // The picture takes the top 12 + 176 = 188 of the 250 units; the name fills the 50 above a
  // margin of 10, starting 190 down, so the two clear each other by 2.
  RawImage& icon = picture(engine, "Icon", rt.transform(), {0.5f, 1}, {0, -12}, {176, 176});
  RectTransform& name_rt = ui_element(engine, "Name", rt.transform(), {0.5f, 0}, {0, 10}, {190, 50});
  Text& name = add_plain_text(name_rt.game_object(), "", 24, TextAnchor::MiddleCenter, k_text);
  name.font_style = FontStyle::Bold;
  // Lies over the card's top right corner and sends its own message, open_sponsored_link, where
  // the rest of the card sends open_link. Both go to the same object.
  Button& info = ui_button(engine, "Sponsored", rt.transform(), {1, 1}, {-4, -4}, {40, 40}, "i", nullptr, k_quiet_button);
  info.on_click.add_message_listener(o, "open_sponsored_link");
  sign_label(info);
  ad.icon = Ref<RawImage>(icon);
  ad.game_name = Ref<Text>(name);
  return ad;
}

}  // namespace ih
