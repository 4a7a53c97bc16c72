/*
 * Builds the canvas, the banner strip and the ad card in code and hands their parts to one AdCard.
 * The AdCard is created first, because both builders store references in it and the buttons send
 * their messages to its object. Strip and card both start hidden, and AdCard switches them on when
 * the network has something to show. The texts set here are mostly starting values that AdCard
 * replaces.
 */
#include "game/ads/ad_card_builder.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_card.h"
#include "game/ui/cursor_release.h"
#include "game/ui/key_shortcut.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_style.h"

namespace ih {

namespace {

using namespace ui_style;

/// Above every screen of the game; below the keys' focus frame, so the frame shows on its buttons.
constexpr int k_ad_sort_order = 850;
constexpr Color k_promo_band{0.55f, 0.30f, 0.08f, 1.0f};
constexpr Color k_track{0.05f, 0.06f, 0.08f, 1.0f};

// words chooses between add_text and add_plain_text. The title and the banner line pass false,
// since AdCard hands them finished strings that are shown as written.
Text& label(Engine& engine, Transform& parent, const char* name, const char* text, Vec2 anchor, Vec2 position,
            Vec2 size, int font, Color color, bool words = true) {
  RectTransform& rt = ui_element(engine, name, parent, anchor, position, size);
  return words ? add_text(rt.game_object(), text, font, TextAnchor::MiddleCenter, color)
               : add_plain_text(rt.game_object(), text, font, TextAnchor::MiddleCenter, color);
}

// The click travels as a message by name to the owner's object, so the name must be one that
// AdCard::bind registers.
Object& card_button(Engine& engine, AdCard& owner, Transform& parent, const char* name, const char* text,
                    Vec2 position, const char* message, Color color) {
  Button& b = ui_button(engine, name, parent, {1, 0}, position, {260, 88}, text, {}, color);
  b.on_click.add_message_listener(owner.game_object(), message);
  return b.game_object();
}

void build_card(Engine& engine, Transform& canvas, AdCard& owner) {
  Object& card = ui_panel(engine, "AdScreen", canvas, k_modal_dim);
  // A modal screen: the cursor is free for its buttons and the screens under it keep still.
  card.add_component<CursorRelease>();
  owner.card = Ref<Object>(card);
  RectTransform& box = ui_element(engine, "Card", card.transform(), {0.5f, 0.5f}, {0, 0}, {1400, 800});
  add_backing(box.game_object(), k_card);
  Transform& root = box.transform();

  owner.header = Ref<Text>(label(engine, root, "Header", "ADVERTISEMENT", {0, 1}, {40, -30}, {520, 50}, 28, k_dim_text));
  owner.header->alignment = TextAnchor::MiddleLeft;
  owner.consent = Ref<Text>(label(engine, root, "Consent", "not personalised", {1, 1}, {-40, -30}, {520, 50}, 26,
                                  k_dim_text));
  owner.consent->alignment = TextAnchor::MiddleRight;

  RectTransform& band = ui_element(engine, "Promotion", root, {0.5f, 1}, {0, -100}, {1320, 380});
  add_backing(band.game_object(), k_promo_band, false);
  Text& title = label(engine, band.transform(), "Title", "", {0.5f, 0.5f}, {0, 60}, {1240, 150}, 96, k_text, false);
  title.font_style = FontStyle::Bold;
  owner.title = Ref<Text>(title);
  Text& body = label(engine, band.transform(), "Body", "The front line is waiting. New waves, new ground.",
                     {0.5f, 0.5f}, {0, -90}, {1200, 110}, 36, k_text);
  body.wrap = true;
  owner.body = Ref<Text>(body);

  // Track and fill have the same size, 1320 by 18, so the fill amount reads directly as the share
  // of the ad that has run: 0.5 covers 660 of the width.
  RectTransform& track = ui_element(engine, "Progress", root, {0.5f, 0}, {0, 250}, {1320, 18});
  add_backing(track.game_object(), k_track, false);
  RectTransform& fill = ui_element(engine, "Fill", track.transform(), {0, 0.5f}, {0, 0}, {1320, 18});
  Image& bar = fill.game_object().add_component<Image>();
  bar.color = k_accent;
  // The bar is only for show and must not catch the pointer.
  bar.raycast_target = false;
  bar.type = ImageType::Filled;
  bar.set_fill_method(FillMethod::Horizontal);
  bar.set_fill_amount(0.0f);
  owner.progress = Ref<Image>(bar);

  // The line is 820 wide at the left and the buttons 260 at the right, which leaves them room
  // apart on a card 1400 wide.
  owner.countdown = Ref<Text>(label(engine, root, "Countdown", "Skip in {0} s", {0, 0}, {40, 40}, {820, 88}, 34,
                                    k_text));
  owner.countdown->alignment = TextAnchor::MiddleLeft;

  // Skip and close share one corner and the Escape key, as they serve different stages of an ad:
  // skip while the ad allows it, close once it has ended. Return is tied to close alone. Both
  // start hidden, and AdCard::refresh switches them as the ad runs.
  Object& skip = card_button(engine, owner, root, "SkipButton", "SKIP", {-40, 40}, AdCard::k_skip_pressed, k_button);
  KeyShortcut::add(*skip.get_component<Button>(), KeyCode::Escape);
  skip.set_active(false);
  owner.skip_button = Ref<Object>(skip);
  Object& close = card_button(engine, owner, root, "CloseButton", "CLOSE", {-40, 40}, AdCard::k_close_pressed, k_accent);
  KeyShortcut::add(*close.get_component<Button>(), KeyCode::Return);
  KeyShortcut::add(*close.get_component<Button>(), KeyCode::Escape);
  close.set_active(false);
  owner.close_button = Ref<Object>(close);
  // AdCard::showing reads this active flag, so a card left active would count as an ad already up.
  card.set_active(false);
}

void build_banner(Engine& engine, Transform& canvas, AdCard& owner) {
  // A thin strip at the bottom edge that lets clicks through to the screen under it.
  RectTransform& strip = ui_element(engine, "Banner", canvas, {0.5f, 0}, {0, 0}, {970, 90});
  add_backing(strip.game_object(), k_promo_band, false);
  RectTransform& tag = ui_element(engine, "Tag", strip.transform(), {0, 0.5f}, {14, 0}, {70, 40});
  add_backing(tag.game_object(), k_gold, false);
  Text& ad = add_text(tag.game_object(), "AD", 24, TextAnchor::MiddleCenter, k_backdrop);
  ad.font_style = FontStyle::Bold;
  // Moved 40 to the right to clear the tag: the text starts at 485 + 40 - 410 = 115 from the
  // strip's left edge, and the tag ends by 84.
  Text& line = label(engine, strip.transform(), "Text", "", {0.5f, 0.5f}, {40, 0}, {820, 80}, 40, k_text, false);
  line.font_style = FontStyle::Bold;
  owner.banner_text = Ref<Text>(line);
  // AdCard picks a promotion only when it finds the strip inactive, so one left active would come
  // up for the first banner with an empty line.
  strip.game_object().set_active(false);
  owner.banner_strip = Ref<Object>(strip.game_object());
}

}  // namespace

// The AdCard sits on the canvas object and not on the card itself, so its update keeps running
// while the card is hidden and can open it. The canvas is kept across scene loads, and the
// returned reference belongs to that object.
AdCard& build_ad_card(Engine& engine) {
  Object& canvas_object = engine.create_object("AdCanvas");
  Canvas& canvas = canvas_object.add_component<Canvas>();
  canvas.set_match_width_or_height(0.5f);
  canvas.sort_order = k_ad_sort_order;
  RectTransform::of(canvas_object);
  engine.dont_destroy_on_load(canvas_object);
  AdCard& owner = canvas_object.add_component<AdCard>();
  build_banner(engine, canvas_object.transform(), owner);
  build_card(engine, canvas_object.transform(), owner);
  return owner;
}

}  // namespace ih
