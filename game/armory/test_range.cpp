/*
 * Runs a shooting range in which a weapon can be tried one upgrade level above the owned ones
 * without spending coins. start reads the owned levels from Prefs into owned_, and try_next_level
 * flips flags in trying_; arm combines the two, puts the result on the weapon and redraws the
 * figures. Nothing here writes the levels back, so a trial ends with the scene. Each frame update
 * compares the soldiers' hit points with those last seen to report hits, replaces fallen targets
 * and the barrel, and reads the keys, while late_update places the floating labels.
 */
#include "game/armory/test_range.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/armory/guns.h"
#include "game/armory/weapon_statistics.h"
#include "game/audio/play_fx.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_input.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_attack.h"
#include "game/kit/soldiers/soldier_prefab.h"
#include "game/kit/weapons/explosive_barrel.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/kit/weapons/weapon_prefab.h"
#include "game/menus/loading_text.h"
#include "game/ui/scene_refs.h"
#include "game/menus/Language_Changer_Manager.h"

namespace ih {

namespace {
std::string tr(const std::string& key) { return Language_Changer_Manager::translate(key); }
std::string compose(const std::string& key, const std::vector<std::string>& values) {
  return Language_Changer_Manager::compose(key, values);
}
}  // namespace

namespace {

constexpr const char* k_menu_scene = "main_menu";
constexpr std::array<KeyCode, 3> k_try_keys{KeyCode::F1, KeyCode::F2, KeyCode::F3};

/// A soldier's head multiplier when no soldier stands in the range to ask.
constexpr float k_head_shot_multiplier = 3.0f;

std::string whole(float v) { return std::to_string(static_cast<long long>(std::lround(v))); }

Statistic statistic_of(int index) { return k_statistics[static_cast<size_t>(index)]; }

}  // namespace

// ---- Setting up --------------------------------------------------------------------------------

Weapon* test_range::weapon() const {
  // Any missing link, be it the player, the holder or the weapon, yields null, so callers check
  // the result before using it.
  const FpsPlayer* p = player.get();
  const WeaponHolder* holder = p ? p->weapons() : nullptr;
  return holder ? holder->weapon_by_number(test_weapon_no) : nullptr;
}

void test_range::start() {
  if (const Weapon* w = weapon()) {
    for (int i = 0; i < 3; ++i) {
      const UpgradeBar& bar = statistic_bar(w->stats, statistic_of(i));
      const std::string key = statistic_pref_key(test_weapon_no, statistic_of(i));
      // A level the armory never wrote is the bar's first, as the mission reads it.
      owned_[static_cast<size_t>(i)] = Prefs::has_key(key) ? Prefs::get_int(key, bar.initial_level) : bar.initial_level;
    }
    if (Text* t = title_text.get()) {
      // A weapon tried before it is bought says what it costs.
      t->text = guns::is_owned(test_weapon_no)
                    ? compose("TEST RANGE  \xC2\xB7  {0}", {upper_case(w->stats.name)})
                    : compose("TEST RANGE  \xC2\xB7  {0}  \xC2\xB7  {1} COINS",
                              {upper_case(w->stats.name), std::to_string(w->stats.price)});
    }
  } else {
    Log::warning("test_range: the player holds no weapon " + std::to_string(test_weapon_no));
  }
  // Arming comes after the loop above because it reads owned_; without a weapon the default levels
  // of 1 stay in place.
  arm();
  for (Lane& lane : lanes) spawn(lane);
  ui::set_active(menu_panel, false);
  log(tr("Shoot a soldier: every hit shows here"));
}

void test_range::spawn(Lane& lane) {
  SoldierSettings settings;
  settings.name = "Target";  // "Target10m": a name the console can reach
  for (char c : lane.name) {
    if (c != ' ') settings.name += c;
  }
  settings.position = lane.spot;
  settings.yaw = lane.yaw;
  // Attacking is refused in the settings as well as by disabling the attack component below.
  settings.allow_to_attack = false;
  settings.hit_points = target_hit_points;
  Object& o = make_soldier(game_object().engine(), settings);
  // A target stands still and never fires; the lane walks it if it should move.
  if (auto* ai = o.get_component<SoldierAI>()) ai->set_enabled(false);
  if (auto* attack = o.get_component<SoldierAttack>()) attack->set_enabled(false);
  Soldier* soldier = o.get_component<Soldier>();
  lane.soldier = Ref<Soldier>(soldier);
  // The remembered hit points start at the new soldier's own, so watch does not take the
  // replacement for a hit. The distance in walked is kept, and a moving lane carries on its swing
  // from where it was.
  lane.shown_hit_points = soldier ? soldier->hit_points : 0.0f;
  lane.hits = 0;
  lane.respawn_at = -1.0f;
}

// The menu stops time through a scale that is not this component's own, so leaving the scene with
// the menu open would otherwise keep time stopped.
void test_range::on_destroy() { Time::set_time_scale(1.0f); }

// ---- Levels and what they do ------------------------------------------------------------------

int test_range::applied_level(int statistic) const {
  const Weapon* w = weapon();
  const size_t i = static_cast<size_t>(statistic);
  // Without a weapon there is no final level to cap against, so the owned level is returned as it
  // is.
  if (!w) return owned_[i];
  const UpgradeBar& bar = statistic_bar(w->stats, statistic_of(statistic));
  // With level 2 owned and a trial on, this gives 3; if the final level is 2, the cap keeps it at
  // 2.
  return std::min(owned_[i] + (trying_[i] ? 1 : 0), bar.final_level);
}

void test_range::arm() {
  // The three levels are applied together, in the order clip size, damage, stability, so a change
  // to one also reapplies the other two.
  if (Weapon* w = weapon()) w->apply_levels(applied_level(0), applied_level(1), applied_level(2));
  show_stats();
}

int test_range::hits_to_kill(bool head) const {
  const Weapon* w = weapon();
  if (!w) return 0;
  // The soldier's own rules: every hit counts double, a head hit more again; a shotgun's
  // pellets are counted as all landing.
  float head_multiplier = k_head_shot_multiplier;
  for (const Lane& lane : lanes) {
    // The multiplier comes from the last lane that still has a soldier; the constant serves when
    // none has one.
    if (const Soldier* s = lane.soldier.get()) head_multiplier = s->head_shot_multiplier;
  }
  const float pellets = w->IsGernade ? 1.0f : static_cast<float>(std::max(w->stats.pellets, 1));
  float per_hit = w->damage * Soldier::k_damage_factor * pellets;
  if (head) per_hit *= head_multiplier;
  // A weapon that does no damage has no number of hits that kills, and 0 stands for that instead
  // of a division by zero.
  if (per_hit <= 0.0f) return 0;
  // With 100 hit points and 44 a hit the quotient is 2.27, so 3 hits are needed. The small
  // subtraction keeps a quotient such as 4.00001, which is 4 plus float error, from being rounded
  // up to 5.
  return static_cast<int>(std::ceil(target_hit_points / per_hit - 1e-4f));
}

void test_range::try_next_level(int statistic) {
  // The number arrives as a message argument, so it is checked before it is used to index the
  // three-entry arrays.
  if (statistic < 0 || statistic > 2) {
    Log::warning("test_range: there is no statistic " + std::to_string(statistic) + " to try");
    return;
  }
  const Weapon* w = weapon();
  const size_t i = static_cast<size_t>(statistic);
  if (!w) return;
  // The top-level check applies only when switching a trial on; switching one off has to stay
  // possible.
  if (!trying_[i] && owned_[i] >= statistic_bar(w->stats, statistic_of(statistic)).final_level) {
    log(compose("{0} is at its top level already", {tr(statistic_caption(statistic_of(statistic)))}));
    return;
  }
  // The flag is flipped before arm, which reads it through applied_level, and the log line below
  // words itself by the new state.
  trying_[i] = !trying_[i];
  arm();
  log(compose(trying_[i] ? "Trying the next {0} level, with a fresh clip" : "Back to your own {0} level, with a fresh clip",
              {tr(statistic_caption(statistic_of(statistic)))}));
  ui::cue(play_fx::k_click);
}

void test_range::show_stats() {
  const Weapon* w = weapon();
  if (!w) return;
  const WeaponSpec& stats = w->stats;
  if (Text* t = stats_text.get()) {
    // These figures come from the weapon itself, so they include the levels on trial, unlike the
    // preview lines further down.
    t->text = whole(static_cast<float>(w->clip_size)) + " " + tr(statistic_unit(stats, Statistic::ClipSize)) +
              "  \xC2\xB7  " + whole(w->damage) + " " + tr(statistic_unit(stats, Statistic::Damage)) + "  \xC2\xB7  " +
              whole(static_cast<float>(w->ammo)) + " " + tr(statistic_unit(stats, Statistic::Stability));
  }
  if (Text* t = kill_text.get()) {
    const auto hits = [](int n) { return compose(n == 1 ? "{0} hit" : "{0} hits", {std::to_string(n)}); };
    t->text = compose("A soldier falls to {0} to the body or {1} to the head",
                      {hits(hits_to_kill(false)), hits(hits_to_kill(true))});
  }
  for (int i = 0; i < 3; ++i) {
    const Statistic statistic = statistic_of(i);
    const UpgradeBar& bar = statistic_bar(stats, statistic);
    // The preview starts from the owned level even during a trial, so it keeps comparing what the
    // player has with what the coins would buy. The trial shows only as the added "TRYING".
    const int owned = owned_[static_cast<size_t>(i)];
    const std::string caption = tr(statistic_caption(statistic));
    const std::string unit = tr(statistic_unit(stats, statistic));
    std::string line;
    if (owned >= bar.final_level) {
      line = caption + "   " + whole(bar.value_at(owned)) + " " + unit + "   " + tr("top level");
    } else {
      line = caption + "   " + whole(bar.value_at(owned)) + " \xE2\x96\xB8 " + whole(bar.value_at(owned + 1)) + " " +
             unit + "   " + compose("{0} coins", {std::to_string(bar.price_at(owned + 1))}) +
             (trying_[static_cast<size_t>(i)] ? "   " + tr("TRYING") : "");
    }
    for (const Ref<Text>* shown : {&preview_texts[static_cast<size_t>(i)], &menu_try_texts[static_cast<size_t>(i)]}) {
      if (Text* t = shown->get()) t->text = line;
    }
  }
}

// ---- Every frame --------------------------------------------------------------------------------

void test_range::update() {
  const float now = Time::time();
  const float dt = Time::delta_time();
  // watch goes first, so a soldier it has just spawned is moved to its place in the swing within
  // the same frame.
  for (Lane& lane : lanes) {
    watch(lane, now);
    walk(lane, dt);
  }
  keep_barrel(now);
  if (Text* t = ammo_text.get()) {
    if (const Weapon* w = weapon()) t->text = std::to_string(w->bullets_in_clip) + " / " + std::to_string(w->ammo);
  }

  const bool menu_open = menu_panel && menu_panel->active_self();
  // The frame in which close_menu ran is skipped too; otherwise the Escape press that closed the
  // menu could be read again here and reopen it.
  if (menu_open || Time::frame_count() == menu_closed_frame_) return;
  if (Input::get_key_down(KeyCode::Escape)) {
    open_menu();
    return;
  }
  for (int i = 0; i < 3; ++i) {
    if (Input::get_key_down(k_try_keys[static_cast<size_t>(i)])) try_next_level(i);
  }
}

void test_range::watch(Lane& lane, float now) {
  Soldier* soldier = lane.soldier.get();
  // Hits are found by comparing hit points, so several pellets landing between two looks count as
  // one hit. A fall from 100 to 56 is logged as 44 damage with 56 left. The margin ignores float
  // noise.
  if (soldier && soldier->hit_points < lane.shown_hit_points - 1e-3f) {
    const float damage = lane.shown_hit_points - soldier->hit_points;
    lane.shown_hit_points = soldier->hit_points;
    ++lane.hits;
    std::string line = lane.name + "   " + tr(soldier->last_hit_was_head() ? "HEAD" : "body") + "   " +
                       compose("{0} damage", {whole(damage)});
    if (soldier->is_dead()) {
      line += "   " + compose(lane.hits == 1 ? "DOWN after {0} hit" : "DOWN after {0} hits", {std::to_string(lane.hits)});
    } else {
      line += "   " + compose("{0} left", {whole(soldier->hit_points)});
    }
    log(line);
  }
  // A soldier whose object is gone counts as fallen, so its lane is refilled as well.
  if (soldier && !soldier->is_dead()) return;
  // The first frame after the fall sets the time and later frames wait for it. spawn puts it back
  // to -1, ready for the next fall.
  if (lane.respawn_at < 0.0f) lane.respawn_at = now + respawn_delay;
  if (now >= lane.respawn_at) spawn(lane);
}

void test_range::walk(Lane& lane, float dt) {
  Soldier* soldier = lane.soldier.get();
  if (lane.walk <= 0.0f || !soldier || soldier->is_dead()) return;
  // To and fro across the lane, easing at the ends as someone turning round.
  lane.walked += dt * lane.walk_speed;
  // Dividing by the reach makes walk_speed the speed at mid-lane, whatever the reach. With a reach
  // of 3 m at 2.2 m a second, a full swing covers 2π × 3, about 18.8 m of walked, and takes some
  // 8.6 seconds.
  const float phase = lane.walked / lane.walk;
  soldier->transform().set_position(lane.spot + Vec3(lane.walk * std::sin(phase), 0, 0));
}

void test_range::keep_barrel(float now) {
  const ExplosiveBarrel* b = barrel.get();
  if (b && !b->exploded()) return;
  // A value of -1 means no return is planned. The first look at a missing or exploded barrel sets
  // the time, and it is cleared again just before the new barrel is made.
  if (barrel_back_at_ < 0.0f) {
    barrel_back_at_ = now + barrel_respawn_delay;
    return;
  }
  if (now < barrel_back_at_) return;
  barrel_back_at_ = -1.0f;
  barrel = Ref<ExplosiveBarrel>(make_explosive_barrel(game_object().engine(), barrel_spot).get_component<ExplosiveBarrel>());
}

void test_range::late_update() {
  // The labels float over the soldiers' heads, wherever the player looks from; a farther
  // soldier's label moves up out of the way of a nearer one's.
  const Camera* camera = Camera::main();
  // Labels are placed in the order of lanes, and a later one gives way to those before it, so the
  // nearer lanes have to come first in the list.
  std::vector<Rect> placed;
  for (Lane& lane : lanes) {
    RectTransform* label = lane.label.get();
    if (!label) continue;
    const Soldier* soldier = lane.soldier.get();
    const bool alive = soldier && !soldier->is_dead();
    // The starting depth of -1 hides the label when there is no camera or no living soldier; a
    // point behind the camera fails the same test below.
    Vec3 at{0, 0, -1};
    if (camera && alive) at = camera->world_to_screen_point(soldier->head_position() + Vec3(0, 0.55f, 0));
    const bool shown = at.z > 0.0f;
    label->game_object().set_active(shown);
    if (!shown) continue;
    label->set_screen_pivot({at.x, at.y});
    Rect r = label->screen_rect();
    // Moving above one label can run into another that was already checked, so the pass repeats
    // until nothing moves. It ends because r.y only rises, and a label once cleared is never met
    // again.
    for (bool moved = true; moved;) {
      moved = false;
      for (const Rect& other : placed) {
        const bool overlap = r.x < other.x_max() && other.x < r.x_max() && r.y < other.y_max() && other.y < r.y_max();
        if (!overlap) continue;
        r.y = other.y_max() + 2.0f;
        moved = true;
      }
    }
    // r.y is the wanted bottom edge, but the label is placed by its pivot, so the pivot's height
    // above the bottom is added back. With the pivot at 110, the bottom at 100 and r.y at 122, the
    // pivot goes to 132.
    label->set_screen_pivot({at.x, r.y + (at.y - label->screen_rect().y)});
    placed.push_back(label->screen_rect());
    if (Text* t = lane.label_text.get()) t->text = lane.name + "   " + compose("{0} HP", {whole(soldier->hit_points)});
    if (Image* bar = lane.health.get()) bar->set_fill_amount(soldier->hit_points / std::max(soldier->max_hit_points, 1.0f));
  }
}

void test_range::log(std::string line) {
  log_.push_back(std::move(line));
  while (log_.size() > k_log_lines) log_.pop_front();
  if (Text* t = log_text.get()) {
    std::string all;
    // The text is rebuilt from the kept lines each time, so a line dropped from log_ also leaves
    // the screen.
    for (const std::string& l : log_) all += (all.empty() ? "" : "\n") + l;
    t->text = all;
  }
}

// ---- The menu and the way back ------------------------------------------------------------------

void test_range::open_menu() {
  Object* menu = menu_panel.get();
  // Without a panel time is not stopped and input is not blocked, since the player would have no
  // menu to resume from.
  if (!menu) return;
  menu->set_active(true);
  Time::set_time_scale(0.0f);
  if (FpsPlayer* p = player.get()) {
    if (PlayerInput* in = p->input()) in->set_blocked(true);
  }
  ui::cue(play_fx::k_click);
}

void test_range::close_menu() {
  ui::set_active(menu_panel, false);
  // Remembered so that update ignores its keys for the rest of this frame.
  menu_closed_frame_ = Time::frame_count();
  Time::set_time_scale(1.0f);
  if (FpsPlayer* p = player.get()) {
    if (PlayerInput* in = p->input()) in->set_blocked(false);
  }
  ui::cue(play_fx::k_click);
}

void test_range::back_to_armory() {
  // Time runs again before the loading panel is looked up, so even the failing path below does not
  // leave the game stopped.
  Time::set_time_scale(1.0f);
  Object* loading = loading_panel.get();
  if (!loading) {
    Log::warning("test_range: there is no loading panel to go back with");
    return;
  }
  ui::set_active(menu_panel, false);
  loading->set_active(true);
  loading->send_message(loading_text::k_start_loading, std::string(k_menu_scene));
  ui::cue(play_fx::k_click);
}

void test_range::bind(MessageTable& t) {
  t.on("back_to_armory", &test_range::back_to_armory);
  t.on("open_menu", &test_range::open_menu);
  t.on("close_menu", &test_range::close_menu);
  t.on("try_next_level", &test_range::try_next_level);
}

}  // namespace ih
