/*
 * Covers what the store shows as text, and the notice for too few coins. purchase_meta fills its
 * price label when it starts and later reads the price to pay back from that label, so the text
 * decides when there is one. show_values labels draw a stored value when they wake and again when
 * refresh_all is called, not when the preference changes. The notice test uses StoreScene, whose
 * components record the cues and banner calls, to follow which panel is covered and which comes
 * back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/state/pref_keys.h"
#include "game/store/purchase_meta.h"
#include "game/store/show_values.h"
#include "tests/game/store/store_fixture.h"

namespace ih::store_test {
namespace {

// parse_price ignores white space around the number but takes only digits within it. Signs,
// separators, decimals and letters (the O's in "1OO") give no value, which differs from the valid
// price 0.
TEST(PriceLabel, ReadsOnlyPlainWholeNumbers) {
  struct Case {
    const char* text;
    std::optional<int> price;
  };
  // 2147483647 is the largest 32-bit int and is accepted. One more, or a number of twenty digits,
  // must give no value instead of wrapping round to a wrong price.
  const Case cases[] = {
      {"100", 100},       {" 250\n", 250}, {"0", 0},           {"2147483647", 2147483647},
      {"", std::nullopt}, {"  ", std::nullopt}, {"12a", std::nullopt}, {"1OO", std::nullopt},
      {"-5", std::nullopt}, {"+5", std::nullopt}, {"1,000", std::nullopt}, {"1 000", std::nullopt},
      {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt}, {"3.5", std::nullopt},
  };
  for (const Case& c : cases) {
    // The quotes make blank and padded texts visible in the failure message.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(purchase_meta::parse_price(c.text), c.price);
  }
}

TEST(PriceLabel, StartShowsThePriceAndAButtonWithoutLabelUsesIt) {
  Engine engine(EngineOptions::quiet());
  Object& button = engine.create_object("Pack");
  purchase_meta& meta = button.add_component<purchase_meta>();
  Text& label = engine.create_object("Price", &button.transform()).add_component<Text>();
  meta.price = 135;
  meta.text_label = Ref<Text>(label);
  // The label is filled when the component starts, which takes a frame.
  engine.step_frame();
  EXPECT_EQ(label.text, "135");
  EXPECT_EQ(meta.price_to_pay(), 135);

  // The label wins over meta.price: although price is still 135, a text that is no number gives no
  // price to pay, and a warning is logged with the button's path.
  label.text = "free";
  EXPECT_EQ(meta.price_to_pay(), std::nullopt);
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "/Pack"));

  // Without a label there is nothing to read, so the price field is used directly.
  meta.text_label = {};
  EXPECT_EQ(meta.price_to_pay(), 135);
}

// The character at position 0 is skipped, positions 1 to 30 are added up, and a character there
// that is not a digit takes one away.
TEST(StarTotal, CountsDigitsAtPositionsOneToThirty) {
  struct Case {
    const char* name;
    std::string text;
    int sum;
  };
  // "03a3" gives 3 - 1 + 3 = 5. In the long text the thirty ones fill positions 1 to 30 and give
  // 30, and the nines behind them are ignored.
  const Case cases[] = {
      {"missing text", "", 0},
      {"only position 0", "9", 0},
      {"digits after position 0", "9123", 6},
      {"a letter counts -1", "03a3", 5},
      {"past position 30 nothing counts", "0" + std::string(30, '1') + "99999", 30},
      {"a shorter text counts what it has", "0222", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(show_values::star_sum(c.text), c.sum);
  }

  Engine engine(EngineOptions::quiet());
  Prefs::set_string(keys::stars_value(1), "x333");   // 9
  Prefs::set_string(keys::stars_value(3), "-12-");   // 1 + 2 - 1 = 2; page 2 is missing
  // The missing page adds nothing and does not end the count, so page 3 is still reached: 9 + 2 =
  // 11.
  EXPECT_EQ(show_values::star_total(), 11);
  Text* label = nullptr;
  {
    CreationBatch batch(engine);  // as a scene sets the type before the label wakes
    label = &engine.create_object("Stars").add_component<Text>();
    label->game_object().add_component<show_values>().type = value_type::stars;
  }
  EXPECT_EQ(label->text, "11");
}

TEST(ValueLabel, ShowsEachValueFromTheStore) {
  struct Case {
    value_type type;
    const char* expected;
  };
  const Case cases[] = {
      {value_type::coins, "1234"}, {value_type::medic, "3"}, {value_type::airstrike, "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Engine engine(EngineOptions::quiet());
    // All three values are stored in every case and differ from each other, so a label that reads
    // the wrong key shows the wrong number.
    Prefs::set(keys::total_coins, 1234);
    Prefs::set(keys::medic_pack_count, 3);
    Prefs::set(keys::air_strike_count, 2);
    // The label's Text is left empty: it is the one on the same object.
    Text* text = nullptr;
    {
      CreationBatch batch(engine);
      Object& o = engine.create_object("Label");
      text = &o.add_component<Text>();
      o.add_component<show_values>().type = c.type;
    }
    EXPECT_EQ(text->text, c.expected) << "shown as soon as it wakes";
  }
}

TEST(ValueLabel, AnUnknownTypeOnlyLogs) {
  Engine engine(EngineOptions::quiet());
  Object& o = engine.create_object("Label");
  // Switched off while it is put together, so that the label wakes only at set_active(true) below,
  // with the text and the odd type already in place.
  o.set_active(false);
  Text& text = o.add_component<Text>();
  text.text = "keep";
  // A number outside the types tested above. The label must leave its text alone and log a
  // message.
  o.add_component<show_values>().type = static_cast<value_type>(7);
  o.set_active(true);
  EXPECT_EQ(text.text, "keep");
  EXPECT_TRUE(engine.log().contains("select your type"));
}

TEST(ValueLabel, RefreshAllRedrawsShownLabelsAndHiddenOnesCatchUpWhenShown) {
  Engine engine(EngineOptions::quiet());
  Prefs::set(keys::total_coins, 10);
  Object& shown = engine.create_object("Shown");
  Text& shown_text = shown.add_component<Text>();
  // No type is set, so this relies on the default one showing coins. The assert on "10" below
  // confirms it.
  shown.add_component<show_values>();
  Object& panel = engine.create_object("HiddenPanel");
  Object& hidden = engine.create_object("Hidden", &panel.transform());
  Text& hidden_text = hidden.add_component<Text>();
  hidden.add_component<show_values>();
  // The label is hidden through its parent and its own object is left switched on, as happens when
  // a whole panel closes.
  panel.set_active(false);
  ASSERT_EQ(shown_text.text, "10");

  Prefs::set(keys::total_coins, 75);
  EXPECT_EQ(shown_text.text, "10") << "labels only change when told";
  show_values::refresh_all(engine);
  EXPECT_EQ(shown_text.text, "75");
  // The hidden label must read 75 as soon as its panel shows, with no further refresh_all and no
  // frame in between.
  panel.set_active(true);
  EXPECT_EQ(hidden_text.text, "75");
}

// On opening, the notice hides the menu panels that are showing and remembers one to return to.
// ok_pressed closes the notice, shows that panel and picks the banner to suit it.
TEST(NoticePanel, CoversTheShownMenuPanelAndReturnsToIt) {
  StoreScene s;
  s.with_ads = true;
  s.build();
  // Home is showing; level selection is too (the last in order wins).
  s.level_selection->set_active(true);
  s.notice->main_menu_panel = Ref<Object>(s.home);
  s.notice->level_selection_panel = Ref<Object>(s.level_selection);
  s.notice->character_Selection = Ref<Object>(s.weapon_selection);
  // Both showing panels are switched off, but only level selection is remembered, so home stays
  // hidden after OK.
  s.notice_object->set_active(true);
  EXPECT_FALSE(s.home->active_self());
  EXPECT_FALSE(s.level_selection->active_self());
  EXPECT_EQ(s.notice->prev_panel.get(), s.level_selection);
  EXPECT_EQ(s.notice->ads_obj(), &s.ads->game_object());

  s.notice->ok_pressed();
  EXPECT_FALSE(s.notice_object->active_self());
  EXPECT_TRUE(s.level_selection->active_self());
  EXPECT_FALSE(s.home->active_self());
  EXPECT_EQ(s.ads->banners, std::vector<BANNERTYPE>{BANNERTYPE::LevelSelectionBanner});
  EXPECT_EQ(s.cues->count("Click"), 1);

  // Told where to return, it goes there; the home panel then showing hides the banner.
  s.level_selection->set_active(false);
  s.notice_object->set_active(true);
  // No menu panel is showing at this point, so opening the notice covered nothing and the panel to
  // return to comes from this message alone. It is sent after the notice opens.
  s.notice_object->send_message("set_prev_panel", Ref<Object>(s.home));
  s.notice->ok_pressed();
  EXPECT_TRUE(s.home->active_self());
  EXPECT_EQ(s.ads->hides, 1);

  // Over anything else (the store in the mission) it asks for the simple banner.
  s.home->set_active(false);
  s.notice_object->set_active(true);
  s.notice->set_prev_panel(s.ingame);
  s.notice->ok_pressed();
  EXPECT_EQ(s.ads->banners.back(), BANNERTYPE::SimpleBanner);
}

}  // namespace
}  // namespace ih::store_test
