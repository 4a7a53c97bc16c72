/*
 * Builds a soldier's figure out of simple meshes, with clothes and rifle chosen by look, and
 * returns handles to the parts an animator moves. A Builder creates the objects; pelvis, chest,
 * head, gun, hands, feet and limb segments hang directly under the model rather than from one
 * another, so each is posed in the model's space. Fixed details such as pouches, eyes or boots are
 * children of those parts and follow them. Materials come from one outfit per look, built once and
 * shared.
 */
#include "game/kit/soldiers/soldier_body.h"

#include <array>

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/effects/muzzle_flash.h"
#include "game/kit/mesh_part.h"
#include "game/kit/soldiers/figure_pose.h"
#include "game/kit/weapon_catalog.h"
#include "game/kit/weapons/gun_models.h"

namespace ih {

namespace {

MaterialRef paint(const std::string& name, Color color, Color glow = Color::black()) {
  return glowing_material(name, color, glow);
}

MaterialRef camouflage(const std::string& name, Color color) {
  MaterialRef m = paint(name, color);
  m->texture = "camo";
  return m;
}

/// The materials of one side; shared by every soldier of that look.
struct Outfit {
  // make_outfit() fills these by position and they share one type, so a field moved or added here
  // must be moved or added in its three lists too; the compiler would not notice two swapped ones.
  MaterialRef uniform, vest, pouch, helmet, face, skin, band, glove, boot, detail, lens;
};

Outfit make_outfit(SoldierLook look) {
  const MaterialRef skin = paint("soldier_skin", {0.8f, 0.62f, 0.48f, 1});
  const MaterialRef glove = paint("soldier_glove", {0.11f, 0.1f, 0.09f, 1});
  const MaterialRef boot = paint("soldier_boot", {0.09f, 0.08f, 0.07f, 1});
  const MaterialRef lens = paint("soldier_lens", {0.1f, 0.16f, 0.2f, 1}, {0.05f, 0.09f, 0.12f, 1});
  switch (look) {
    case SoldierLook::Companion:
      return {camouflage("companion_uniform", {0.3f, 0.42f, 0.62f, 1}),
              paint("companion_vest", {0.15f, 0.21f, 0.33f, 1}),
              paint("companion_pouch", {0.12f, 0.16f, 0.25f, 1}),
              paint("companion_helmet", {0.24f, 0.32f, 0.44f, 1}),
              skin,
              skin,
              paint("companion_band", {0.25f, 0.6f, 1.0f, 1}, {0.05f, 0.2f, 0.45f, 1}),
              glove,
              boot,
              paint("companion_radio", {0.1f, 0.11f, 0.12f, 1}),
              lens};
    case SoldierLook::Sniper:
      return {camouflage("sniper_uniform", {0.36f, 0.4f, 0.22f, 1}),
              camouflage("sniper_ghillie", {0.3f, 0.34f, 0.17f, 1}),
              paint("sniper_pouch", {0.22f, 0.24f, 0.13f, 1}),
              camouflage("sniper_hood", {0.33f, 0.36f, 0.18f, 1}),
              paint("sniper_face_paint", {0.22f, 0.26f, 0.15f, 1}),
              skin,
              paint("enemy_band", {0.85f, 0.12f, 0.08f, 1}, {0.3f, 0.02f, 0.0f, 1}),
              glove,
              boot,
              paint("sniper_tuft", {0.42f, 0.42f, 0.22f, 1}),
              lens};
    // The enemy list stands after the switch, so a value outside the enum also gets an outfit
    // instead of running off the end of the function.
    case SoldierLook::Enemy:
      break;
  }
  return {camouflage("enemy_uniform", {0.42f, 0.34f, 0.27f, 1}),
          paint("enemy_vest", {0.13f, 0.12f, 0.12f, 1}),
          paint("enemy_pouch", {0.2f, 0.18f, 0.15f, 1}),
          paint("enemy_helmet", {0.2f, 0.19f, 0.17f, 1}),
          paint("enemy_mask", {0.11f, 0.1f, 0.1f, 1}),
          skin,
          paint("enemy_band", {0.85f, 0.12f, 0.08f, 1}, {0.3f, 0.02f, 0.0f, 1}),
          glove,
          boot,
          paint("enemy_strap", {0.3f, 0.22f, 0.13f, 1}),
          lens};
}

const Outfit& outfit(SoldierLook look) {
  // All three are made on the first call, whichever look is asked for. The look's value is the
  // index, so this order has to match the values of the enum.
  static const std::array<Outfit, 3> outfits{make_outfit(SoldierLook::Enemy), make_outfit(SoldierLook::Sniper),
                                             make_outfit(SoldierLook::Companion)};
  return outfits[static_cast<size_t>(look)];
}

/// Makes the body's objects, each on the soldier's layer and tag.
class Builder {
 public:
  Builder(Engine& engine, Object& model, int layer) : engine_(engine), model_(model), layer_(layer) {}

  /// An empty joint under `parent` (the model when null).
  Transform& joint(const char* name, Transform* parent = nullptr) {
    Object& o = engine_.create_object(name, parent ? parent : &model_.transform());
    o.set_layer(layer_);
    // Read at this moment, so the model needs its tag before the body is built.
    o.set_tag(model_.tag());
    return o.transform();
  }

  MeshRenderer& mesh(const char* name, Transform& parent, MeshKind kind, const Vec3& at, const Vec3& scale,
                     const MaterialRef& material, const Vec3& euler = Vec3(0)) {
    Transform& t = joint(name, &parent);
    t.set_local_position(at);
    t.set_local_euler_angles(euler);
    t.set_local_scale(scale);
    auto& r = t.game_object().add_component<MeshRenderer>();
    r.mesh = kind;
    r.set_shared_material(material);
    return r;
  }

  /// A limb segment: a joint whose own scale gives its capsule's thickness and length.
  Transform& segment(const char* name, float diameter, float length, const MaterialRef& material,
                     std::vector<Renderer*>& wearing) {
    Transform& t = joint(name);
    // Half the length because the capsule mesh is taken to be two units tall: a segment 0.3 long
    // gets a Y scale of 0.15. The animator only moves and turns segments, so it keeps the scale
    // given here.
    t.set_local_scale({diameter, length * 0.5f, diameter});
    auto& r = t.game_object().add_component<MeshRenderer>();
    r.mesh = MeshKind::Capsule;
    r.set_shared_material(material);
    wearing.push_back(&r);
    return t;
  }

 private:
  Engine& engine_;
  Object& model_;
  int layer_;
};

void build_head(Builder& b, Transform& head, SoldierLook look, const Outfit& o) {
  b.mesh("Neck", head, MeshKind::Cylinder, {0, -0.13f, -0.01f}, {0.11f, 0.06f, 0.11f}, o.skin);
  b.mesh("Face", head, MeshKind::Sphere, {0, 0, 0}, {0.2f, 0.24f, 0.22f}, o.face);
  if (look == SoldierLook::Sniper) {
    // A hood under a floppy brim, with tufts of the ghillie sticking out.
    b.mesh("Hood", head, MeshKind::Sphere, {0, 0.04f, -0.025f}, {0.29f, 0.27f, 0.31f}, o.helmet);
    b.mesh("Brim", head, MeshKind::Cylinder, {0, 0.09f, 0.0f}, {0.4f, 0.012f, 0.42f}, o.vest, {-6, 0, 0});
    const std::array<Vec3, 5> tufts{Vec3(0.12f, 0.14f, -0.05f), Vec3(-0.13f, 0.12f, 0.02f), Vec3(0.02f, 0.17f, -0.12f),
                                    Vec3(-0.08f, 0.15f, -0.1f), Vec3(0.14f, 0.08f, 0.08f)};
    for (size_t i = 0; i < tufts.size(); ++i) {
      // Turned by a fixed formula, so the tufts look unruly yet come out the same on each sniper:
      // the third one has a = 94 and angles 24, 94 and -17.
      const float a = static_cast<float>(i) * 47.0f;
      b.mesh("Tuft", head, MeshKind::Box, tufts[i], {0.03f, 0.14f, 0.03f}, o.detail, {a - 70.0f, a, 30.0f - a * 0.5f});
    }
    return;
  }
  b.mesh("Helmet", head, MeshKind::Sphere, {0, 0.055f, -0.01f}, {0.27f, 0.21f, 0.29f}, o.helmet);
  b.mesh("HelmetRim", head, MeshKind::Cylinder, {0, 0.028f, -0.01f}, {0.28f, 0.012f, 0.3f}, o.vest);
  if (look == SoldierLook::Companion) {
    // Slightly wider than the helmet, 0.272 against 0.27, so the band is not buried in it.
    b.mesh("HelmetBand", head, MeshKind::Cylinder, {0, 0.075f, -0.01f}, {0.272f, 0.022f, 0.292f}, o.band);
    b.mesh("Goggles", head, MeshKind::Box, {0, 0.1f, 0.1f}, {0.16f, 0.04f, 0.05f}, o.detail, {-25, 0, 0});
    b.mesh("GoggleLens", head, MeshKind::Box, {0, 0.102f, 0.124f}, {0.13f, 0.026f, 0.012f}, o.lens, {-25, 0, 0});
    for (const float side : {-1.0f, 1.0f}) {
      b.mesh("Eye", head, MeshKind::Sphere, {side * 0.042f, 0.015f, 0.098f}, Vec3(0.026f), o.glove);
    }
  } else {
    // The balaclava leaves a slit for the eyes.
    b.mesh("EyeSlit", head, MeshKind::Box, {0, 0.015f, 0.094f}, {0.14f, 0.036f, 0.03f}, o.skin);
    for (const float side : {-1.0f, 1.0f}) {
      b.mesh("Eye", head, MeshKind::Sphere, {side * 0.04f, 0.015f, 0.104f}, Vec3(0.024f), o.glove);
    }
    b.mesh("ChinStrap", head, MeshKind::Box, {0, -0.06f, 0.02f}, {0.205f, 0.018f, 0.12f}, o.vest, {20, 0, 0});
  }
}

// Only the torso and shoulders join `wearing`, as they use the uniform material; vest, pouches and
// gear do not.
void build_chest(Builder& b, Transform& chest, SoldierLook look, const Outfit& o, std::vector<Renderer*>& wearing) {
  wearing.push_back(&b.mesh("Torso", chest, MeshKind::Capsule, {0, 0.22f, 0}, {0.34f, 0.24f, 0.22f}, o.uniform));
  b.mesh("Vest", chest, MeshKind::Box, {0, 0.25f, 0.005f}, {0.37f, 0.32f, 0.26f}, o.vest);
  b.mesh("Collar", chest, MeshKind::Cylinder, {0, 0.45f, 0}, {0.17f, 0.03f, 0.15f}, o.vest);
  for (const float x : {-0.105f, 0.0f, 0.105f}) {
    b.mesh("Pouch", chest, MeshKind::Box, {x, 0.14f, 0.14f}, {0.09f, 0.1f, 0.05f}, o.pouch);
  }
  for (const float side : {-1.0f, 1.0f}) {
    wearing.push_back(&b.mesh("Shoulder", chest, MeshKind::Sphere, {side * 0.19f, 0.4f, 0}, Vec3(0.145f), o.uniform));
  }
  switch (look) {
    case SoldierLook::Companion:
      b.mesh("Radio", chest, MeshKind::Box, {0, 0.27f, -0.17f}, {0.24f, 0.3f, 0.12f}, o.detail);
      b.mesh("Antenna", chest, MeshKind::Cylinder, {0.08f, 0.56f, -0.18f}, {0.01f, 0.16f, 0.01f}, o.detail);
      break;
    case SoldierLook::Enemy:
      b.mesh("Strap", chest, MeshKind::Box, {0, 0.27f, 0.0f}, {0.06f, 0.52f, 0.275f}, o.detail, {0, 0, 38});
      b.mesh("Pack", chest, MeshKind::Box, {0, 0.22f, -0.16f}, {0.26f, 0.22f, 0.1f}, o.pouch);
      break;
    case SoldierLook::Sniper:
      for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 61.0f;
        // Six tufts run across the shoulders from x = -0.16 to 0.16 (-0.16 + 0.064 * 5), at
        // alternating depths of -0.08 and -0.05; those with negative x lean the opposite way to
        // the rest.
        const float x = -0.16f + 0.064f * static_cast<float>(i);
        b.mesh("Tuft", chest, MeshKind::Box, {x, 0.44f, -0.08f + 0.03f * static_cast<float>(i % 2)},
               {0.035f, 0.16f, 0.035f}, o.detail, {-40.0f + a * 0.2f, a, (x < 0 ? 35.0f : -35.0f)});
      }
      break;
  }
}

}  // namespace

SoldierBody build_soldier_body(Engine& engine, Object& model, SoldierLook look, int layer) {
  const Outfit& o = outfit(look);
  Builder b(engine, model, layer);
  SoldierBody body;
  body.model = &model.transform();
  body.uniform = o.uniform;
  // A reference into body, so each push_back lands in the result that is returned.
  std::vector<Renderer*>& wearing = body.uniform_renderers;

  body.pelvis = &b.joint("Pelvis");
  wearing.push_back(&b.mesh("Hips", *body.pelvis, MeshKind::Box, {0, 0, 0}, {0.33f, 0.17f, 0.22f}, o.uniform));
  b.mesh("Belt", *body.pelvis, MeshKind::Box, {0, 0.06f, 0}, {0.345f, 0.045f, 0.235f}, o.vest);

  body.chest = &b.joint("Chest");
  build_chest(b, *body.chest, look, o, wearing);
  body.head = &b.joint("HeadLook");
  build_head(b, *body.head, look, o);

  // Default proportions give the limb lengths. Whoever poses the figure needs the same ones, since
  // a segment is not stretched to fit: longer bones in the pose would leave gaps at the joints.
  const FigureShape shape;
  const char* const names[2][6] = {{"UpperArmL", "ForearmL", "HandL", "ThighL", "ShinL", "FootL"},
                                   {"UpperArmR", "ForearmR", "HandR", "ThighR", "ShinR", "FootR"}};
  // Index 0 is left and 1 right, the same index the animator uses to read the pose's arms and
  // legs.
  for (int i = 0; i < 2; ++i) {
    const char* const* n = names[i];
    body.upper_arms[i] = &b.segment(n[0], 0.12f, shape.upper_arm, o.uniform, wearing);
    // Child of a scaled segment, so its numbers are multiples of the limb: 1.12 * 0.12 makes it
    // about 0.134 across, just over the sleeve. The animator points +Y at the shoulder, so 0.35
    // sits on the upper half.
    b.mesh("Armband", *body.upper_arms[i], MeshKind::Cylinder, {0, 0.35f, 0}, {1.12f, 0.13f, 1.12f}, o.band);
    body.forearms[i] = &b.segment(n[1], 0.1f, shape.forearm, o.uniform, wearing);
    // Hands and feet are plain joints without a scale of their own, so the glove and boot are
    // sized directly.
    body.hands[i] = &b.joint(n[2]);
    b.mesh("Glove", *body.hands[i], MeshKind::Sphere, {0, 0, 0}, {0.085f, 0.1f, 0.1f}, o.glove);
    body.thighs[i] = &b.segment(n[3], 0.16f, shape.thigh, o.uniform, wearing);
    body.shins[i] = &b.segment(n[4], 0.13f, shape.shin, o.uniform, wearing);
    // Also in the shin's scaled space: y 0.82 is near the knee end, and z 0.45 * 0.13 puts the
    // pad's centre about 0.06 in front.
    b.mesh("KneePad", *body.shins[i], MeshKind::Box, {0, 0.82f, 0.45f}, {0.95f, 0.2f, 0.5f}, o.vest);
    body.feet[i] = &b.joint(n[5]);
    b.mesh("Boot", *body.feet[i], MeshKind::Box, {0, -0.045f, 0.045f}, {0.12f, 0.1f, 0.27f}, o.boot);
  }

  // The rifle: a scoped one for a sniper, the assault rifle for the others.
  const WeaponKind kind = look == SoldierLook::Sniper ? WeaponKind::Sniper : WeaponKind::Rifle;
  body.gun = &b.joint("Gun");
  // The muzzle point is used in the gun's own space, so the Muzzle joint made from it has to be a
  // child of the gun; tracer and flash then stay at the tip however the rifle is turned.
  const Vec3 muzzle_at = build_weapon_model(engine, *body.gun, kind);
  const GunHold hold = gun_hold(kind);
  body.support_grip = hold.support;
  body.butt = hold.butt;
  Transform& muzzle = b.joint("Muzzle", body.gun);
  muzzle.set_local_position(muzzle_at);
  body.muzzle = &muzzle.game_object();
  body.muzzle_flash = &build_muzzle_flash(engine, muzzle, MuzzleFlashLook::rifle());
  if (look == SoldierLook::Sniper) {
    MeshRenderer& glint = b.mesh("ScopeGlint", *body.gun, MeshKind::Sphere, {0, 0.106f, 0.27f}, Vec3(0.06f),
                                 muzzle_flash_glint_material());
    glint.cast_shadows = false;
    // Starts hidden; the animator turns it on while the sniper aims and rescales it with distance,
    // so the 0.06 above is only a starting size. The other looks get no glint.
    glint.set_enabled(false);
    body.glint = &glint;
  }
  return body;
}

}  // namespace ih
