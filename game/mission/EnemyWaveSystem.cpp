/*
 * Drives the enemy side of a mission by deaths: awake hooks the kit's enemy_died event to
 * EnemyDiedNew, and each reported death decides what is spawned next. For a campaign wave, points
 * go from the environment's list into SlectedPoints, a random pick of them into FilteredPoints,
 * and the soldiers created there into EnemySpawned, which the permission methods also work
 * through. WaveSpawned and TotalEnemiesSpawned carry the campaign's progress, while team
 * deathmatch goes by the static kill count in GameManager. load_levels has to run before the first
 * campaign wave, since nothing spawns without level data.
 */
#include "game/mission/EnemyWaveSystem.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/kit_events.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/weapons/explosion.h"
#include "game/mission/CameraShake.h"
#include "game/mission/EnemyType.h"
#include "game/mission/game_starter.h"
#include "game/kit/kit_hook.h"
#include "game/mission/GameManager.h"
#include "game/state/pref_keys.h"

namespace ih {

namespace {

/// The component the audio settings put on an enemy to follow the sound switch.
constexpr const char* k_sound_switch_class = "music_sound_on_off";

// Compares the live objects behind the references. Pass a live `o`, since null would match an
// entry whose object is gone.
bool contains(const std::vector<Ref<Object>>& list, const Object* o) {
  return std::any_of(list.begin(), list.end(), [o](const Ref<Object>& r) { return r.get() == o; });
}

/// Entries of `list` that still exist.
std::vector<Object*> live(const std::vector<Ref<Object>>& list) {
  std::vector<Object*> out;
  out.reserve(list.size());
  for (const Ref<Object>& r : list) {
    if (Object* o = r.get()) out.push_back(o);
  }
  return out;
}

/// A uniformly drawn live entry of `points`, or null when none exists.
Object* random_point(const std::vector<Ref<Object>>& points) {
  const std::vector<Object*> alive = live(points);
  if (alive.empty()) return nullptr;
  return alive[static_cast<size_t>(Random::range(0, static_cast<int>(alive.size())))];
}

/// A uniformly drawn live entry of `points` not yet in `taken`, or null when every one is.
/// Drawing among the free entries ends even when too few are left (drawing until a free one
/// turns up would not).
Object* random_free_point(const std::vector<Ref<Object>>& points, const std::vector<Ref<Object>>& taken) {
  std::vector<Object*> free;
  for (Object* o : live(points)) {
    // The second test drops a point listed twice, so it gets no double chance in the draw.
    if (!contains(taken, o) && std::find(free.begin(), free.end(), o) == free.end()) free.push_back(o);
  }
  if (free.empty()) return nullptr;
  return free[static_cast<size_t>(Random::range(0, static_cast<int>(free.size())))];
}

Soldier* soldier_of(Object* o) { return o ? o->get_component<Soldier>() : nullptr; }

void set_allowed(Object& enemy, bool allowed) {
  if (SoldierAI* ai = enemy.get_component<SoldierAI>()) ai->IsAllowToAttack = allowed;
}

bool is_team_deathmatch() { return GameManager::ModeNum != static_cast<int>(EnemyType::Compaign); }

}  // namespace

// ---- Level data ---------------------------------------------------------------------------------

void EnemyWaveSystem::load_levels(const LevelCatalog& catalog) {
  // The three arrays are cleared and filled together, so one mission index fits all of them and
  // loading again does not append.
  MyLevels.clear();
  MinDistEnemiesFromPlayer.clear();
  MaxDistEnemiesFromPlayer.clear();
  for (const MissionLevel& m : catalog.missions()) {
    MyLevels.push_back(m.level);
    MinDistEnemiesFromPlayer.push_back(m.MinDistEnemiesFromPlayer);
    MaxDistEnemiesFromPlayer.push_back(m.MaxDistEnemiesFromPlayer);
  }
}

// Entry 0 is not playable, so a table needs two entries before anything but 0 comes back. With 11
// entries, level 15 gives 10 and level 0 gives 1.
int EnemyWaveSystem::level_index(int level_no) const {
  const int last = static_cast<int>(MyLevels.size()) - 1;
  if (last < 1) return 0;
  return std::clamp(level_no, 1, last);
}

const std::vector<Waves>& EnemyWaveSystem::current_waves() const {
  // A static empty list gives the returned reference something that outlives the call.
  static const std::vector<Waves> k_none;
  const int index = level_index(GameManager::level_no);
  if (index == 0) return k_none;
  return MyLevels[static_cast<size_t>(index)].NumOfWaves;
}

// ---- Campaign waves -----------------------------------------------------------------------------

void EnemyWaveSystem::CheckDistanceAndSpawnEnemyNew(Object* reference) {
  // The early returns below come before any list or the wave counter changes, so a later call can
  // still send the same wave.
  if (!reference) reference = Player.get();
  game_starter* starter = StarterScript.get();
  if (!reference || !starter) {
    Log::error("EnemyWaveSystem: no reference point or no game_starter; no wave spawned");
    return;
  }
  const int index = level_index(GameManager::level_no);
  if (index == 0) {
    Log::error("EnemyWaveSystem: no level data loaded; no wave spawned");
    return;
  }
  if (index != GameManager::level_no && !told_level_fallback_) {
    told_level_fallback_ = true;  // once a mission, not once a wave
    Log::warning("EnemyWaveSystem: mission " + std::to_string(GameManager::level_no) +
                 " is not in the level table; playing mission " + std::to_string(index) + "'s waves");
  }
  const std::vector<Waves>& waves = MyLevels[static_cast<size_t>(index)].NumOfWaves;
  // WaveSpawned is both the number of waves sent and the index of the next: at 2 the third wave is
  // due, and in a mission of three waves 3 stops here.
  if (WaveSpawned < 0 || WaveSpawned >= static_cast<int>(waves.size())) {
    Log::warning("EnemyWaveSystem: mission " + std::to_string(index) + " has no wave " +
                 std::to_string(WaveSpawned + 1));
    return;
  }
  const Waves& wave = waves[static_cast<size_t>(WaveSpawned)];
  const float min_distance = index < static_cast<int>(MinDistEnemiesFromPlayer.size())
                                 ? MinDistEnemiesFromPlayer[static_cast<size_t>(index)] : 0.0f;
  const float max_distance = index < static_cast<int>(MaxDistEnemiesFromPlayer.size())
                                 ? MaxDistEnemiesFromPlayer[static_cast<size_t>(index)] : 0.0f;

  SlectedPoints.clear();
  FilteredPoints.clear();
  // Dropping the last wave's soldiers from the list limits the permission methods to the wave now
  // being created.
  EnemySpawned.clear();

  const Vec3 from = reference->transform().position();
  for (const Ref<Object>& ref : starter->SpawningPoints) {
    const Object* p = ref.get();
    if (!p) continue;
    const float d = glm::distance(p->transform().position(), from);
    // Both ends count as inside: with a band of 20 to 50 m, a point at 50 m passes and one at 51 m
    // does not, while a maximum of 0 lets both through.
    const bool passes = max_distance == 0.0f ? d >= min_distance : (d >= min_distance && d <= max_distance);
    if (passes) SlectedPoints.push_back(ref);
  }
  if (SlectedPoints.empty()) {
    fall_back_to_nearest(starter->SpawningPoints, from, min_distance, max_distance, wave.NumOfEnemiesInWave);
  }
  if (!SlectedPoints.empty()) {
    choose_points(wave.NumOfEnemiesInWave);
    spawn_on_chosen(EnemyToSpawn);
  }

  // Snipers reuse the two point lists, so the assault soldiers must be spawned first. Their points
  // are not measured against the distance band. The count is checked here because choose_points
  // picks at least one point from a filled list, even for 0.
  if (starter->SnipersAllowed && wave.NumOfSniperEnemies > 0) {
    SlectedPoints.clear();
    FilteredPoints.clear();
    for (const Ref<Object>& ref : starter->SniperSpawningPoints) {
      if (ref) SlectedPoints.push_back(ref);
    }
    if (SlectedPoints.empty()) {
      Log::warning("EnemyWaveSystem: snipers are allowed but the environment has no sniper point");
    } else {
      choose_points(wave.NumOfSniperEnemies);
      spawn_on_chosen(SniperEnemy);
    }
  }

  // Counted from the list, not from the wanted numbers, so too few points or a missing template
  // lowers the deaths needed to clear the wave.
  TotalEnemiesSpawned = static_cast<int>(EnemySpawned.size());
  // Later waves may attack at once. The first gets no permission here; MakeEneiesAllowAttack or
  // StartAllEnemies can grant it. The list must be complete by now, as only soldiers in it are
  // reached.
  if (WaveSpawned > 0) MakeEneiesAllowAttack();
  ++WaveSpawned;

  if (TotalEnemiesSpawned == 0) {
    // Nobody would ever report this wave's end: count it as cleared at once.
    Log::error("EnemyWaveSystem: wave " + std::to_string(WaveSpawned) + " found no spawn point; skipped");
    // This may lead straight back into this method. WaveSpawned has already risen, so the chain is
    // no longer than the waves left.
    wave_cleared();
  }
}

void EnemyWaveSystem::fall_back_to_nearest(const std::vector<Ref<Object>>& points, const Vec3& from,
                                           float min_distance, float max_distance, int wanted) {
  struct Candidate {
    Ref<Object> point;
    float gap;  // how far outside the band it lies
  };
  std::vector<Candidate> candidates;
  for (const Ref<Object>& ref : points) {
    const Object* p = ref.get();
    if (!p) continue;
    const float d = glm::distance(p->transform().position(), from);
    // In a band of 20 to 50 m, a point at 15 m has a gap of 5 and one at 58 m a gap of 8, so the
    // nearer miss is taken first.
    const float gap = d < min_distance ? min_distance - d : (max_distance > 0.0f && d > max_distance ? d - max_distance : 0.0f);
    candidates.push_back({ref, gap});
  }
  if (candidates.empty()) return;
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.gap < b.gap; });
  // At least one point is taken, even for a wave of 0, and never more than there are.
  const size_t n = std::min(candidates.size(), static_cast<size_t>(std::max(wanted, 1)));
  for (size_t i = 0; i < n; ++i) SlectedPoints.push_back(candidates[i].point);
  Log::warning("EnemyWaveSystem: no spawn point lies between " + std::to_string(min_distance) + " and " +
               std::to_string(max_distance) + " m; using the " + std::to_string(n) + " nearest the band");
}

void EnemyWaveSystem::choose_points(int wanted) {
  FilteredPoints.clear();
  if (SlectedPoints.empty()) return;
  FilteredPoints.push_back(SlectedPoints[static_cast<size_t>(
      Random::range(0, static_cast<int>(SlectedPoints.size())))]);
  if (static_cast<int>(SlectedPoints.size()) < wanted) {
    // Too few points: the wave is smaller, on every point that passed.
    FilteredPoints = SlectedPoints;
    return;
  }
  // Starts at 1 because the first point is already in the list. Each pick is added before the next
  // draw, which keeps two soldiers off one point.
  for (int count = 1; count < wanted; ++count) {
    Object* next = random_free_point(SlectedPoints, FilteredPoints);
    if (!next) break;
    FilteredPoints.emplace_back(next);
  }
}

Object* EnemyWaveSystem::spawn_at(const Prefab& prefab, const Object& point) {
  if (!prefab) {
    Log::error("EnemyWaveSystem: a soldier template is not set; nobody spawned");
    return nullptr;
  }
  Object* enemy = prefab.instantiate(point.transform().position());
  // Only a soldier that was really created enters the list, so the counts taken from it hold no
  // failed spawn.
  if (enemy) EnemySpawned.emplace_back(enemy);
  return enemy;
}

void EnemyWaveSystem::spawn_on_chosen(const Prefab& prefab) {
  // Copied first: a soldier's creation must not see the list it is spawned from change.
  const std::vector<Object*> points = live(FilteredPoints);
  for (Object* point : points) spawn_at(prefab, *point);
}

void EnemyWaveSystem::wave_cleared() {
  // WaveSpawned already includes the wave just cleared: in a mission of three waves, 2 sends the
  // third and 3 reports the win.
  if (WaveSpawned < static_cast<int>(current_waves().size())) {
    CheckDistanceAndSpawnEnemyNew(Player.get());
  } else if (GameManager* manager = GameManagerScript.get()) {
    manager->CallGameWon();
  } else {
    Log::error("EnemyWaveSystem: the last wave is cleared but no GameManager is set");
  }
}

// ---- Team deathmatch ----------------------------------------------------------------------------

void EnemyWaveSystem::SpawnEnemyNewTdm() {
  game_starter* starter = StarterScript.get();
  if (!starter) {
    Log::error("EnemyWaveSystem: no game_starter; no squad spawned");
    return;
  }
  SlectedPoints.clear();
  FilteredPoints.clear();
  Object* first = random_point(starter->SpawningPointsEnemyTdm);
  if (!first) {
    Log::error("EnemyWaveSystem: the environment has no team-deathmatch enemy point; no squad spawned");
    return;
  }
  FilteredPoints.emplace_back(first);
  spawn_at(EnemyToSpawnTdm, *first);

  // Counts squad places, with the sniper taking one: after both, two assault soldiers are still to
  // come, and without a sniper three.
  int counter = 1;
  if (starter->SnipersAllowed) {
    if (Object* post = random_point(starter->SpawningPointsSniperEnemyTdm)) {
      spawn_at(SniperEnemy, *post);
      counter = 2;
    } else {
      Log::warning("EnemyWaveSystem: snipers are allowed but there is no team-deathmatch sniper point");
    }
  }
  while (counter < k_tdm_squad) {
    Object* point = random_free_point(starter->SpawningPointsEnemyTdm, FilteredPoints);
    if (!point) {
      Log::error("EnemyWaveSystem: only " + std::to_string(FilteredPoints.size()) +
                 " distinct team-deathmatch enemy points; the squad stays at " + std::to_string(counter));
      break;
    }
    FilteredPoints.emplace_back(point);
    spawn_at(EnemyToSpawnTdm, *point);
    ++counter;
  }
  // Read from the list because `counter` also rises when a spawn returned nobody. This method
  // grants no permission to attack; MakeEneiesAllowAttack or StartAllEnemies can do so for the
  // whole squad.
  TotalEnemiesSpawned = static_cast<int>(EnemySpawned.size());
}

void EnemyWaveSystem::EnemyDiedNew(bool isSniperEnemy) {
  // Both counters move before anything reads them, so the display, the kill limit and the wave
  // check below include this death.
  --TotalEnemiesSpawned;
  ++GameManager::soldier_killed;
  // The kill counter moves with every kill, in the campaign as in team deathmatch.
  if (InGameGUI* gui = InGameGuiScript.get()) gui->UpdateDeathCounts();

  if (is_team_deathmatch()) {
    play_dead_sound();
    if (GameManager::soldier_killed == 1) {
      if (AudioSource* voice = VocalAudio.get(); voice && FirstPoint) voice->play_one_shot(FirstPoint);
    }
    // With a limit of 20, the 20th kill reports the win and returns before a replacement is
    // created.
    if (GameManager::soldier_killed >= GameManager::EnemiesTdm) {
      if (GameManager* manager = GameManagerScript.get()) manager->CallGameWon();
      return;
    }
    game_starter* starter = StarterScript.get();
    if (!starter) return;
    Object* enemy = nullptr;
    // The replacement is of the kind that fell. A sniper falls back to an assault point when there
    // is no sniper post, and occupied points are not ruled out for either kind.
    if (isSniperEnemy) {
      Object* post = random_point(starter->SpawningPointsSniperEnemyTdm);
      if (!post) post = random_point(starter->SpawningPointsEnemyTdm);
      if (post) enemy = spawn_at(SniperEnemy, *post);
    } else if (Object* point = random_point(starter->SpawningPointsEnemyTdm)) {
      enemy = spawn_at(EnemyToSpawnTdm, *point);
      // A fresh assault soldier blinks and cannot be hurt for a moment: no spawn kills.
      if (Soldier* s = soldier_of(enemy)) {
        s->CanGetDamage = false;
        s->CanBlink = true;
      }
    }
    if (!enemy) {
      Log::error("EnemyWaveSystem: no point to send a replacement to");
      return;
    }
    if (Soldier* s = soldier_of(enemy)) s->HuntPlayer = true;
    // A replacement can arrive after the squad-wide permission calls, so it gets its own here.
    set_allowed(*enemy, true);
    return;
  }

  // A wave of four assault soldiers and one sniper moves on at the fifth death, whoever falls
  // last.
  if (TotalEnemiesSpawned > 0) return;
  wave_cleared();
}

// ---- Permission to attack -------------------------------------------------------------------------

void EnemyWaveSystem::MakeEneiesAllowAttack() {
  for (Object* enemy : live(EnemySpawned)) set_allowed(*enemy, true);
}

// Reaches only soldiers that exist now: a replacement or a later wave created afterwards gets its
// permission on spawning.
void EnemyWaveSystem::StopAllEnemies() {
  for (Object* enemy : live(EnemySpawned)) set_allowed(*enemy, false);
}

void EnemyWaveSystem::StartAllEnemies() {
  for (Object* enemy : live(EnemySpawned)) {
    set_allowed(*enemy, true);
    // Looked up by class name; an enemy without the switch is passed over.
    if (Component* sound_switch = enemy->find_component(k_sound_switch_class)) sound_switch->set_enabled(false);
  }
}

void EnemyWaveSystem::StartAllEnemiesHuntPlayer() {
  const size_t n = EnemySpawned.size();
  for (size_t i = 0; i < n; ++i) {
    // The share is taken over all entries, including soldiers already gone. With five entries,
    // indices 0, 1 and 2 pass, so an odd count rounds up; with none, the loop and its division
    // never run.
    if (static_cast<float>(i) / static_cast<float>(n) >= 0.5f) break;
    if (Soldier* s = soldier_of(EnemySpawned[i].get())) s->HuntPlayer = true;
  }
}

std::vector<Ref<Object>> EnemyWaveSystem::GiveAttackingEnemies() const {
  std::vector<Ref<Object>> attacking;
  for (const Ref<Object>& ref : EnemySpawned) {
    const Soldier* s = soldier_of(ref.get());
    if (s && s->AmAttacking) attacking.push_back(ref);
  }
  return attacking;
}

// ---- Air strike and hints -------------------------------------------------------------------------

void EnemyWaveSystem::ExplosionEffect(const Vec3& position) {
  Engine& engine = game_object().engine();
  if (Camera* cam = Camera::main(engine)) {
    Object& o = cam->game_object();
    CameraShake* shake = o.get_component<CameraShake>();
    // Added on the first blast and reused later. A blast during a running shake restarts it at
    // full strength.
    if (!shake) shake = &o.add_component<CameraShake>();
    shake->shake();
  }
  Explosion::spawn(engine, position, explosion_effect_radius);
  if (AudioSource* source = ExploisionSource.get(); source && ExploisionSound) source->play_one_shot(ExploisionSound);
  // The name has to stay the one registered in bind.
  invoke("AllowAirStrike", k_air_strike_rearm_seconds);
}

void EnemyWaveSystem::explosion_effect_at(Object* where) {
  if (where) ExplosionEffect(where->transform().position());
}

void EnemyWaveSystem::AllowAirStrike() {
  if (InGameGUI* gui = InGameGuiScript.get()) gui->AirStrikePressed = false;
}

void EnemyWaveSystem::ScopePressed() {
  if (Object* hint = ZoomHint.get()) hint->set_active(false);
  if (Object* hint = KnifeKillHint.get()) hint->set_active(true);
}

// The tutorial steps behind these buttons run only before "TutFirstLevel" exists, and mission
// set-up writes it before anything can be pressed.
void EnemyWaveSystem::SwitchButtonPressed() {}
void EnemyWaveSystem::AssaultPressed() {}
void EnemyWaveSystem::SniperPressed() {}

void EnemyWaveSystem::play_dead_sound() const {
  if (AudioSource* voice = VocalAudio.get(); voice && DeadSound) voice->play_one_shot(DeadSound);
}

// ---- Lifecycle --------------------------------------------------------------------------------------

void EnemyWaveSystem::awake() {
  KitEvents& events = game_object().engine().service<KitEvents>();
  // The handlers hold a Ref instead of `this`, so an event arriving after the component is gone
  // finds null and does nothing. `this` is passed only as the owner that on_destroy names when
  // unplugging.
  const Ref<EnemyWaveSystem> self(this);
  KitHook<void(bool)>::plug(events.enemy_died, this, [self](bool is_sniper) {
    if (EnemyWaveSystem* w = self.get()) w->EnemyDiedNew(is_sniper);
  });
  KitHook<void()>::plug(events.scope_first_used, this, [self] {
    if (EnemyWaveSystem* w = self.get()) w->ScopePressed();
  });
  KitHook<void(const Vec3&)>::plug(events.air_strike_blast, this, [self](const Vec3& at) {
    if (EnemyWaveSystem* w = self.get()) w->ExplosionEffect(at);
  });
}

void EnemyWaveSystem::on_destroy() {
  KitEvents& events = game_object().engine().service<KitEvents>();
  KitHook<void(bool)>::unplug(events.enemy_died, this);
  KitHook<void()>::unplug(events.scope_first_used, this);
  KitHook<void(const Vec3&)>::unplug(events.air_strike_blast, this);
}

void EnemyWaveSystem::bind(MessageTable& t) {
  // Messages are matched by these strings, so their spelling has to stay as the senders use it,
  // even when a method is renamed.
  t.on("CheckDistanceAndSpawnEnemyNew", &EnemyWaveSystem::CheckDistanceAndSpawnEnemyNew);
  t.on("SpawnEnemyNewTdm", &EnemyWaveSystem::SpawnEnemyNewTdm);
  t.on("EnemyDiedNew", &EnemyWaveSystem::EnemyDiedNew);
  t.on("MakeEneiesAllowAttack", &EnemyWaveSystem::MakeEneiesAllowAttack);
  t.on("StopAllEnemies", &EnemyWaveSystem::StopAllEnemies);
  t.on("StartAllEnemies", &EnemyWaveSystem::StartAllEnemies);
  t.on("StartAllEnemiesHuntPlayer", &EnemyWaveSystem::StartAllEnemiesHuntPlayer);
  // A message carries no vector: the console names an object to blow up at.
  t.on("ExplosionEffect", &EnemyWaveSystem::explosion_effect_at);
  t.on("AllowAirStrike", &EnemyWaveSystem::AllowAirStrike);
  t.on("ScopePressed", &EnemyWaveSystem::ScopePressed);
  t.on("SwitchButtonPressed", &EnemyWaveSystem::SwitchButtonPressed);
  t.on("AssaultPressed", &EnemyWaveSystem::AssaultPressed);
  t.on("SniperPressed", &EnemyWaveSystem::SniperPressed);
}

}  // namespace ih
