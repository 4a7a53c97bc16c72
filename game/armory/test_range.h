#pragma once
// test_range: the armory's test range, where the player tries a weapon at its upgrade levels
// before spending coins on it. Soldiers stand (or walk) in lanes at set distances and never
// shoot back; every hit shows its damage and the hits a soldier took to fall, the HUD says how
// many hits kill at the current levels, and the next level of each statistic can be tried
// here for free, with its price beside it, so the player sees what the coins would buy.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class Camera;
class ExplosiveBarrel;
class FpsPlayer;
class Image;
class RectTransform;
class Soldier;
class Text;
class Weapon;

class test_range : public Component {
  IH_COMPONENT(test_range)

 public:
  /// One lane: where its soldier stands, and how far it walks to either side (0: it stands).
  struct Lane {
    std::string name;            ///< "25 m"
    Vec3 spot{0, 0, 0};
    float yaw = 180.0f;
    float walk = 0.0f;
    float walk_speed = 2.2f;     ///< metres a second
    Ref<Soldier> soldier;
    Ref<RectTransform> label;    ///< floats over the soldier
    Ref<Text> label_text;
    Ref<Image> health;
    float shown_hit_points = 0;  ///< hit points when last looked at
    int hits = 0;                ///< hits this soldier took
    float respawn_at = -1.0f;    ///< scaled time a fallen soldier is replaced; -1 none pending
    float walked = 0.0f;
  };

  std::vector<Lane> lanes;
  /// A barrel beside a lane, put back a while after it blew up.
  Vec3 barrel_spot{0, 0, 0};
  Ref<ExplosiveBarrel> barrel;
  int test_weapon_no = 1;
  Ref<FpsPlayer> player;
  Ref<Object> loading_panel;
  Ref<Object> menu_panel;      ///< Esc: resume, the upgrades to try, back to the armory
  Ref<Text> title_text;
  Ref<Text> stats_text;
  Ref<Text> kill_text;
  Ref<Text> log_text;
  Ref<Text> ammo_text;         ///< rounds in the clip and spare
  std::array<Ref<Text>, 3> preview_texts;   ///< clip size, damage, stability: on the HUD
  std::array<Ref<Text>, 3> menu_try_texts;  ///< the same on the menu's buttons
  float target_hit_points = 100.0f;
  float respawn_delay = 2.5f;
  float barrel_respawn_delay = 5.0f;
  static constexpr size_t k_log_lines = 5;

  /// Back to the weapon panel through the loading screen.
  void back_to_armory();
  void open_menu();
  void close_menu();
  /// Tries the next level of statistic `statistic` (0 clip size, 1 damage, 2 stability), or
  /// goes back to the owned level when it is being tried.
  void try_next_level(int statistic);

  /// Hits that kill a soldier at the weapon's current damage (head hits when `head`).
  int hits_to_kill(bool head) const;
  /// The owned level of a statistic and whether its next level is being tried.
  int owned_level(int statistic) const { return owned_[static_cast<size_t>(statistic)]; }
  bool trying(int statistic) const { return trying_[static_cast<size_t>(statistic)]; }
  /// The lines of the hit log, newest last.
  const std::deque<std::string>& hit_log() const { return log_; }
  /// The weapon on trial (null before the player is armed).
  Weapon* weapon() const;

 protected:
  void start() override;
  void update() override;
  void late_update() override;
  void on_destroy() override;

 private:
  static void bind(MessageTable& t);
  void spawn(Lane& lane);
  void watch(Lane& lane, float now);
  void walk(Lane& lane, float dt);
  void keep_barrel(float now);
  /// Puts the owned levels, raised where a level is being tried, on the weapon.
  void arm();
  void show_stats();
  void log(std::string line);
  int applied_level(int statistic) const;

  std::array<int, 3> owned_{1, 1, 1};
  std::array<bool, 3> trying_{false, false, false};
  std::deque<std::string> log_;
  float barrel_back_at_ = -1.0f;
  int menu_closed_frame_ = -1;
};

}  // namespace ih
