// The rate prompt, the rate-or-more-games button and the slide and scale animations: the
// worked examples as tables, and the sound-timed popup with sound on and muted.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/menus/links.h"
#include "game/menus/popup_scaling.h"
#include "game/menus/rate_us_check.h"
#include "game/menus/slide_in.h"
#include "game/state/GameManager1.h"
#include "game/state/pref_keys.h"
#include "game/ui/ui_builders.h"

namespace ih::test {
namespace {

// Checks how the rating prompts choose a label, a picture and a link, and how slides and scale-ins
// advance frame by frame. The prompt tests store the player's answer, let the button read it, and
// then look at the URLs the engine's app has recorded. The animation tests build an element
// through a helper, step the engine and watch incrementStep climb from 0 to 1. The links, the mute
// setting and the house-ad flag are static, so their values are shared by all engines in the
// process and do not belong to one test's engine.
constexpr const char* k_store = "market://details?id=com.ironhollow.front";
constexpr const char* k_maker = "market://search?q=pub:Ironhollow";

// googletest builds a new fixture for each test and constructs the engine member before SetUp
// runs, so the links are written once the engine exists. Tests that loop over cases build a
// further engine per case and leave this one idle.
class Prompts : public ::testing::Test {
 protected:
  void SetUp() override {
    links::rate_us_link = k_store;
    links::more_games_link = k_maker;
  }
  /// A rate button as the scenes build it, with an icon.
  rate_us_check& rate_button() {
    Object& canvas = engine.create_object("Canvas");
    Button& button = ui_button(engine, "RateUs", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {200, 60}, "RATE US", {});
    rate_us_check& check = button.game_object().add_component<rate_us_check>();
    check.icon = Ref<Image>(*button.game_object().get_component<Image>());
    check.more_Games = Sprite::make_shape(SpriteShape::Circle, {20, 20}, "MoreGamesIcon");
    // By the end of this frame the component must have found its label and read the stored answer,
    // because callers look at check.text without calling Do_Rate_Us_Things themselves. The answer
    // therefore has to be stored before this helper is called.
    engine.step_frame();
    return check;
  }
  const std::vector<std::string>& opened() { return engine.app().opened_urls(); }

  Engine engine{EngineOptions::quiet()};
};

// Only an answer of 0 turns the button into the more-games one; -1 and 1 both leave it asking for
// a rating. Do_Rate_Us_Things is called directly, so the checks need no frame to be stepped.
TEST_F(Prompts, TheRateButtonOffersRatingUnlessThePlayerDeclined) {
  const struct {
    int answer;
    const char* label;
    const char* opens;
    bool icon;
  } cases[] = {{-1, "RATE US", k_store, false}, {1, "RATE US", k_store, false}, {0, "MORE GAMES", k_maker, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    Engine fresh(EngineOptions::quiet());
    links::rate_us_link = k_store;
    links::more_games_link = k_maker;
    Prefs::set(keys::yes_no_rate_us, c.answer);
    Object& canvas = fresh.create_object("Canvas");
    Button& button = ui_button(fresh, "RateUs", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {200, 60}, "RATE US", {});
    Image& face = *button.game_object().get_component<Image>();
    // A copy of the sprite handle taken before the component is added, so that the rating cases
    // can prove the picture was left alone and not merely that it differs from the more-games
    // icon.
    const SpriteRef before = face.sprite;
    rate_us_check& check = button.game_object().add_component<rate_us_check>();
    check.icon = Ref<Image>(face);
    check.more_Games = Sprite::make_shape(SpriteShape::Circle, {20, 20}, "MoreGamesIcon");
    check.Do_Rate_Us_Things();
    ASSERT_NE(check.text.get(), nullptr) << "the label is found among the children";
    EXPECT_EQ(check.text->text, c.label);
    EXPECT_EQ(face.sprite == check.more_Games, c.icon);
    if (!c.icon) {
      EXPECT_EQ(face.sprite, before);
    }
    button.click();
    ASSERT_EQ(fresh.app().opened_urls().size(), 1u) << "the click runs only the button's own action";
    EXPECT_EQ(fresh.app().opened_urls()[0], c.opens);
    // Following the rating link records the press, while the more-games link must not. The
    // declined case runs last, after two cases that stored 1, so its expected 0 also requires that
    // nothing carries over from them.
    EXPECT_EQ(Prefs::get(keys::rate_us_pressed), c.answer != 0 ? 1 : 0);
  }
}

TEST_F(Prompts, TheButtonFollowsAnAnswerGivenWhileItIsShown) {
  Prefs::set(keys::yes_no_rate_us, -1);
  rate_us_check& check = rate_button();
  EXPECT_EQ(check.text->text, "RATE US");
  Prefs::set(keys::yes_no_rate_us, 0);
  // Changing the stored answer does not by itself update the label; the message makes the button
  // read it again. The handler is looked up by this string, so renaming the method means changing
  // the string too.
  check.game_object().send_message("Do_Rate_Us_Things");
  EXPECT_EQ(check.text->text, "MORE GAMES");
  // Shown again later, it still says so (its label's translator keeps the new key).
  check.game_object().set_active(false);
  check.game_object().set_active(true);
  EXPECT_EQ(check.text->text, "MORE GAMES");
}

// Both rate buttons open a link, but only the in-game one hides the prompt. The two close buttons
// differ as well: the in-game one hides the prompt and must not ask the app to quit, which is why
// the quit flag is checked before and after the menu's close.
TEST_F(Prompts, TheRatePromptsButtons) {
  Object& prompt = engine.create_object("RateUsPanel");
  rate_us_panel& panel = prompt.add_component<rate_us_panel>();
  panel.rate_us_pressed();
  EXPECT_TRUE(prompt.active_self()) << "the menu's prompt stays open";
  EXPECT_EQ(Prefs::get(keys::rate_us_pressed), 1);
  panel.rate_us_ingame_pressed();
  EXPECT_FALSE(prompt.active_self()) << "the mission's prompt closes itself";
  EXPECT_EQ(opened().size(), 2u);
  prompt.set_active(true);
  panel.close_ingame_pressed();
  EXPECT_FALSE(prompt.active_self());
  EXPECT_FALSE(engine.app().quit_requested());
  panel.close_main_menu_pressed();
  EXPECT_TRUE(engine.app().quit_requested()) << "the menu's prompt is the last step of leaving";
}

/// A UI element that slides, with one object shown part-way.
struct Slide {
  // The engine that made these objects owns them, so the pointers hold only while that engine
  // lives.
  Object* object;
  CurveMoveNew* slide;
  Object* next;
};

Slide make_slide(Engine& engine, float speed) {
  Object& canvas = engine.create_object("Canvas");
  RectTransform& card = ui_element(engine, "Card", canvas.transform(), {0.5f, 0.5f}, {100, 50}, {300, 200});
  Object& next = engine.create_object("Next", &canvas.transform());
  // The batch keeps the slide from starting until its curve, speed and next_obj are filled in.
  // Without it the component could start on default values, and the next object would not yet be
  // known when the slide has to hide it.
  engine.begin_batch();
  CurveMoveNew& slide = card.game_object().add_component<CurveMoveNew>();
  slide.curve = AnimationCurve::linear();
  slide.speed = speed;
  slide.next_obj = {Ref<Object>(next)};
  engine.end_batch();
  return {&card.game_object(), &slide, &next};
}

/// Frames until an animation's progress reaches 1.
template <class Animation>
int frames_to_finish(Engine& engine, const Animation& animation) {
  int frames = 0;
  // The cap turns an animation that never finishes into a wrong frame count, 1000, instead of a
  // hung test run. Progress is read through the reference, so each turn sees the value the last
  // frame left.
  while (animation.incrementStep < 1 && frames < 1000) {
    engine.step_frame();
    ++frames;
  }
  return frames;
}

TEST_F(Prompts, ASlideTakesItsTimeAndStillEndsWhileThePauseHoldsTime) {
  const struct {
    float time_scale;
    int frames;
  } cases[] = {{1, 30}, {0, 40}};  // speed 2 at 60 frames a second: half a second; paused: 0.025 a frame
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time_scale);
    Engine fresh(EngineOptions::quiet());
    fresh.time().set_time_scale(c.time_scale);
    Slide s = make_slide(fresh, 2);
    // One frame of slack covers float rounding: thirty additions of 1/30 can end just below 1 and
    // need a thirty-first frame.
    EXPECT_NEAR(frames_to_finish(fresh, *s.slide), c.frames, 1);
  }
}

TEST_F(Prompts, ASlideShowsItsNextObjectsAtFortyPercentAndRestsWhereItWasBuilt) {
  Slide s = make_slide(engine, 2);
  engine.step_frame();
  EXPECT_FALSE(s.next->active_self()) << "hidden as the slide begins";
  bool seen_before = false;
  while (s.slide->incrementStep < 1) {
    const float before = s.slide->incrementStep;
    engine.step_frame();
    // Progress is read before the frame is stepped, so even the frame that carries the slide
    // across the threshold must leave the object hidden. Only a frame that begins at or past the
    // threshold may show it.
    if (before < SlideIn::k_next_at) seen_before = seen_before || s.next->active_self();
  }
  EXPECT_FALSE(seen_before) << "not before 40 %";
  // One more frame lets the finished progress reach the position. At 30 frames for the 200 units
  // from -100 to 100, a card one frame behind would stand about 6.7 units short, which the
  // tolerance of 2 rejects.
  engine.step_frame();
  EXPECT_TRUE(s.next->active_self());
  const Vec2 at = RectTransform::of(*s.object).anchored_position;
  EXPECT_NEAR(at.x, 100, 2);
  EXPECT_NEAR(at.y, 50, 1e-3);
  // Every show starts it again.
  s.object->set_active(false);
  s.object->set_active(true);
  // No frame has been stepped since the object was shown again, so enabling it must itself reset
  // the progress and put the card back at its starting place.
  EXPECT_FLOAT_EQ(s.slide->incrementStep, 0);
  EXPECT_NEAR(RectTransform::of(*s.object).anchored_position.x, -100, 1e-3);
}

// Two separate holds are tested. The static house-ad flag stops both kinds of slide, while the
// rate prompt stops only the curveMove that refers to it, so after the flag clears one slide moves
// and the other still waits.
TEST_F(Prompts, SlidesHoldStillWhileAHouseAdOrTheRatePromptIsUp) {
  Slide s = make_slide(engine, 2);
  Object& rate = engine.create_object("RateUsPanel");
  Object& menu_card = engine.create_object("MenuCard");
  engine.begin_batch();
  curveMove& menu_slide = menu_card.add_component<curveMove>();
  menu_slide.rate_us_panel = Ref<Object>(rate);
  engine.end_batch();
  Custom_Interstitial::custom_ins_started = true;
  engine.run_frames(5);
  EXPECT_FLOAT_EQ(s.slide->incrementStep, 0);
  EXPECT_FLOAT_EQ(menu_slide.incrementStep, 0);
  // The flag is static and must be lowered again for slides built later. The checks above are
  // EXPECTs, which do not leave the test on failure, so this line is still reached.
  Custom_Interstitial::custom_ins_started = false;
  engine.run_frames(5);
  EXPECT_GT(s.slide->incrementStep, 0);
  const float held = menu_slide.incrementStep;
  EXPECT_FLOAT_EQ(held, 0) << "its rate prompt is up";
  rate.set_active(false);
  engine.run_frames(5);
  EXPECT_GT(menu_slide.incrementStep, 0);
  // Placed at once on request.
  menu_slide.set_defined_pos();
  EXPECT_EQ(menu_card.transform().local_position(), menu_slide.targetToReach);
}

/// A popup on an object with a sound source and an effect recipe that counts its objects.
struct Popup {
  popup_scaling* popup;
  AudioSource* source;
  Object* next;
  // Points at the calling test's own counter, which must outlive the engine's use of the recipe.
  int* effects;
};

Popup make_popup(Engine& engine, bool sound_timed, int* effects) {
  Object& o = engine.create_object("Notice");
  Object& next = engine.create_object("Next");
  AudioSource& source = o.add_component<AudioSource>();
  engine.begin_batch();
  popup_scaling& popup = o.add_component<popup_scaling>();
  popup.curve = AnimationCurve::linear();
  popup.next_obj = {Ref<Object>(next)};
  popup.is_sound_depended = sound_timed;
  popup.hit_sound = AudioClip::create("hit", 0.5);
  // The lambda captures the pointer by value, so it stays usable after this helper returns. It
  // creates the effect without a parent, which lets a test find it by the path "/HitEffect", and
  // places it exactly where the popup asks.
  popup.sound_end_effect = Prefab([effects](Engine& e, const Vec3& at, const Quat&) -> Object& {
    ++*effects;
    Object& made = e.create_object("HitEffect");
    made.transform().set_position(at);
    return made;
  });
  engine.end_batch();
  return {&popup, &source, &next, effects};
}

// The popup has a hit sound and an effect recipe here too, so the zero count shows that
// is_sound_depended alone decides whether a hit happens. Unlike a slide, it keeps its next object
// hidden until the growth is complete.
TEST_F(Prompts, AScaleInShowsItsNextObjectsOnlyAtTheEnd) {
  int effects = 0;
  Popup p = make_popup(engine, false, &effects);
  engine.step_frame();
  EXPECT_FLOAT_EQ(p.popup->game_object().transform().local_scale().x, p.popup->initial_scale_factor);
  while (p.popup->incrementStep < 1) {
    EXPECT_FALSE(p.next->active_self());
    engine.step_frame();
  }
  engine.step_frame();
  EXPECT_TRUE(p.next->active_self());
  EXPECT_NEAR(p.popup->game_object().transform().local_scale().x, p.popup->final_scale_factor, 0.02);
  EXPECT_EQ(effects, 0) << "only a sound-timed popup has a hit";
}

// With sound on, a 0.5 s clip gives speed 2, or 2/60 a frame, so progress reaches 0.1 in 3 frames.
// The other 0.9 runs at 1/60 a frame and takes 54, making 57. Muted, the first tenth also runs at
// 1/60 and takes 6 frames, making 60. The effect appears in both cases, but the sound plays only
// in the first.
TEST_F(Prompts, ASoundTimedPopupHitsOnceInItsLifeWithSoundOnOrMuted) {
  // Up to the hit the growth follows the 0.5 s hit sound (or speed 1 when muted), then speed 1.
  const struct {
    bool muted;
    int hit_frame;
    int first_frames;
    int hits_heard;
  } cases[] = {{false, 3, 57, 1}, {true, 6, 60, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.muted ? "muted" : "sound on");
    Engine fresh(EngineOptions::quiet());
    GameManager1::isSoundMute = c.muted;
    int effects = 0;
    Popup p = make_popup(fresh, true, &effects);
    int frames = 0;
    while (effects == 0 && frames < 100) {
      fresh.step_frame();
      ++frames;
    }
    EXPECT_EQ(frames, c.hit_frame) << "the hit lands a tenth of the way in";
    frames += frames_to_finish(fresh, *p.popup);
    EXPECT_NEAR(frames, c.first_frames, 1);
    EXPECT_EQ(effects, 1) << "the effect appears at the hit";
    EXPECT_EQ(p.source->one_shots_played(), c.hits_heard);
    EXPECT_FALSE(p.popup->is_sound_depended) << "later shows are timed by speed and silent";
    Object* effect = fresh.find_path("/HitEffect");
    ASSERT_NE(effect, nullptr);
    // The recipe uses the position it is given, so this depth comes from the popup and not from
    // the effect.
    EXPECT_FLOAT_EQ(effect->transform().position().z, p.popup->instantiate_z_pos);
    for (int show = 0; show < 2; ++show) {
      p.popup->game_object().set_active(false);
      p.popup->game_object().set_active(true);
      // The hit has cleared is_sound_depended, so later shows run at speed 1 from start to end: 60
      // frames even with sound on, where the first show took 57.
      EXPECT_NEAR(frames_to_finish(fresh, *p.popup), 60, 2);
    }
    EXPECT_EQ(effects, 1) << "once in the popup's life";
    EXPECT_EQ(p.source->one_shots_played(), c.hits_heard);
  }
}

}  // namespace
}  // namespace ih::test
