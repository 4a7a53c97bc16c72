#pragma once
// A store without a whole scene: a main camera that records interface cues, the store panel
// with its not-enough-coins notice, a loading panel that records what it is told, menu panels
// and, on request, a player (the mission setting) and a fake ads object. The preference store
// records every commit, so a test can see which writes reached the disk together.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/ads/ad_placements.h"
#include "game/store/purchase_meta.h"
#include "game/store/reward_coins.h"
#include "game/store/store_selection.h"
#include "tests/game/ads/fake_ad_manager.h"
#include "tests/game_setup.h"

namespace ih::store_test {

using test::FakeAdManager;

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

/// A memory store that keeps a copy of every batch it was asked to persist.
class RecordingPrefs final : public PrefsStore {
 public:
  explicit RecordingPrefs(std::vector<PrefMap>* commits) : commits_(commits) {}

 protected:
  bool persist(const PrefMap& writes) override {
    commits_->push_back(writes);
    return true;
  }

 private:
  std::vector<PrefMap>* commits_;
};

/// Records the named messages that reach its object, in order.
class Heard : public Component {
  IH_COMPONENT(Heard)

 public:
  std::vector<std::pair<std::string, MessageArg>> messages;

  int count(std::string_view name) const {
    int n = 0;
    for (const auto& m : messages) n += m.first == name ? 1 : 0;
    return n;
  }

 private:
  static void bind(MessageTable& t) {
    for (const char* name : {"Click", "play_buy_sound", "play_click_sound", "play_back_sound",
                             "start_loading", "start_loading_loaded"}) {
      t.on_raw(name, [name](Component& c, const MessageArg& arg) {
        static_cast<Heard&>(c).messages.emplace_back(name, arg);
      });
    }
  }
};

struct StoreScene {
  std::vector<PrefMap> commits;
  Engine engine{options(&commits)};
  test::GameSetUp game_set_up{engine};

  bool mission = false;   ///< a "Player" exists: the store is inside the mission
  bool with_ads = false;

  // Filled by build().
  Heard* cues = nullptr;        ///< on the main camera
  Heard* loading_heard = nullptr;
  FakeAdManager* ads = nullptr;
  Object* store_object = nullptr;
  store_selection* store = nullptr;
  Object* notice_object = nullptr;
  reward_coins* notice = nullptr;
  Object* loading = nullptr;
  Object* home = nullptr;
  Object* level_selection = nullptr;
  Object* weapon_selection = nullptr;
  Object* ingame = nullptr;     ///< the panel the store returns to

  static EngineOptions options(std::vector<PrefMap>* commits) {
    EngineOptions o = EngineOptions::quiet();
    o.prefs = std::make_unique<RecordingPrefs>(commits);
    return o;
  }

  Object& object(const std::string& name, bool active = true) {
    Object& o = engine.create_object(name);
    o.set_active(active);
    return o;
  }

  void build() {
    CreationBatch batch(engine);
    Object& camera = object("MainCamera");
    camera.set_tag(k_main_camera_tag);
    camera.add_component<Camera>();
    cues = &camera.add_component<Heard>();
    if (with_ads) {
      Object& a = object("Ads");
      a.set_tag("ads_obj");
      ads = &a.add_component<FakeAdManager>();
    }
    if (mission) object("Player").set_tag("Player");

    home = &object("MainMenuPanel");
    level_selection = &object("LevelSelectionPanel", false);
    weapon_selection = &object("WeaponSelectionPanel", false);
    ingame = &object("InGamePanel");
    loading = &object("LoadingPanel", false);
    loading_heard = &loading->add_component<Heard>();

    notice_object = &object("NotEnoughPanel", false);
    notice = &notice_object->add_component<reward_coins>();

    store_object = &object("StorePanel", false);
    store_object->set_tag("store");
    store = &store_object->add_component<store_selection>();
    store->MainMenuPanel = Ref<Object>(home);
    store->LevelSelectionPanel = Ref<Object>(level_selection);
    store->WeaponSelectionPanel = Ref<Object>(weapon_selection);
    store->loading_panel = Ref<Object>(loading);
    store->not_enough_panel = Ref<Object>(notice_object);
  }

  /// Opens the store over `covered` as the screens do, and lets it start.
  void open_from(Object* covered) {
    store_object->set_active(true);
    store_object->send_message("set_prev_panel", Ref<Object>(covered));
    engine.step_frame();
  }

  /// A buy button selling `items` for `price`, its price label showing `label` (the price
  /// itself when empty). Its start fills the label with the price at the next frame.
  Object& pack(int items, int price, const std::string& label = {}) {
    Object& button = engine.create_object("Pack");
    Text& text = engine.create_object("Price", &button.transform()).add_component<Text>();
    purchase_meta& meta = button.add_component<purchase_meta>();
    meta.number_of_items = items;
    meta.price = price;
    meta.text_label = Ref<Text>(text);
    text.text = label.empty() ? std::to_string(price) : label;
    return button;
  }

  static Text& price_label(Object& button) { return *button.get_component<purchase_meta>()->text_label; }

  /// The values of `key` in every commit so far that wrote it.
  std::vector<PrefValue> committed(std::string_view key) const {
    std::vector<PrefValue> found;
    for (const PrefMap& c : commits) {
      if (auto it = c.find(key); it != c.end()) found.push_back(it->second);
    }
    return found;
  }
};

}  // namespace ih::store_test
