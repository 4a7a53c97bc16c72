/*
 * Builds the whole store panel from the shipped catalogue and checks its contents, its layout and
 * a purchase made by clicking. BuiltStore makes a canvas, calls build_store_panel and keeps the
 * returned StorePanel, whose pointers lead to objects in the fixture's own engine. Expected prices
 * and item counts are read from the same catalogue, so the tests follow the data file. The click
 * test runs in sequence: each step relies on the coins and open panels left by the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/pref_keys.h"
#include "game/store/purchase_meta.h"
#include "game/store/reward_coins.h"
#include "game/store/show_values.h"
#include "game/store/store_catalog.h"
#include "game/store/store_panel_builder.h"
#include "game/store/store_selection.h"

namespace ih {
namespace {

// Loaded once, on the first call, and shared by the tests. If loading fails, the failure is
// reported in the test that called first, and that test and later ones get an empty catalogue.
const StoreCatalog& shipped_catalog() {
  static const StoreCatalog catalog = [] {
    auto loaded = StoreCatalog::load(IRONHOLLOW_SOURCE_DIR "/data");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    return loaded.ok() ? *loaded : StoreCatalog{};
  }();
  return catalog;
}

struct BuiltStore {
  // Declared first, so the engine exists before the panel is built in the constructor and is
  // destroyed after the other members.
  Engine engine{EngineOptions::quiet()};
  Object* canvas = nullptr;
  StorePanel store;

  BuiltStore() {
    // Lasts until the constructor ends, so components wake only once the panel is complete and its
    // fields are set.
    CreationBatch batch(engine);
    canvas = &engine.create_object("Canvas");
    canvas->add_component<Canvas>().set_match_width_or_height(0.5f);
    RectTransform::of(*canvas);
    store = build_store_panel(engine, canvas->transform(), shipped_catalog());
  }

  // Looks at direct children only. When none has the name, it records a failure and returns an
  // empty Text, so the caller's comparison fails as well and the test can carry on.
  static const Text& text_in(const Button& b, const char* child) {
    for (Transform* t : b.transform().children()) {
      if (t->game_object().name() == child) return *t->game_object().get_component<Text>();
    }
    ADD_FAILURE() << "no " << child << " under " << b.game_object().path();
    static const Text none;
    return none;
  }
};

TEST(StorePanelBuilder, OneButtonPerPackShowingItsPrice) {
  BuiltStore b;
  const StoreCatalog& catalog = shipped_catalog();
  ASSERT_EQ(b.store.medic_buttons.size(), catalog.medic_packs().size());
  ASSERT_EQ(b.store.air_strike_buttons.size(), catalog.air_strike_packs().size());
  // Pairs each row of buttons with its packs so that one loop checks both. The sizes were asserted
  // equal above, which makes the shared index valid.
  for (const auto& [buttons, packs] : {std::pair{&b.store.medic_buttons, &catalog.medic_packs()},
                                       std::pair{&b.store.air_strike_buttons, &catalog.air_strike_packs()}}) {
    for (size_t i = 0; i < packs->size(); ++i) {
      const purchase_meta* meta = (*buttons)[i]->game_object().get_component<purchase_meta>();
      ASSERT_NE(meta, nullptr);
      EXPECT_EQ(meta->number_of_items, (*packs)[i].number_of_items);
      EXPECT_EQ(meta->price, (*packs)[i].price);
      // No frame has run and the panel is hidden, so purchase_meta has not started and filled its
      // label. The price must have been put there during the build.
      EXPECT_EQ(BuiltStore::text_in(*(*buttons)[i], "Price").text, std::to_string((*packs)[i].price));
    }
  }
  EXPECT_EQ(b.store.armour_button->game_object().get_component<purchase_meta>()->price, catalog.armour_price());

  EXPECT_FALSE(b.store.panel->active_self());
  EXPECT_FALSE(b.store.not_enough_panel->active_self());
  EXPECT_EQ(b.store.panel->tag(), "store");
  EXPECT_EQ(b.store.selection->not_enough_panel.get(), b.store.not_enough_panel);
  EXPECT_EQ(b.store.selection->tab_highlights.size(), 2u);
  // Value labels for coins, medical kits and air strikes.
  std::vector<value_type> kinds;
  // Passing true includes inactive objects, which is needed because the panel is still hidden. The
  // comparison below fixes the number and order of the labels too.
  for (show_values* v : b.store.panel->get_components_in_children<show_values>(true)) kinds.push_back(v->type);
  EXPECT_EQ(kinds, (std::vector<value_type>{value_type::coins, value_type::medic, value_type::airstrike}));
}

TEST(StorePanelBuilder, FitsTheLandscapeScreenWithoutOverlaps) {
  BuiltStore b;
  // The search below leaves out inactive objects, so the panel must be showing for its buttons to
  // be found.
  b.store.panel->set_active(true);
  const Rect screen{0, 0, 1920, 1080};
  std::vector<Button*> buttons;
  for (Button* button : b.store.panel->get_components_in_children<Button>()) buttons.push_back(button);
  // Without a lower limit, the loop would pass with no buttons at all.
  ASSERT_GE(buttons.size(), 8u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Rect r = RectTransform::of(buttons[i]->game_object()).rect_in_canvas();
    SCOPED_TRACE(buttons[i]->game_object().path());
    EXPECT_GE(r.x, screen.x);
    EXPECT_GE(r.y, screen.y);
    EXPECT_LE(r.x + r.width, screen.x + screen.width);
    EXPECT_LE(r.y + r.height, screen.y + screen.height);
    // Large enough for a thumb on a phone.
    EXPECT_GE(r.width, 70.0f);
    EXPECT_GE(r.height, 70.0f);
    // Starts behind i, so each pair is compared once and no button is compared with itself.
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      const Rect o = RectTransform::of(buttons[j]->game_object()).rect_in_canvas();
      // Two rectangles are apart when one ends at or before the start of the other on either axis.
      // Touching edges are allowed: a button from 0 to 100 and one starting at 100 do not overlap.
      const bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y ||
                         o.y + o.height <= r.y;
      EXPECT_TRUE(apart) << "overlaps " << buttons[j]->game_object().path();
    }
  }
}

TEST(StorePanelBuilder, ClickingThroughTheStoreBuysAndExplainsAShortfall) {
  BuiltStore b;
  const StoreCatalog& catalog = shipped_catalog();
  const StorePack& small = catalog.medic_packs().front();
  // Exactly the price of one pack, so the first purchase succeeds and leaves 0 coins for the
  // refusal that follows.
  Prefs::set(keys::total_coins, small.price);
  Prefs::set(keys::medic_pack_count, 1);
  Object& home = b.engine.create_object("Home");
  b.store.panel->set_active(true);
  b.store.panel->send_message("set_prev_panel", Ref<Object>(home));
  // Lets the store start before the first click.
  b.engine.step_frame();

  ASSERT_TRUE(b.store.medic_buttons.front()->click());
  EXPECT_EQ(Prefs::get(keys::total_coins), 0);
  EXPECT_EQ(Prefs::get(keys::medic_pack_count), 1 + small.number_of_items);
  std::string coins_shown;
  // The coin label must already show the new total, though the test neither calls refresh_all nor
  // steps a frame after the click.
  for (show_values* v : b.store.panel->get_components_in_children<show_values>()) {
    if (v->type == value_type::coins) coins_shown = v->text->text;
  }
  EXPECT_EQ(coins_shown, "0");

  // Nothing left: the next pack opens the notice over the store, and OK closes it again.
  ASSERT_TRUE(b.store.air_strike_buttons.front()->click());
  // A refused purchase must not write the count at all, so the key stays absent and is not stored
  // as 0.
  EXPECT_FALSE(Prefs::has(keys::air_strike_count));
  EXPECT_TRUE(b.store.not_enough_panel->active_self());
  EXPECT_EQ(b.store.notice->prev_panel.get(), b.store.panel);
  b.engine.step_frame();
  // Takes the first button under the notice as OK. The pointer is used again below, because the
  // "+" button opens this same notice object.
  Button* ok = b.store.not_enough_panel->get_components_in_children<Button>().front();
  ASSERT_TRUE(ok->click());
  EXPECT_FALSE(b.store.not_enough_panel->active_self());
  EXPECT_TRUE(b.store.panel->active_self());

  // "+" beside the coins opens the same notice.
  ASSERT_TRUE(b.store.add_coins_button->click());
  EXPECT_TRUE(b.store.not_enough_panel->active_self());
  ASSERT_TRUE(ok->click());

  // Tab buttons and active_panel_no share one index, counted from 0, so the second button selects
  // panel 1.
  ASSERT_TRUE(b.store.tab_buttons[1]->click());
  EXPECT_EQ(b.store.selection->active_panel_no, 1);
  // Back closes the store and leaves the panel named in set_prev_panel showing.
  ASSERT_TRUE(b.store.back_button->click());
  EXPECT_FALSE(b.store.panel->active_self());
  EXPECT_TRUE(home.active_self());
}

}  // namespace
}  // namespace ih
