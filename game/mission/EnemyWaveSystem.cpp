#include "game/mission/EnemyWaveSystem.h"
#include "engine/core/object.h"

namespace ih {

// SCAFFOLD: replace every body below.
void EnemyWaveSystem::load_levels(const LevelCatalog& catalog) {  }
void EnemyWaveSystem::CheckDistanceAndSpawnEnemyNew(Object* reference) {  }
void EnemyWaveSystem::SpawnEnemyNewTdm() {  }
void EnemyWaveSystem::EnemyDiedNew(bool isSniperEnemy) {  }
void EnemyWaveSystem::MakeEneiesAllowAttack() {  }
void EnemyWaveSystem::StopAllEnemies() {  }
void EnemyWaveSystem::StartAllEnemies() {  }
void EnemyWaveSystem::StartAllEnemiesHuntPlayer() {  }
std::vector<Ref<Object>> EnemyWaveSystem::GiveAttackingEnemies() const { return {}; }
void EnemyWaveSystem::ExplosionEffect(const Vec3& position) {  }
void EnemyWaveSystem::AllowAirStrike() {  }
void EnemyWaveSystem::ScopePressed() {  }
void EnemyWaveSystem::SwitchButtonPressed() {  }
void EnemyWaveSystem::AssaultPressed() {  }
void EnemyWaveSystem::SniperPressed() {  }
void EnemyWaveSystem::awake() {  }
void EnemyWaveSystem::on_destroy() {  }
void EnemyWaveSystem::bind(MessageTable& t) {  }

}  // namespace ih
