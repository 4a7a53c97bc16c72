/*
 * Carries a hit from the struck object to its Damageable, scaled on the way by the zone.
 */
#include "game/kit/damage.h"

#include "engine/core/object.h"

namespace ih {

Damageable* HitZone::target() const { return dynamic_cast<Damageable*>(owner.get()); }

void HitZone::receive(DamageInfo info) const {
  Damageable* d = target();
  if (!d) return;
  info.amount *= multiplier;
  info.head_shot = info.head_shot || is_head;
  d->take_damage(info);
}

Damageable* damageable_of(Object* hit_object) {
  if (!hit_object) return nullptr;
  // A zone settles the search: if its owner is gone the answer is null, and the parents are not
  // tried.
  if (const HitZone* zone = hit_object->get_component<HitZone>()) return zone->target();
  for (Transform* t = &hit_object->transform(); t; t = t->parent()) {
    for (const auto& c : t->game_object().components()) {
      if (auto* d = dynamic_cast<Damageable*>(c.get()); d && !c->destroy_requested()) return d;
    }
  }
  return nullptr;
}

}  // namespace ih
