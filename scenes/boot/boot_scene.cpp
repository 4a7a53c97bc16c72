#include "scenes/boot/boot_scene.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/AdManager.h"
#include "game/ads/Ads_Count_Analytics.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/OrvaneAds.h"
#include "game/ads/ad_card_builder.h"
#include "game/ads/read_date.h"
#include "game/ads/read_date_starter.h"
#include "game/menus/AppCoreControl.h"
#include "game/menus/preloadingscene.h"
#include "game/state/GameManager1.h"
#include "game/ui/cursor_release.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_style.h"
#include "game/ui/menu_navigator.h"
#include "scenes/boot/boot_logo_animation.h"
#include "scenes/common/loading_panel.h"
#include "scenes/common/language_texts.h"
#include "scenes/common/scene_audio.h"

namespace ih {

namespace {

using namespace ui_style;

/// The game's id at the ad network.
constexpr const char* k_ad_game_id = "4417302";


Text& label(Engine& engine, Transform& parent, const char* name, const char* text, Vec2 anchor,
            Vec2 position, Vec2 size, int font, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
  RectTransform& rt = ui_element(engine, name, parent, anchor, position, size);
  return add_text(rt.game_object(), text, font, alignment, color);
}

// The screen shown while the main menu loads; its reveal ends by calling now_start.
Object& build_boot_screen(Engine& engine, Transform& canvas, Object& controller) {
  Object& screen = ui_panel(engine, "BootScreen", canvas, k_backdrop);
  Transform& root = screen.transform();

  RectTransform& logo = ui_element(engine, "Logo", root, {0.5f, 0.5f}, {0, 60}, {1200, 260});
  Text& title = label(engine, logo.transform(), "Title", "IRONHOLLOW", {0.5f, 0.5f}, {0, 40},
                      {1200, 150}, 132, k_text);
  title.font_style = FontStyle::Bold;
  keep_as_written(title);
  Text& front = label(engine, logo.transform(), "Front", "F R O N T", {0.5f, 0.5f}, {0, -70},
                      {1200, 80}, 54, k_accent);
  front.font_style = FontStyle::Bold;
  keep_as_written(front);
  RectTransform& rule = ui_element(engine, "Rule", logo.transform(), {0.5f, 0.5f}, {0, -120},
                                   {520, 6});
  Image& rule_image = add_backing(rule.game_object(), k_accent, false);
  Text& hint = label(engine, root, "Hint", "Preparing the front line ...", {0.5f, 0}, {0, 90},
                     {1200, 50}, 30, k_dim_text);

  BootLogoAnimation& reveal = screen.add_component<BootLogoAnimation>();
  reveal.logo = Ref<Object>(logo.game_object());
  reveal.fades = {Ref<Graphic>(title), Ref<Graphic>(front), Ref<Graphic>(rule_image),
                  Ref<Graphic>(hint)};
  reveal.target = Ref<Object>(controller);
  reveal.message = "now_start";

  screen.set_active(false);
  return screen;
}

Object& build_consent_dialog(Engine& engine, Transform& canvas, Object& controller) {
  Object& dialog = ui_panel(engine, "ConsentDialog", canvas, {0, 0, 0, 0.6f});
  RectTransform& card = ui_element(engine, "Card", dialog.transform(), {0.5f, 0.5f}, {0, 0},
                                   {1100, 560});
  add_backing(card.game_object(), k_card);
  Transform& root = card.transform();
  label(engine, root, "Title", "Your privacy", {0.5f, 1}, {0, -70}, {1000, 80}, 52, k_text)
      .font_style = FontStyle::Bold;
  Text& body = label(engine, root, "Body",
                     "We show advertisements to keep the game free. With your consent the ad "
                     "network may personalise them. You can play either way.",
                     {0.5f, 0.5f}, {0, 30}, {940, 200}, 32, k_dim_text);
  body.wrap = true;

  Button& agree = ui_button(engine, "Agree", root, {0.5f, 0}, {180, 90}, {320, 96}, "AGREE",
                            nullptr, k_good);
  agree.on_click.add_message_listener(controller, "yes_consent", true);
  Button& decline = ui_button(engine, "Decline", root, {0.5f, 0}, {-180, 90}, {320, 96},
                              "DECLINE", nullptr, k_button);
  decline.on_click.add_message_listener(controller, "yes_consent", false);

  // A modal question: the back key does not quit past it.
  dialog.add_component<CursorRelease>();
  // The controller shows it when no answer is stored yet.
  dialog.set_active(false);
  return dialog;
}

/// The persistent ads object with its placement manager, network adapter, display counter and
/// house-ads data, and the ad card that draws the network's ads; made once per run.
Object& ads_object(Engine& engine) {
  if (Object* existing = engine.find_with_tag("ads_obj")) return *existing;
  Object& ads = engine.create_object("AdsObject");
  ads.set_tag("ads_obj");
  engine.dont_destroy_on_load(ads);
  AdManager& manager = ads.add_component<AdManager>();
  // This game has no second ad network to leave the network banner placements to.
  manager.IsAdmobAvailable = false;
  ads.add_component<OrvaneAds>().GameId = k_ad_game_id;
  ads.add_component<Ads_Count_Analytics>();
  // The house ads' data: its downloads start with the run.
  ads.add_component<Get_Data_From_Server>();
  build_ad_card(engine);
  return ads;
}

/// The release-date gates (the country-aware one only records the release).
Object& date_checker(Engine& engine) {
  Object& gate = engine.create_object("DateChecker");
  gate.add_component<read_date>();
  gate.add_component<read_date_starter>();
  return gate;
}

}  // namespace

void build_boot_scene(Engine& engine) {
  add_language_texts(engine);
  Object& camera_object = engine.create_object("Main Camera");
  camera_object.set_tag(k_main_camera_tag);
  Camera& camera = camera_object.add_component<Camera>();
  camera.clear_flags = CameraClearFlags::SolidColor;
  camera.background_color = k_backdrop;
  // The consent buttons click; the menu brings its own music.
  add_scene_audio(engine, camera_object, SceneMusic::None);

  engine.create_object("EventSystem").add_component<EventSystem>();
  // The keyboard and the gamepad reach every button of the scene's panels.
  MenuNavigator::ensure(engine);
  Object& canvas_object = engine.create_object("Canvas");
  canvas_object.add_component<Canvas>().set_match_width_or_height(0.5f);
  RectTransform::of(canvas_object);
  Transform& canvas = canvas_object.transform();
  ui_panel(engine, "Backdrop", canvas, k_backdrop);

  // The run-wide audio switches take the saved ones as the run starts.
  engine.create_object("GameManager1").add_component<GameManager1>();

  Object& ads = ads_object(engine);
  Object& gate = date_checker(engine);
  Object& controller = engine.create_object("preloadingscene");
  preloadingscene& boot = controller.add_component<preloadingscene>();
  boot.ads_obj = Ref<Object>(ads);
  boot.date_checker = Ref<Object>(gate);
  // Frame rate, vsync and the back key, as every scene of the game applies them.
  controller.add_component<AppCoreControl>();

  boot.loading_panel = Ref<Object>(build_boot_screen(engine, canvas, controller));
  boot.dialog = Ref<Object>(build_consent_dialog(engine, canvas, controller));
  build_loading_panel(engine, canvas);
}

}  // namespace ih
