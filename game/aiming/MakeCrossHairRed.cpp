/*
 * Casts one ray per update through the stored screen centre and sorts what it meets into enemy,
 * companion or nothing. That result picks the crosshair's tint, decides whether auto-shoot fires,
 * and stays readable through last_aim(), which CrosshairShape uses to tighten the crosshair.
 */
#include "game/aiming/MakeCrossHairRed.h"

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/aiming/crosshair_look.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_holder.h"

namespace ih {

void MakeCrossHairRed::start() { take_screen_centre(); }

void MakeCrossHairRed::take_screen_centre() {
  const Camera* cam = Camera::main(game_object().engine());
  const Vec2 screen = cam ? cam->screen_size : Vec2(1920, 1080);
  screen_seen_ = screen;
  // Whole-pixel halves: a width of 1365 gives 682.
  screen_width_mid = static_cast<float>(static_cast<int>(screen.x) / 2);
  screen_height_mid = static_cast<float>(static_cast<int>(screen.y) / 2);
}

WeaponHolder* MakeCrossHairRed::weapons() {
  // The lookup repeats on each call until a holder is found, so a player created later is still
  // picked up.
  if (!player_weapons) {
    if (Object* player = game_object().engine().find_with_tag("Player")) {
      player_weapons = Ref<WeaponHolder>(player->get_component_in_children<WeaponHolder>(true));
    }
  }
  return player_weapons.get();
}

void MakeCrossHairRed::tint(const Color& color) {
  if (Image* image = _CrossHairImage.get()) {
    // The crosshair keeps the see-through look the HUD gave it.
    image->color = {color.r, color.g, color.b, image->color.a};
  }
}

void MakeCrossHairRed::update() {
  Camera* cam = Camera::main(game_object().engine());
  // Cleared first, so a frame without a camera or a hit does not keep the last target.
  last_aim_ = Aim::Nothing;
  if (cam) {
    // A desktop window can be resized after start-up; the centre follows it there.
    if (cam->screen_size != screen_seen_) take_screen_centre();
    const Ray ray = cam->screen_point_to_ray({screen_width_mid, screen_height_mid});
    RaycastHit hit;
    Transform* hit_transform = nullptr;
    // The cast keeps the bit pattern: -5 becomes 0xFFFFFFFB, every bit set except bit 2.
    if (Physics::raycast(ray, hit, range, static_cast<uint32_t>(layer_mask))) hit_transform = hit.transform();
    if (hit_transform) {
      // Any collider in a character's hierarchy counts, but the tag and the Soldier must both sit
      // on its root object.
      Object& root = hit_transform->root().game_object();
      const Soldier* character = root.compare_tag("Flesh") ? root.get_component<Soldier>() : nullptr;
      if (character) last_aim_ = character->IsCompanion ? Aim::Companion : Aim::Enemy;
    }
  }
  // White and red unless the player chose other colours.
  const CrosshairLook look = CrosshairLook::of(PlayerSettings::of(game_object().engine()));
  if (last_aim_ != Aim::Enemy) {
    tint(look.colour);
    return;
  }
  tint(look.on_target);
  if (!IsAutoShootAllowed) return;
  WeaponHolder* holder = weapons();
  const Weapon* weapon = holder ? holder->current_weapon() : nullptr;
  // Grenades are left out, so auto-shoot never throws one.
  if (weapon && !weapon->IsGernade) holder->Fire();
}

}  // namespace ih
