/*
 * Ties the target to this component's enabling; disabling hides it whatever the two flags say.
 */
#include "game/effects/enable_on_off.h"

#include "game/ui/scene_refs.h"

namespace ih {

void enable_on_off::on_enable() { ui::set_active(Object_on_off, IfLevelCOmplete ? onOrOff : true); }

void enable_on_off::on_disable() { ui::set_active(Object_on_off, false); }

}  // namespace ih
