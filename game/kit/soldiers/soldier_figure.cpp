#include "game/kit/soldiers/soldier_figure.h"

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "game/kit/soldiers/soldier_animator.h"
#include "game/kit/soldiers/soldier_prefab.h"

namespace ih {

namespace {

/// What a figure keeps: how it is drawn and posed (its body breathes at ease). Everything
/// else acts in the world.
bool keeps(const Component& c) {
  return dynamic_cast<const Renderer*>(&c) != nullptr || dynamic_cast<const Animator*>(&c) != nullptr ||
         dynamic_cast<const SoldierAnimator*>(&c) != nullptr;
}

void make_still(Object& o, int layer) {
  o.set_layer(layer);
  o.set_tag(std::string(k_untagged));
  for (const auto& c : o.components()) {
    if (!keeps(*c)) c->set_enabled(false);
  }
  for (Transform* child : o.transform().children()) make_still(child->game_object(), layer);
}

}  // namespace

Object& make_soldier_figure(Engine& engine, const SoldierSettings& settings, int layer) {
  SoldierSettings still = settings;
  still.allow_to_attack = false;
  still.can_get_damage = false;
  still.hunt_player = false;
  Object& root = make_soldier(engine, still);
  make_still(root, layer);
  return root;
}

}  // namespace ih
