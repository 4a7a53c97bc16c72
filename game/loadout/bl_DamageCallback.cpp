/*
 * Translates kit hits into damage hub events while keeping a mirror of the player's health. Each
 * hit runs through player_hit: resynchronize Health, apply the damage through OnDamage, then
 * request an indicator. isDie stops further damage events until Revive clears it.
 */
#include "game/loadout/bl_DamageCallback.h"

#include "engine/engine.h"
#include "game/kit/kit_events.h"
#include "game/kit/kit_hook.h"
#include "game/kit/player/fps_player.h"
#include "game/loadout/bl_DamageDelegate.h"
#include "game/loadout/bl_IndicatorInfo.h"

namespace ih {

void bl_DamageCallback::bind(MessageTable& t) {
  t.on("Die", &bl_DamageCallback::Die);
  t.on("Revive", &bl_DamageCallback::Revive);
}

void bl_DamageCallback::on_enable() {
  KitEvents& events = game_object().engine().service<KitEvents>();
  // The hook stays plugged through a disable and is removed in on_destroy, so enabling again must
  // not plug it twice.
  if (KitHook<void(const DamageInfo&)>::holds(events.player_hit, this)) return;
  Ref<bl_DamageCallback> self(this);
  KitHook<void(const DamageInfo&)>::plug(events.player_hit, this, [self](const DamageInfo& hit) {
    if (bl_DamageCallback* c = self.get()) c->player_hit(hit);
  });
}

void bl_DamageCallback::on_destroy() {
  if (auto* events = game_object().engine().find_service<KitEvents>()) {
    KitHook<void(const DamageInfo&)>::unplug(events->player_hit, this);
  }
}

void bl_DamageCallback::OnDamage(const bl_DamageInfo& info) {
  if (isDie) return;
  Health -= info.Damage;
  // Raised before the death event, so the overlay's stronger death flash comes last and is not
  // overwritten.
  bl_DamageDelegate::OnDamage(info);
  if (Health <= 0.0f) {
    Health = 0.0f;
    isDie = true;
    bl_DamageDelegate::OnDie();
  }
}

void bl_DamageCallback::Die() {
  Health = 0.0f;
  isDie = true;
  // Raised without checking isDie, so a Die message after a lethal OnDamage raises the event
  // again; handlers must accept the repeat.
  bl_DamageDelegate::OnDie();
}

void bl_DamageCallback::Revive() {
  isDie = false;
  follow_player_health();
}

void bl_DamageCallback::follow_player_health() {
  const FpsPlayer* player = game_object().get_component_in_children<FpsPlayer>(true);
  if (!player) return;
  const float scale = FpsPlayer::damage_scale();
  // With 100 hit points and a scale of 0.5, Health becomes 200 raw damage. A scale of 0 would
  // divide by zero, so Health is then left as it is.
  if (scale > 0.0f) Health = player->hit_points() / scale;
}

void bl_DamageCallback::player_hit(const DamageInfo& hit) {
  // A kit healed since the last hit: start from the player's health as it is now.
  if (!isDie) follow_player_health();
  bl_DamageInfo info(hit.amount);
  info.Sender = hit.attacker;
  OnDamage(info);
  const Object* attacker = hit.attacker.get();
  bl_IndicatorInfo indicator(attacker ? attacker->transform().position() : hit.origin);
  indicator.Sender = hit.attacker;
  // Requested even when OnDamage ignored the hit because the player is already dead.
  bl_DamageDelegate::NewEntry(indicator);
}

}  // namespace ih
