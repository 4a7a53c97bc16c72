/*
 * Builds a mission HUD scene inside an engine of its own and records the messages that reach three
 * of its objects. A test sets with_ads, preferences and static game values first, because build()
 * and the first frame may read them, then calls the HUD, lets time pass with advance() and reads
 * panels and labels. MessageLog components on the camera, the loading object and the store panel
 * keep what arrives, so a test can count cues without real sound or loading. The raw pointers are
 * filled by build() and refer to objects of the fixture's engine, so they must not outlive the
 * fixture.
 */
#pragma once
// A mission HUD without the mission: the InGameGUI on its manager object with every panel and
// label it refers to, a main camera that records interface cues, a HUD canvas with a radar and
// an optional fake ads object. Tests set preferences and run-wide values, then call build().
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/aiming/MakeCrossHairRed.h"
#include "game/aiming/RadarHandler.h"
#include "game/hud/InGameGUI.h"
#include "game/state/GameManager1.h"
#include "game/store/store_selection.h"
#include "tests/game/ads/fake_ad_manager.h"
#include "tests/game_setup.h"

namespace ih::hud_test {

using test::FakeAdManager;

/// Records the named messages the HUD sends to an object, in order.
class MessageLog : public Component {
  IH_COMPONENT(MessageLog)

 public:
  // The mute flags are copied on arrival because they are static and may change later in the same
  // call. They let a test tell whether a click came before or after a mute was switched.
  struct Entry {
    std::string name;
    MessageArg arg;
    bool sound_muted_then;  ///< GameManager1::isSoundMute when it arrived
    bool music_muted_then;  ///< GameManager1::isMusicMute when it arrived
  };
  std::vector<Entry> entries;

  int count(std::string_view name) const {
    int n = 0;
    for (const Entry& e : entries) n += e.name == name ? 1 : 0;
    return n;
  }
  // Searches from the newest entry back and returns null when no such message arrived. The pointer
  // leads into the vector, so another recorded message can leave it dangling.
  const Entry* last(std::string_view name) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      if (it->name == name) return &*it;
    }
    return nullptr;
  }

 private:
  // Just the names listed here are recorded. For another name count() stays at zero even if the
  // HUD sends it, so add a new cue to this list before testing for it.
  static void bind(MessageTable& t) {
    for (const char* name : {"Click", "play_click_sound", "play_request_air_strike", "start_loading",
                             "start_loading_loaded", "set_prev_panel", "sprite_swap", "sprite_swap2"}) {
      // The name is captured by value since the loop variable is gone when a message arrives. The
      // pointer stays valid because it refers to a string literal.
      t.on_raw(name, [name](Component& c, const MessageArg& arg) {
        static_cast<MessageLog&>(c).entries.push_back({name, arg, GameManager1::isSoundMute,
                                                       GameManager1::isMusicMute});
      });
    }
  }
};

// The engine is declared before game_set_up, which is built from it; members are destroyed in
// reverse, so the engine also goes last.
struct HudFixture {
  Engine engine{EngineOptions::quiet()};
  test::GameSetUp game_set_up{engine};
  // Read once, in build(). Setting it afterwards adds no ads object.
  bool with_ads = false;

  // Filled by build().
  MessageLog* cues = nullptr;          ///< on the main camera
  // Stays null unless with_ads was set before build().
  FakeAdManager* ad_manager = nullptr;
  Object* radar = nullptr;
  Object* manager = nullptr;
  InGameGUI* gui = nullptr;
  MakeCrossHairRed* crosshair_script = nullptr;
  store_selection* store = nullptr;
  MessageLog* store_log = nullptr;
  MessageLog* loading_log = nullptr;
  Object* headshot = nullptr;
  // The two faces are separate sprites with names of their own, so a test can tell which one the
  // auto-shoot button shows.
  SpriteRef on_face = Sprite::make_shape(SpriteShape::Circle, {64, 64}, "auto_on");
  SpriteRef off_face = Sprite::make_shape(SpriteShape::Circle, {64, 64}, "auto_off");

  // The state is set before the object is returned, so components that a caller adds to an
  // inactive object are added while it is off.
  Object& object(const std::string& name, bool active = true) {
    Object& o = engine.create_object(name);
    o.set_active(active);
    return o;
  }
  // Panels start off unless told otherwise, so finding one on later shows that it was opened.
  // Those built with true start on, so that hiding them can be seen.
  Ref<Object> panel(const std::string& name, bool active = false) { return Ref<Object>(object(name, active)); }
  Ref<Text> label(const std::string& name) { return Ref<Text>(object(name).add_component<Text>()); }

  static const std::string& text_of(const Ref<Text>& t) { return t->text; }
  // False for an empty or destroyed reference as well as for an object that is off. It looks at
  // the object's own switch, not at its parents.
  static bool on(const Ref<Object>& o) { return o && o->active_self(); }

  void build() {
    // The batch lives until build() returns, so the InGameGUI is added and its references are
    // filled in within one batch.
    CreationBatch batch(engine);
    Object& camera = object("MainCamera");
    camera.set_tag(k_main_camera_tag);
    camera.add_component<Camera>();
    cues = &camera.add_component<MessageLog>();

    if (with_ads) {
      Object& ads = object("ads");
      ads.set_tag("ads_obj");
      ad_manager = &ads.add_component<FakeAdManager>();
    }

    Object& hud_canvas = object("HudCanvas");
    hud_canvas.set_tag("HudCanvas");
    radar = &object("Radar", false);
    hud_canvas.add_component<RadarHandler>().Radar = Ref<Object>(radar);

    manager = &object("GameManager");
    InGameGUI& g = manager->add_component<InGameGUI>();
    gui = &g;

    Object& head = object("HeadShot", false);
    // Kept separately because the HUD field holds the Image, while tests switch and check the
    // object.
    headshot = &head;
    g.HeadShotImage = Ref<Image>(head.add_component<Image>());
    g.Cross_hair = panel("Cross_hair", true);
    g.PlayerDeathsCount = label("PlayerDeathsCount");
    g.EnemyDeathCount = label("EnemyDeathCount");
    g.enemies_killed_count = label("enemies_killed_count");
    g.air_strike_count = label("air_strike_count");
    g.medi_kit_count = label("medi_kit_count");
    // Inactive: the crosshair script's own frame work needs a player and physics.
    crosshair_script = &object("CrossHair", false).add_component<MakeCrossHairRed>();
    g.AutoSHootScript = Ref<MakeCrossHairRed>(crosshair_script);
    g.OnAutoShootSprite = on_face;
    g.OffAutoShootSprite = off_face;
    g.AutoShootImage = Ref<Image>(object("AutoShoot").add_component<Image>());
    g.FireButton = panel("FireButton", false);
    g.GamePlayCanvas = panel("GamePlayCanvas", true);
    g.GamePLayUiCanvas = panel("GamePLayUiCanvas", true);
    g.pause_panel = panel("pause_panel");
    g.loading_obj = panel("loading_obj");
    loading_log = &g.loading_obj->add_component<MessageLog>();
    g.store_panel = panel("store_panel");
    store = &g.store_panel->add_component<store_selection>();
    // The log sits beside the real store_selection on the same object, so messages sent to the
    // panel can be recorded there.
    store_log = &g.store_panel->add_component<MessageLog>();
    g.ingame_penel = panel("ingame_penel", true);
    g.level_fail_panel = panel("level_fail_panel");
    g.reward_panel = panel("reward_panel", true);
    g.not_enough_panel = panel("not_enough_panel");
    g.want_to_rate = panel("want_to_rate");
    g.rate_us_panel = panel("rate_us_panel");
    g.share_us_panel = panel("share_us_panel");
    for (int i = 0; i < 3; ++i) g.WeaponButtons.push_back(panel("WeaponButtons" + std::to_string(i), true));

    g.level_success_panel = panel("level_success_panel");
    g.CompaignSuccessPanel = panel("CompaignSuccessPanel");
    g.TdmSuccessPanel = panel("TdmSuccessPanel");
    g.CharShowPanel = panel("CharShowPanel");
    g.VictoryPanelAfterCharShow = panel("VictoryPanelAfterCharShow");
    g.VictoryTextOnCharShowPanel = panel("VictoryTextOnCharShowPanel");
    g.DefeatTextOnCharShowPanel = panel("DefeatTextOnCharShowPanel");
    g.VictoryTextOnVictoryPanelAfterCharShow = panel("VictoryTextOnVictoryPanelAfterCharShow");
    g.DefeatTextOnVictoryPanelAfterCharShow = panel("DefeatTextOnVictoryPanelAfterCharShow");
    // The count comes from the HUD's own container, so the labels follow if its size changes. On
    // the deathmatch board, slot 0 is the player, 1 to 3 the team mates and 4 to 7 the enemies.
    for (size_t i = 0; i < g.TextsForFillingUp.size(); ++i) {
      g.TextsForFillingUp[i] = label("TextsForFillingUp" + std::to_string(i));
    }
    for (size_t i = 0; i < g.CharShowTexts.size(); ++i) g.CharShowTexts[i] = label("CharShowTexts" + std::to_string(i));
    g.PlayerDeaths = label("PlayerDeaths");
    g.EnemyDeaths = label("EnemyDeaths");
    g.game_end_total_coins = label("game_end_total_coins");
    g.game_end_enimies_killed_count = label("game_end_enimies_killed_count");
    g.game_end_head_shoot = label("game_end_head_shoot");
    g.failed_coins = label("failed_coins");
    g.failed_headshot = label("failed_headshot");
    g.failed_enemies_killed = label("failed_enemies_killed");
    g.death_effect = panel("death_effect");
    g.scrath_panel = panel("scrath_panel", true);
    g.Weapons = panel("Weapons", true);
    g.doubled_panel = panel("doubled_panel");
    g.double_coins_text = label("double_coins_text");
    g.share_added_coins = panel("share_added_coins");
  }

  /// Builds and runs the first frame, so start() has run too.
  void build_and_start() {
    build();
    engine.step_frame();
  }

  /// Scaled seconds pass (frames of 1/60 s).
  void advance(double s) { engine.advance(s); }
};

}  // namespace ih::hud_test
