/*
 * Builds the settings panel once, from the card and its tabs to the pages and the bottom buttons,
 * and returns it hidden. The page builders share a Build, through which they reach the engine,
 * register sliders and switch buttons with SettingsScreen and hand the notice line to the key
 * buttons. Rows come from a few helpers that place a control and add the component tying it to its
 * setting. Tabs and pages must be added in the order of SettingsTab, and the notice must exist
 * before the pages are built.
 */
#include "game/settings/settings_screen_builder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/controls/player_action.h"
#include "game/controls/prompt_text.h"
#include "game/data/game_catalogs.h"
#include "game/settings/key_binding_button.h"
#include "game/settings/setting_choice.h"
#include "game/settings/setting_slider.h"
#include "game/settings/settings_labels.h"
#include "game/settings/settings_screen.h"
#include "game/settings/settings_widgets.h"
#include "game/state/player_settings.h"
#include "game/ui/key_shortcut.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_style.h"

namespace ih {

namespace lb = settings_labels;
namespace st = ui_style;

namespace {

// The card and its parts, in the canvas units of a 1920x1080 screen, from the card's centre
// (x) and its top edge (y).
constexpr Vec2 k_card{1680, 1000};
// Negative y goes down from the top edge. Tabs 250 wide at a step of 262 leave 12 units between
// neighbours, and six of them span 5 * 262 + 250 = 1560 of the card's 1680.
constexpr float k_tabs_y = -110;
constexpr Vec2 k_tab{250, 70};
constexpr float k_tab_step = 262;
// The display page uses up to eight rows, 0 to 7, and the last centre is -250 - 84 * 7 = -838. A
// larger step pushes that row towards the buttons at the card's foot.
constexpr float k_rows_top = -250;
constexpr float k_row_step = 84;
// The caption's x is its left edge, the other two are centres. Captions span -760 to -220,
// controls -180 to 520 and readouts, 180 wide, 550 to 730, so widening one means moving its
// neighbour.
constexpr float k_caption_x = -760;
constexpr float k_caption_width = 540;
constexpr float k_control_x = 170;
constexpr float k_control_width = 700;
constexpr float k_readout_x = 640;
constexpr Vec2 k_arrow{90, 68};
constexpr Vec2 k_toggle{320, 68};
constexpr float k_slider_height = 34;

// A string_view does not turn into a std::string by itself, and the widgets here take strings.
std::string text_of(std::string_view s) { return std::string(s); }

/// What the page builders share.
struct Build {
  // These refer to the caller's objects, so a Build must not outlive the build_settings_screen
  // call. The notice starts empty and is filled before the pages run.
  Engine& engine;
  SettingsScreen& screen;
  const SettingsScreenSetup& setup;
  Ref<Text> notice;
};

/// A label of the screen, in the player's language.
Text& label(Build& b, const std::string& name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& text, int font_size, Color color, TextAnchor align = TextAnchor::MiddleCenter) {
  RectTransform& rt = ui_element(b.engine, name, parent, anchor, position, size);
  return add_text(rt.game_object(), text, font_size, align, color);
}

/// Elements hang from their top edge: the row's centre is half their height lower.
Vec2 at(float x, float y, float height) { return {x, y + height * 0.5f}; }

/// A row's caption, left of its control; its centre is `y` below the page's top.
void caption(Build& b, Transform& page, const std::string& name, float y, std::string_view text) {
  // For row 0, at() turns the centre -250 and the height 60 into a top edge of -220, so the
  // caption shares its middle with a control of another height.
  label(b, name + "Caption", page, {0.5f, 1}, at(k_caption_x + k_caption_width * 0.5f, y, 60), {k_caption_width, 60},
        text_of(text), 30, st::k_dim_text, TextAnchor::MiddleLeft)
      .wrap = false;
}

/// The value of a slider shown at the row's right end.
void readout(Build& b, Transform& page, Slider& slider, const std::string& name, float y, ReadoutFormat format,
             float scale) {
  // The text starts empty because the SliderReadout added below fills it from the slider.
  Text& text = label(b, name + "Value", page, {0.5f, 1}, at(k_readout_x, y, 60), {180, 60}, "", 30, st::k_text,
                     TextAnchor::MiddleRight);
  SliderReadout& r = slider.game_object().add_component<SliderReadout>();
  r.slider = Ref<Slider>(slider);
  r.label = Ref<Text>(text);
  r.format = format;
  r.scale = scale;
}

/// A slider row for one of PlayerSettings' numbers.
template <class Key>
void slider_row(Build& b, Transform& page, const std::string& name, float y, std::string_view text, const Key& key,
                ReadoutFormat format, float scale = 1.0f, float shown_scale = 1.0f) {
  caption(b, page, name, y, text);
  Slider& slider = ui_slider(b.engine, name + "Slider", page, {0.5f, 1}, at(k_control_x, y, k_slider_height),
                             {k_control_width, k_slider_height});
  // The key and the scale must be set before attach, which takes the slider's range from the
  // setting.
  SettingSlider& s = slider.game_object().add_component<SettingSlider>();
  // The branch is chosen at compile time, since a key's address fits just one of the two pointers;
  // the other stays null.
  if constexpr (std::is_same_v<Key, keys::IntKey>) s.int_key = &key;
  else s.float_key = &key;
  s.scale = scale;
  s.attach(slider);
  // The slider's value times scale is the setting, and times shown_scale is what the player reads,
  // so the readout needs the product of both.
  readout(b, page, slider, name, y, format, scale * shown_scale);
}

/// A choice row: "<", the chosen name, ">".
SettingChoice& choice_row(Build& b, Transform& page, const std::string& name, float y, std::string_view text,
                          const keys::IntKey& key, std::vector<int> values, std::vector<TranslatedText> names) {
  caption(b, page, name, y, text);
  RectTransform& row = ui_element(b.engine, name, page, {0.5f, 1}, at(k_control_x, y, k_arrow.y), {k_control_width, k_arrow.y});
  SettingChoice& choice = row.game_object().add_component<SettingChoice>();
  // The component keeps the key's address, so pass one of the lasting key objects, not a
  // temporary.
  choice.key = &key;
  // Values and names run in parallel: the name at an index is the text for the value at that
  // index, so both lists need the same length and order.
  choice.values = std::move(values);
  choice.names = std::move(names);
  Object& o = row.game_object();
  // The arrows sit at the row's left and right ends and send their messages to the row's object,
  // which carries the SettingChoice.
  Button& prev = ui_button(b.engine, "Previous", row.transform(), {0, 0.5f}, {0, 0}, k_arrow, "<", {}, st::k_button);
  prev.on_click.add_message_listener(o, "previous");
  Button& next = ui_button(b.engine, "Next", row.transform(), {1, 0.5f}, {0, 0}, k_arrow, ">", {}, st::k_button);
  next.on_click.add_message_listener(o, "next");
  // 700 - 2 * 90 - 24 = 496 units wide, which leaves 12 between the field and each arrow.
  RectTransform& shown = ui_element(b.engine, "Shown", row.transform(), {0.5f, 0.5f}, {0, 0},
                                    {k_control_width - 2 * k_arrow.x - 24, k_arrow.y});
  add_backing(shown.game_object(), st::k_shade, false);
  // Long names take a smaller size, so every name fits between the arrows (a translation
  // longer still is drawn smaller by the renderer).
  size_t longest = 0;
  // Reads choice.names because the parameter was moved from above. Lengths are bytes of the
  // English text: "YELLOW / BLUE (COLOUR-BLIND)" has 28, over the limit of 24, so its whole row
  // uses size 24, while the window modes keep 28. One size per row keeps the text from jumping as
  // the choice changes.
  for (const TranslatedText& n : choice.names) longest = std::max(longest, n.english().size());
  Text& value = add_text(shown.game_object(), "", longest > 24 ? 24 : 28, TextAnchor::MiddleCenter, st::k_text);
  value.wrap = false;
  choice.label = Ref<Text>(value);
  return choice;
}

/// An on/off row: one button that flips the setting and names its state.
void toggle_row(Build& b, Transform& page, const std::string& name, float y, std::string_view text,
                const keys::IntKey& key) {
  caption(b, page, name, y, text);
  // Moves the narrower button left to line up with the sliders: 170 - (700 - 320) / 2 = -20 is its
  // centre, and -20 - 160 = -180 its left edge.
  Button& button = ui_button(b.engine, name, page, {0.5f, 1}, at(k_control_x - (k_control_width - k_toggle.x) * 0.5f, y, k_toggle.y),
                             k_toggle, "", {}, st::k_button);
  SettingChoice& choice = button.game_object().add_component<SettingChoice>();
  choice.key = &key;
  // With two values, "next" works as a flip. OFF must come first in the names to match 0.
  choice.values = {0, 1};
  choice.names = {{text_of(lb::k_off), {}}, {text_of(lb::k_on), {}}};
  choice.faces = {Ref<Image>(button.game_object().get_component<Image>())};
  // Lit when on: the face colours follow the second value.
  choice.lit = st::k_button;
  // The single face stands for the first value, OFF, so the two colours are swapped: the face
  // counts as lit, in the plain button colour, at 0 and as unlit, in k_good, at 1.
  choice.unlit = st::k_good;
  // The button is built with an empty text of its own; this child text is the one the
  // SettingChoice fills with the state's name.
  RectTransform& text_rt = ui_element(b.engine, "Label", button.transform(), {0.5f, 0.5f}, {0, 0}, k_toggle);
  choice.label = Ref<Text>(add_text(text_rt.game_object(), "", 30, TextAnchor::MiddleCenter, st::k_text));
  button.on_click.add_message_listener(button.game_object(), "next");
}

// Takes an array of any length and keeps its order, so the result pairs with counting() of the
// same length.
std::vector<TranslatedText> names_of(const auto& labels) {
  std::vector<TranslatedText> out;
  for (std::string_view s : labels) out.push_back({std::string(s), {}});
  return out;
}

// The values for a setting that stores an index: counting(3) is 0, 1, 2, and zero gives an empty
// list.
std::vector<int> counting(int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(i);
  return out;
}

// The centre of a row, counted from 0: row 2 is at -250 - 84 * 2 = -418.
float row_y(int row) { return k_rows_top - k_row_step * static_cast<float>(row); }

// ---- Pages -------------------------------------------------------------------------------

void view_page(Build& b, Transform& page) {
  slider_row(b, page, "FieldOfView", row_y(0), lb::k_field_of_view, keys::field_of_view, ReadoutFormat::Degrees);
  // Look sensitivity is stored outside PlayerSettings and has its own slider, so slider_row does
  // not fit and the caption and readout are added by hand.
  caption(b, page, "LookSensitivity", row_y(1), lb::k_look_sensitivity);
  Slider& look = build_sensitivity_slider(b.engine, page, {0.5f, 1}, at(k_control_x, row_y(1), k_slider_height),
                                          {k_control_width, k_slider_height});
  // The slider shows half the sensitivity; the player reads the sensitivity itself.
  readout(b, page, look, "LookSensitivity", row_y(1), ReadoutFormat::Plain, 2.0f);
  // Registered so that reset_tab can tell it to reload; the slider_row sliders follow their
  // setting by themselves.
  b.screen.stored_sliders.emplace_back(look.game_object());
  slider_row(b, page, "ZoomSensitivity", row_y(2), lb::k_zoom_sensitivity, keys::zoom_sensitivity, ReadoutFormat::Times);
  toggle_row(b, page, "InvertLook", row_y(3), lb::k_invert_look, keys::invert_look);
  toggle_row(b, page, "HeadBob", row_y(4), lb::k_head_bob, keys::head_bob);
  // The count must match the number of names in k_crosshair_styles.
  choice_row(b, page, "CrosshairStyle", row_y(5), lb::k_crosshair_style, keys::crosshair_style, counting(3),
             names_of(lb::k_crosshair_styles));
  choice_row(b, page, "CrosshairColour", row_y(6), lb::k_crosshair_colour, keys::crosshair_colour,
             counting(PlayerSettings::k_crosshair_colours), names_of(lb::k_crosshair_colours));
}

void controls_page(Build& b, Transform& page) {
  PromptText::add(label(b, "Hint", page, {0.5f, 1}, {0, -196}, {1500, 44}, "", 24, st::k_dim_text),
                  text_of(lb::k_controls_hint));
  // The columns start at x -800 and 20. Within a column the caption takes 340 units and the keys
  // begin at 360.
  constexpr float k_top = -262, k_step = 50, k_column = 820, k_key_width = 190;
  constexpr Vec2 k_key{k_key_width, 46};
  // Rounds up so that an odd count puts the extra action in the first column: 23 actions give 12
  // and 11.
  const int per_column = (k_action_count + 1) / 2;
  for (const ActionInfo& info : player_actions()) {
    // The place comes from the action's number, not from the loop's order. With 12 per column,
    // action 13 falls in column 1, row 1: left is 20 and y is -262 - 50 = -312.
    const int i = static_cast<int>(info.action);
    const float left = -800.0f + k_column * static_cast<float>(i / per_column);
    // Here y is an element's top edge, not a row's centre, so at() is not used; keys 46 high at a
    // step of 50 leave 4 units between rows.
    const float y = k_top - k_step * static_cast<float>(i % per_column);
    const std::string name(info.id);
    Text& caption_text = label(b, name + "Caption", page, {0.5f, 1}, {left + 170, y}, {340, 46}, "", 24,
                               st::k_dim_text, TextAnchor::MiddleLeft);
    caption_text.wrap = false;
    // The name goes in as a text with its arguments, because the weapons share one label: Weapon1
    // becomes "WEAPON {0}" with "1".
    show_translated(caption_text, lb::action_name(info.action));
    for (int slot = 0; slot < k_binding_slots; ++slot) {
      // The first slot's centre is 360 + 95 = 455 from the column's left edge, and each further
      // slot is 206 to the right.
      const float x = left + 360 + k_key_width * 0.5f + (k_key_width + 16) * static_cast<float>(slot);
      Button& key = ui_button(b.engine, name + std::to_string(slot + 1), page, {0.5f, 1}, {x, y}, k_key, "", {},
                              st::k_quiet_button);
      RectTransform& text_rt = ui_element(b.engine, "Label", key.transform(), {0.5f, 0.5f}, {0, 0}, k_key);
      Text& text = add_text(text_rt.game_object(), "", 24, TextAnchor::MiddleCenter, st::k_text);
      text.wrap = false;
      KeyBindingButton& binding = key.game_object().add_component<KeyBindingButton>();
      binding.action = info.action;
      binding.slot = slot;
      binding.label = Ref<Text>(text);
      // The reference is copied now, so one that is filled later would not reach this button.
      binding.notice = b.notice;
      // The message goes to the key's own object, where the KeyBindingButton sits.
      key.on_click.add_message_listener(key.game_object(), "start_capture");
    }
  }
}

void gamepad_page(Build& b, Transform& page) {
  slider_row(b, page, "PadLookSpeed", row_y(0), lb::k_pad_look_speed, keys::pad_look_speed, ReadoutFormat::Times);
  slider_row(b, page, "PadDeadZone", row_y(1), lb::k_pad_dead_zone, keys::pad_dead_zone, ReadoutFormat::Percent);
  toggle_row(b, page, "PadVibration", row_y(2), lb::k_pad_vibration, keys::pad_vibration);
  // Room for four lines in the tallest scripts (Arabic, Thai, Devanagari lines stand higher).
  RectTransform& layout = ui_element(b.engine, "Layout", page, {0.5f, 1}, {0, row_y(3) - 10}, {1500, 330});
  add_backing(layout.game_object(), st::k_shade, false);
  RectTransform& text = ui_element(b.engine, "Text", layout.transform(), {0.5f, 0.5f}, {0, 0}, {1440, 300});
  Text& layout_text = add_text(text.game_object(), "", 28, TextAnchor::MiddleCenter, st::k_text);
  layout_text.line_spacing = 1.25f;
  // The text goes in the gamepad's place and the other stays empty; always_gamepad makes it show
  // for a player on keyboard and mouse too.
  PromptText::add(layout_text, "", text_of(lb::k_pad_layout)).always_gamepad = true;
}

void difficulty_page(Build& b, Transform& page) {
  const GameCatalogs* data = b.engine.find_service<GameCatalogs>();
  const DifficultyCatalog no_levels;
  // Without loaded catalogs the page is still built, from an empty catalog. The reference may
  // point at no_levels, so that object has to live as long as the loop below.
  const DifficultyCatalog& catalog = data && data->loaded() ? data->difficulty : no_levels;
  RectTransform& row = ui_element(b.engine, "Difficulty", page, {0.5f, 1}, {0, -230}, {1240, 130});
  SettingChoice& choice = row.game_object().add_component<SettingChoice>();
  choice.key = &keys::difficulty;
  Object& o = row.game_object();
  // The chosen level's numbers, under its summary: a second view of the same setting.
  Text& scaling_text = label(b, "Scaling", page, {0.5f, 1}, {0, -478}, {1400, 50}, "", 28, st::k_text);
  // No button sends to this component; it follows the choice because it has the same key.
  SettingChoice& scaling = scaling_text.game_object().add_component<SettingChoice>();
  scaling.key = &keys::difficulty;
  scaling.label = Ref<Text>(scaling_text);
  // The buttons are centred at -420, 0 and 420; at 380 wide they leave 40 between them and end at
  // 610, inside the row's half width of 620.
  for (int i = 0; i < 3; ++i) {
    const DifficultyLevel& level = catalog.level(i);
    Button& option = ui_button(b.engine, level.name, row.transform(), {0.5f, 0.5f},
                               {-420.0f + 420.0f * static_cast<float>(i), 0}, {380, 130}, level.name, {}, st::k_button);
    // The argument is the level's position in the lists filled below, which here equals its value.
    option.on_click.add_message_listener(o, "choose", MessageArg(i));
    // All the lists grow in the same pass, so one index means the same level in the buttons, the
    // summaries and the scaling line.
    choice.values.push_back(i);
    choice.faces.emplace_back(option.game_object().get_component<Image>());
    choice.descriptions.push_back({level.summary, {}});
    scaling.values.push_back(i);
    // The three numbers must stay in the order of the label's places: accuracy, reaction time,
    // damage.
    scaling.names.push_back({text_of(lb::k_difficulty_scaling),
                             {SliderReadout::format_value(level.accuracy, ReadoutFormat::Times),
                              SliderReadout::format_value(level.reaction, ReadoutFormat::Times),
                              SliderReadout::format_value(level.damage, ReadoutFormat::Times)}});
  }
  // Built after the scaling line but placed above it: it spans -400 to -460 and the scaling line
  // starts at -478.
  Text& summary = label(b, "Summary", page, {0.5f, 1}, {0, -400}, {1400, 60}, "", 32, st::k_text);
  choice.description = Ref<Text>(summary);
  label(b, "Note", page, {0.5f, 1}, {0, -560}, {1400, 60}, text_of(lb::k_difficulty_note), 26, st::k_dim_text);
}

void display_page(Build& b, Transform& page) {
  choice_row(b, page, "WindowMode", row_y(0), lb::k_window, keys::window_mode, counting(3), names_of(lb::k_window_modes));
  // One unit on the slider is 0.05 of the setting, so a slider at 15 stands for 0.75.
  slider_row(b, page, "RenderScale", row_y(1), lb::k_render_scale, keys::render_scale, ReadoutFormat::Percent, 0.05f);
  toggle_row(b, page, "Vsync", row_y(2), lb::k_vsync, keys::vsync);
  // Taken from PlayerSettings' own list, and the names are made from the same values in the same
  // order, so a cap added there appears here with its name.
  std::vector<int> caps(std::begin(PlayerSettings::k_frame_rate_caps), std::end(PlayerSettings::k_frame_rate_caps));
  std::vector<TranslatedText> cap_names;
  for (int cap : caps) {
    // A cap of 0 means no limit and gets its own words; another value, such as 60, fills the label
    // as "60 FPS".
    cap_names.push_back(cap == 0 ? TranslatedText{text_of(lb::k_no_cap), {}}
                                 : TranslatedText{text_of(lb::k_frame_rate), {std::to_string(cap)}});
  }
  choice_row(b, page, "FrameRateCap", row_y(3), lb::k_frame_rate_cap, keys::frame_rate_cap, caps, cap_names);
  // These names come from the app's quality settings rather than settings_labels, and are put in
  // capitals to look like the other choices.
  const QualitySettings& quality = b.engine.app().quality;
  std::vector<TranslatedText> quality_names;
  for (const std::string& n : quality.names) {
    std::string upper;
    // The cast is needed because toupper is undefined for negative values other than EOF, which a
    // plain char can hold for bytes outside ASCII.
    for (char c : n) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    quality_names.push_back({upper, {}});
  }
  choice_row(b, page, "Quality", row_y(4), lb::k_quality, keys::quality_level, counting(quality.level_count()), quality_names);
  slider_row(b, page, "HudScale", row_y(5), lb::k_hud_scale, keys::hud_scale, ReadoutFormat::Percent, 0.05f);
  choice_row(b, page, "TouchOverlay", row_y(6), lb::k_touch_overlay, keys::touch_overlay, counting(3),
             names_of(lb::k_touch_modes));
  // Without a language_row the caption is left out as well, so no empty row shows. The callback
  // gets the row's centre, as the helpers here do.
  if (b.setup.language_row) {
    caption(b, page, "Language", row_y(7), lb::k_language);
    b.setup.language_row(page, row_y(7));
  }
}

/// A volume row with the stored-volume slider of settings_widgets (music or sound).
void volume_row(Build& b, Transform& page, float y, std::string_view text, bool music) {
  caption(b, page, music ? "MusicVolume" : "SoundVolume", y, text);
  Slider& slider = build_volume_slider(b.engine, page, {0.5f, 1}, at(k_control_x, y, k_slider_height),
                                       {k_control_width, k_slider_height}, music);
  // The volume is stored outside PlayerSettings, so the slider has to be told to reload after a
  // reset.
  b.screen.stored_sliders.emplace_back(slider.game_object());
  readout(b, page, slider, slider.game_object().name(), y, ReadoutFormat::Percent, 1.0f);
}

/// A music or sound switch row: the button names the switch and its state.
void switch_row(Build& b, Transform& page, float y, std::string_view text, bool music) {
  caption(b, page, music ? "Music" : "Sound", y, text);
  // The click goes to setup.switches, which is dereferenced here, so a caller must check it first,
  // as audio_page does. The button is then kept in the screen, where reset_audio clicks it.
  Button& button = build_switch_button(b.engine, music ? "MusicButton" : "SoundButton", page, {0.5f, 1},
                                       at(k_control_x - (k_control_width - k_toggle.x) * 0.5f, y, k_toggle.y), k_toggle,
                                       text_of(text), *b.setup.switches, music ? "music_clicked" : "sound_clicked");
  (music ? b.screen.music_button : b.screen.sound_button) = Ref<Object>(button.game_object());
}

void audio_page(Build& b, Transform& page) {
  // Without switches the music and sound rows are left out and the screen's two button references
  // stay empty, which reset_audio allows for. The rows below keep their places, 4 and 5.
  if (b.setup.switches) {
    switch_row(b, page, row_y(0), lb::k_music, true);
    volume_row(b, page, row_y(1), lb::k_music_volume, true);
    switch_row(b, page, row_y(2), lb::k_sound, false);
    volume_row(b, page, row_y(3), lb::k_sound_volume, false);
  }
  slider_row(b, page, "VoiceVolume", row_y(4), lb::k_voice_volume, keys::voice_value, ReadoutFormat::Percent);
  toggle_row(b, page, "Subtitles", row_y(5), lb::k_subtitles, keys::subtitles);
}

}  // namespace

SettingsScreen& build_settings_screen(Engine& engine, Transform& parent, const SettingsScreenSetup& setup) {
  // The SettingsScreen sits on the panel itself, so the tab and reset buttons below send their
  // messages to the panel.
  Object& panel = ui_panel(engine, "SettingsPanel", parent, setup.dim);
  SettingsScreen& screen = panel.add_component<SettingsScreen>();
  RectTransform& card_rt = ui_element(engine, "Card", panel.transform(), {0.5f, 0.5f}, {0, 0}, k_card);
  // st::k_card is a colour; the plain k_card above is this file's size of the card.
  add_backing(card_rt.game_object(), st::k_card);
  Transform& card = card_rt.transform();
  Build b{engine, screen, setup, {}};

  label(b, "Title", card, {0.5f, 1}, {0, -24}, {k_card.x - 40, 70}, text_of(lb::k_title), 50, st::k_gold).font_style =
      FontStyle::Bold;

  // The tabs, with the gamepad's shoulder buttons named at the ends once he plays with one.
  const char* tab_names[] = {"ViewTab", "ControlsTab", "GamepadTab", "DifficultyTab", "DisplayTab", "AudioTab"};
  // The index is the tab's number throughout: it picks the name and the label, is sent with
  // "show_tab" and is the face's place in tab_faces.
  for (int i = 0; i < SettingsScreen::k_tab_count; ++i) {
    // Subtracting 2.5 centres six tabs: the first lies at -2.5 * 262 = -655 and the last at 655.
    const float x = (static_cast<float>(i) - 2.5f) * k_tab_step;
    Button& tab = ui_button(engine, tab_names[i], card, {0.5f, 1}, {x, k_tabs_y}, k_tab,
                            text_of(lb::k_tabs[static_cast<size_t>(i)]), {}, st::k_button);
    tab.on_click.add_message_listener(panel, "show_tab", MessageArg(i));
    screen.tab_faces.emplace_back(tab.game_object().get_component<Image>());
  }
  // The outer edge of the last tab: 786 - 6 = 780. The prompts, 60 wide and centred 30 further
  // out, fill the space up to the card's edge at 840.
  const float tabs_edge = 3.0f * k_tab_step - (k_tab_step - k_tab.x) * 0.5f;
  PromptText::add(label(b, "PreviousTabKey", card, {0.5f, 1}, {-tabs_edge - 30, k_tabs_y - 12}, {60, 44}, "", 26,
                        st::k_dim_text),
                  "", text_of(lb::k_previous_tab));
  PromptText::add(label(b, "NextTabKey", card, {0.5f, 1}, {tabs_edge + 30, k_tabs_y - 12}, {60, 44}, "", 26,
                        st::k_dim_text),
                  "", text_of(lb::k_next_tab));

  Text& notice = label(b, "Notice", card, {0.5f, 0}, {0, 40}, {900, 70}, "", 26, st::k_gold);
  screen.notice = Ref<Text>(notice);
  // Must come before the page loop, since controls_page copies it into its key buttons.
  b.notice = screen.notice;

  using PageBuilder = void (*)(Build&, Transform&);
  // In the order of SettingsTab: show_tab compares a page's place in this list with the tab's
  // number.
  const std::pair<const char*, PageBuilder> pages[] = {
      {"ViewPage", view_page},         {"ControlsPage", controls_page}, {"GamepadPage", gamepad_page},
      {"DifficultyPage", difficulty_page}, {"DisplayPage", display_page}, {"AudioPage", audio_page},
  };
  for (const auto& [name, build] : pages) {
    Object& page = engine.create_object(name, &card);
    // The page covers the card, so the rows' y values, measured from the page's top, count from
    // the card's top.
    RectTransform::of(page).stretch_to_parent();
    build(b, page.transform());
    // Each page is left off, and show_tab turns on the chosen one when the panel is enabled.
    page.set_active(false);
    screen.pages.emplace_back(page);
  }

  ui_button(engine, "Reset", card, {0.5f, 0}, {-640, 24}, {300, 76}, text_of(lb::k_reset), {}, st::k_quiet_button)
      .on_click.add_message_listener(panel, "reset_tab");
  // Copied because the click happens long after this call, when the caller's setup may be gone. It
  // may be empty, so the lambda checks it before calling.
  const std::function<void()> on_back = setup.on_back;
  KeyShortcut::add(ui_button(engine, "Back", card, {0.5f, 0}, {640, 24}, {300, 76}, text_of(lb::k_back),
                                [on_back] {
                                  if (on_back) on_back();
                                },
                                st::k_button),
                   KeyCode::Escape);
  // The caller opens the screen by activating the panel, and on_enable then shows the current tab.
  panel.set_active(false);
  return screen;
}

}  // namespace ih
