#include "game/loadout/bl_DamageCallback.h"

#include "engine/engine.h"
#include "game/kit/kit_events.h"
#include "game/loadout/bl_DamageDelegate.h"
#include "game/loadout/bl_IndicatorInfo.h"

namespace ih {

void bl_DamageCallback::bind(MessageTable& t) { t.on("Die", &bl_DamageCallback::Die); }

void bl_DamageCallback::on_enable() {
  if (plugged_) return;
  Ref<bl_DamageCallback> self(this);
  game_object().engine().service<KitEvents>().player_hit = [self](const DamageInfo& hit) {
    if (bl_DamageCallback* c = self.get()) c->player_hit(hit);
  };
  plugged_ = true;
}

void bl_DamageCallback::on_destroy() {
  if (!plugged_) return;
  if (auto* events = game_object().engine().find_service<KitEvents>()) events->player_hit = nullptr;
  plugged_ = false;
}

void bl_DamageCallback::OnDamage(const bl_DamageInfo& info) {
  if (isDie) return;
  Health -= info.Damage;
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
  bl_DamageDelegate::OnDie();
}

void bl_DamageCallback::player_hit(const DamageInfo& hit) {
  bl_DamageInfo info(hit.amount);
  info.Sender = hit.attacker;
  OnDamage(info);
  const Object* attacker = hit.attacker.get();
  bl_IndicatorInfo indicator(attacker ? attacker->transform().position() : hit.origin);
  indicator.Sender = hit.attacker;
  bl_DamageDelegate::NewEntry(indicator);
}

}  // namespace ih
