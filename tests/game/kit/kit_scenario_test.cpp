// The whole kit in one headless minute, on each map: a built map, the player with the weapon
// catalogue and twelve hunting soldiers on the map's enemy points. For 20 s the soldiers may not attack,
// then they may; from then on the player aims at the nearest soldier it can see and fires.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/kit/damage.h"
#include "game/kit/environment_catalog.h"
#include "game/kit/kit_events.h"
#include "game/kit/kit_layers.h"
#include "game/kit/map_builder.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_input.h"
#include "game/kit/player/player_look.h"
#include "game/kit/player/player_prefab.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_attack.h"
#include "game/kit/soldiers/soldier_prefab.h"
#include "game/kit/weapon_catalog.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/mission/GameManager.h"

namespace ih::test {
namespace {

constexpr int k_soldiers = 12;
constexpr int k_rifle_slot = 2;
constexpr double k_hold_fire_seconds = 20.0;
constexpr double k_mission_seconds = 60.0;

EngineOptions quiet() {
  return EngineOptions::quiet();
}

struct Squad {
  std::vector<Ref<Soldier>> soldiers;
  std::vector<bool> seen_dead;
  std::vector<int> shots_seen;
  int deaths = 0;

  /// Notes every soldier that died and every shot fired since the last look (bodies vanish
  /// a few seconds after death).
  void watch() {
    for (size_t i = 0; i < soldiers.size(); ++i) {
      Soldier* s = soldiers[i].get();
      if (s) shots_seen[i] = s->get_component<SoldierAttack>()->shots_fired();
      if (seen_dead[i]) continue;
      if (!s || s->is_dead()) {
        seen_dead[i] = true;
        ++deaths;
      }
    }
  }
  int shots() const {
    int n = 0;
    for (int s : shots_seen) n += s;
    return n;
  }
};

/// Parameter: the map number.
class KitScenarioTest : public ::testing::TestWithParam<int> {
 protected:
  Engine engine{quiet()};

  /// The nearest living soldier the camera has a clear shot at (its chest, else its head,
  /// when that is all that shows over cover), and where to aim; null when none.
  Soldier* nearest_in_sight(const Squad& squad, const Vec3& eye, Vec3& aim_at) {
    PhysicsWorld& world = engine.service<PhysicsWorld>();
    Soldier* best = nullptr;
    float best_distance = 1e9f;
    for (const auto& ref : squad.soldiers) {
      Soldier* s = ref.get();
      if (!s || s->is_dead()) continue;
      for (const Vec3& aim : {s->chest_position(), s->head_position()}) {
        const float distance = glm::length(aim - eye);
        if (distance >= best_distance) break;
        RaycastHit hit;
        if (!world.raycast(eye, (aim - eye) / distance, hit, distance + 1.0f, kit_layers::k_shootable)) continue;
        if (damageable_of(hit.object()) != s) continue;
        best = s;
        best_distance = distance;
        aim_at = aim;
        break;
      }
    }
    return best;
  }
};

TEST_P(KitScenarioTest, TwelveSoldiersHuntThePlayerForAMinute) {
  const auto maps = EnvironmentCatalog::load(IRONHOLLOW_SOURCE_DIR "/data");
  ASSERT_TRUE(maps) << maps.error;
  const auto weapons = WeaponCatalog::load(IRONHOLLOW_SOURCE_DIR "/data");
  ASSERT_TRUE(weapons) << weapons.error;
  ASSERT_NE(maps->find(GetParam()), nullptr);
  const MapSpec& map = *maps->find(GetParam());
  ASSERT_GE(map.campaign_enemy.size(), static_cast<size_t>(k_soldiers));
  // No barrels: a stray bullet into one would kill soldiers the player never shot.
  const BuiltMap built = MapBuilder::build(engine, map, nullptr, false);

  int enemy_died_calls = 0;
  // The run-wide count outlives this engine; an earlier map's kills are not this one's.
  const int killed_before = GameManager::SoldiersKilledByPlayerTDM;
  int player_deaths = 0;
  KitEvents& events = engine.service<KitEvents>();
  events.enemy_died = [&](bool is_sniper) {
    EXPECT_FALSE(is_sniper);
    ++enemy_died_calls;
  };
  events.player_died = [&] { ++player_deaths; };

  Object& player_root = make_player(engine, map.campaign_player.front().position, &*weapons);
  FpsPlayer& player = *player_root.get_component_in_children<FpsPlayer>();
  PlayerInput& input = *player.input();
  PlayerLook& look = *player.look();
  WeaponHolder& holder = *player.weapons();
  holder.give_weapon(k_rifle_slot);
  holder.WeaponButtonPressed(k_rifle_slot);

  Squad squad;
  for (int i = 0; i < k_soldiers; ++i) {
    SoldierSettings settings;
    settings.position = map.campaign_enemy[static_cast<size_t>(i)].position;
    settings.yaw = map.campaign_enemy[static_cast<size_t>(i)].yaw;
    settings.hunt_player = true;
    settings.allow_to_attack = false;
    squad.soldiers.emplace_back(make_soldier(engine, settings).get_component<Soldier>());
  }
  squad.seen_dead.assign(squad.soldiers.size(), false);
  squad.shots_seen.assign(squad.soldiers.size(), 0);
  engine.step_frame();
  ASSERT_EQ(holder.current_slot(), k_rifle_slot);
  const float full = player.max_hit_points();
  ASSERT_GT(full, 0.0f);

  auto mean_distance = [&] {
    float sum = 0;
    int n = 0;
    for (const auto& s : squad.soldiers) {
      if (!s || s->is_dead()) continue;
      sum += glm::length(s->feet_position() - player_root.transform().position());
      ++n;
    }
    return n ? sum / static_cast<float>(n) : 0.0f;
  };
  const float start_distance = mean_distance();

  // Hold fire: the soldiers close in and nobody hurts the player.
  while (engine.time().time() < k_hold_fire_seconds) {
    engine.step_frame();
    ASSERT_FLOAT_EQ(player.hit_points(), full) << "hurt at " << engine.time().time() << " s";
  }
  squad.watch();
  EXPECT_EQ(squad.shots(), 0);
  EXPECT_LT(mean_distance(), start_distance * 0.7f) << "they hunt the player";

  // Open fire, both sides.
  for (const auto& s : squad.soldiers) s->get_component<SoldierAI>()->IsAllowToAttack = true;
  float lowest = full;
  int heals = 0;
  int frames_aimed = 0;
  while (engine.time().time() < k_mission_seconds) {
    const Vec3 eye = player.camera->transform().position();
    PlayerIntent intent;
    Vec3 aim_at(0);
    if (nearest_in_sight(squad, eye, aim_at)) {
      const Vec3 to = aim_at - eye;
      look.set_yaw(glm::degrees(std::atan2(to.x, to.z)));
      look.set_pitch(-glm::degrees(std::asin(to.y / glm::length(to))));
      intent.fire = true;
      intent.aim = true;
      ++frames_aimed;
    }
    input.set_script(intent);
    engine.step_frame();
    squad.watch();
    lowest = std::min(lowest, player.hit_points());
    // A medic on call: the test is about the fight, not about the player's death.
    if (player.hit_points() < full * 0.4f) {
      player.game_object().send_message("HealPlayer", full);
      ++heals;
    }
  }
  squad.watch();

  EXPECT_LT(lowest, full) << "allowed to attack, they hurt the player";
  EXPECT_GT(squad.shots(), 0);
  EXPECT_EQ(player_deaths, 0);
  EXPECT_GT(frames_aimed, 0);
  EXPECT_GE(squad.deaths, k_soldiers / 2) << "the player's rifle kills them";
  EXPECT_EQ(enemy_died_calls, squad.deaths) << "every death reached its callback, once";
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM - killed_before, squad.deaths);
  RecordProperty("soldiers_killed", squad.deaths);
  RecordProperty("lowest_hit_points", static_cast<int>(lowest));
  RecordProperty("heals", heals);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, KitScenarioTest, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace ih::test
