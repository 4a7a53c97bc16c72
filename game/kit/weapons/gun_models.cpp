/*
 * Builds each weapon's model from boxes, cylinders and spheres, and tells where it is held and
 * where its muzzle lies. build_weapon_model picks one builder by kind; the builder places its
 * parts through Parts, taking its materials from one shared palette. Coordinates are local to the
 * model: +Z runs toward the muzzle, +Y is up and -X is the weapon's left, with a gun's grip just
 * below the origin. The points in gun_hold are written by hand to match the parts, so moving a
 * barrel, foregrip or stock means changing both.
 */
#include "game/kit/weapons/gun_models.h"

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/mesh_part.h"
#include "game/kit/weapon_catalog.h"

namespace ih {

namespace {

MaterialRef paint(const char* name, Color color, Color glow = Color::black()) { return glowing_material(name, color, glow); }

// The default initialisers create the materials, so each GunPalette constructed makes a fresh set;
// palette() keeps it to one.
struct GunPalette {
  MaterialRef metal = paint("GunMetal", {0.28f, 0.29f, 0.31f, 1});
  MaterialRef steel = paint("GunSteel", {0.4f, 0.41f, 0.43f, 1});
  MaterialRef dark = paint("GunDark", {0.12f, 0.12f, 0.13f, 1});
  MaterialRef polymer = paint("GunPolymer", {0.18f, 0.18f, 0.17f, 1});
  // Wood needs more than a colour and a glow, so a lambda makes the material and adds its texture
  // within the initialiser.
  MaterialRef wood = [] {
    MaterialRef m = paint("GunWood", {0.52f, 0.32f, 0.16f, 1});
    m->texture = "noise";  // a grain, not a flat paint
    m->texture_scale = {0.5f, 2.0f};
    return m;
  }();
  MaterialRef olive = paint("GunOlive", {0.3f, 0.35f, 0.21f, 1});
  MaterialRef brass = paint("GunBrass", {0.78f, 0.6f, 0.26f, 1}, {0.08f, 0.06f, 0.02f, 1});
  MaterialRef shell = paint("ShotgunShell", {0.62f, 0.1f, 0.08f, 1});
  MaterialRef lens = paint("ScopeLens", {0.12f, 0.3f, 0.42f, 1}, {0.05f, 0.14f, 0.2f, 1});
};

// The static is created on the first call rather than at program start. Every model is handed the
// same materials, so editing one is an edit to all weapons that use it.
const GunPalette& palette() {
  static const GunPalette p;
  return p;
}

/// Adds the parts of one model under a transform, each on the transform's layer.
class Parts {
 public:
  Parts(Engine& engine, Transform& parent) : engine_(engine), parent_(parent) {}

  Object& box(const char* name, const Vec3& at, const Vec3& size, const MaterialRef& m, const Vec3& euler = Vec3(0)) {
    return add(name, MeshKind::Box, at, size, m, euler);
  }
  /// A cylinder lying along the barrel (+Z).
  Object& tube(const char* name, const Vec3& at, float diameter, float length, const MaterialRef& m,
               const Vec3& euler = Vec3(0)) {
    // The halved length allows for a cylinder mesh two units tall: the rifle's barrel, 0.02 wide
    // and 0.2 long, gets the scale {0.02, 0.1, 0.02}. The added 90 degrees about X lays the mesh's
    // upright axis along Z.
    return add(name, MeshKind::Cylinder, at, {diameter, length * 0.5f, diameter}, m, euler + Vec3(90, 0, 0));
  }
  /// A cylinder standing up (+Y).
  Object& post(const char* name, const Vec3& at, float diameter, float height, const MaterialRef& m,
               const Vec3& euler = Vec3(0)) {
    // Halved for the same reason as in tube(). A turn of 90 degrees about Z lays a post across the
    // weapon, as the sniper's bolt handle does.
    return add(name, MeshKind::Cylinder, at, {diameter, height * 0.5f, diameter}, m, euler);
  }
  Object& ball(const char* name, const Vec3& at, const Vec3& size, const MaterialRef& m) {
    return add(name, MeshKind::Sphere, at, size, m, Vec3(0));
  }

 private:
  Object& add(const char* name, MeshKind kind, const Vec3& at, const Vec3& scale, const MaterialRef& m,
              const Vec3& euler) {
    return add_mesh_part(engine_, parent_, name, kind, at, quat_from_euler(euler), scale, m, false).game_object();
  }

  Engine& engine_;
  Transform& parent_;
};

void pistol(Parts& p, const GunPalette& c) {
  p.box("Slide", {0, 0.045f, 0.05f}, {0.03f, 0.034f, 0.19f}, c.steel);
  // Slightly wider than the slide, 0.031 against 0.03, so its sides show instead of lying in the
  // same plane as the slide's and flickering. The other thin overlays here rely on similar small
  // margins.
  p.box("SlideGrooves", {0, 0.045f, -0.02f}, {0.031f, 0.022f, 0.035f}, c.metal);
  p.box("Frame", {0, 0.018f, 0.045f}, {0.027f, 0.022f, 0.15f}, c.polymer);
  p.box("Grip", {0, -0.035f, -0.012f}, {0.028f, 0.1f, 0.046f}, c.polymer, {16, 0, 0});
  // Shares the grip's 16 degree tilt and sits on its axis: 0.049 lower and 0.015 further back,
  // close to 0.049 * tan 16 = 0.014. Tilt or move both together.
  p.box("Magazine", {0, -0.084f, -0.027f}, {0.024f, 0.014f, 0.044f}, c.metal, {16, 0, 0});
  p.box("TriggerGuard", {0, -0.012f, 0.03f}, {0.01f, 0.007f, 0.04f}, c.polymer);
  p.box("Trigger", {0, -0.002f, 0.022f}, {0.006f, 0.018f, 0.006f}, c.dark, {-15, 0, 0});
  p.tube("BarrelTip", {0, 0.045f, 0.146f}, 0.013f, 0.006f, c.dark);
  p.box("FrontSight", {0, 0.066f, 0.135f}, {0.006f, 0.009f, 0.008f}, c.dark);
  p.box("RearSight", {0, 0.066f, -0.035f}, {0.022f, 0.009f, 0.008f}, c.dark);
  p.box("Hammer", {0, 0.05f, -0.05f}, {0.008f, 0.016f, 0.012f}, c.dark, {-20, 0, 0});
}

void rifle(Parts& p, const GunPalette& c) {
  p.box("Receiver", {0, 0.035f, 0.06f}, {0.05f, 0.072f, 0.3f}, c.metal);
  p.box("Rail", {0, 0.077f, 0.2f}, {0.022f, 0.012f, 0.52f}, c.dark);
  p.box("Handguard", {0, 0.03f, 0.33f}, {0.056f, 0.062f, 0.24f}, c.polymer);
  // Wider than the handguard by 0.002 but lower and shorter, so it shows only as a dark band along
  // each side.
  p.box("HandguardVents", {0, 0.03f, 0.33f}, {0.058f, 0.02f, 0.2f}, c.dark);
  p.tube("Barrel", {0, 0.035f, 0.54f}, 0.02f, 0.2f, c.steel);
  // Overlaps the barrel's end by 0.01 to leave no gap, and ends at z = 0.655 + 0.025 = 0.68, the
  // muzzle position in gun_hold.
  p.tube("FlashHider", {0, 0.035f, 0.655f}, 0.029f, 0.05f, c.dark);
  p.box("FrontSight", {0, 0.075f, 0.44f}, {0.012f, 0.05f, 0.014f}, c.dark);
  p.box("RearSight", {0, 0.095f, -0.03f}, {0.024f, 0.026f, 0.05f}, c.dark);
  p.box("EjectionPort", {0.026f, 0.045f, 0.05f}, {0.004f, 0.022f, 0.06f}, c.dark);
  p.box("Magazine", {0, -0.07f, 0.14f}, {0.034f, 0.13f, 0.07f}, c.dark, {14, 0, 0});
  p.box("MagazineFoot", {0, -0.14f, 0.12f}, {0.036f, 0.02f, 0.072f}, c.polymer, {24, 0, 0});
  p.box("Grip", {0, -0.04f, -0.01f}, {0.032f, 0.09f, 0.044f}, c.polymer, {18, 0, 0});
  p.box("TriggerGuard", {0, -0.012f, 0.045f}, {0.01f, 0.007f, 0.06f}, c.dark);
  p.box("Stock", {0, 0.01f, -0.2f}, {0.044f, 0.075f, 0.2f}, c.polymer);
  p.box("ButtPad", {0, -0.005f, -0.305f}, {0.048f, 0.11f, 0.022f}, c.dark);
}

void submachine_gun(Parts& p, const GunPalette& c) {
  p.box("Receiver", {0, 0.032f, 0.06f}, {0.044f, 0.064f, 0.26f}, c.metal);
  // Begins where the receiver ends, at z = 0.19, and reaches 0.37, which gun_hold repeats for this
  // kind.
  p.tube("Suppressor", {0, 0.035f, 0.28f}, 0.036f, 0.18f, c.dark);
  p.box("Magazine", {0, -0.085f, 0.11f}, {0.028f, 0.17f, 0.04f}, c.dark, {4, 0, 0});
  p.box("Grip", {0, -0.04f, -0.01f}, {0.03f, 0.085f, 0.042f}, c.polymer, {15, 0, 0});
  p.box("Foregrip", {0, -0.03f, 0.2f}, {0.026f, 0.07f, 0.03f}, c.polymer);
  p.box("TriggerGuard", {0, -0.01f, 0.04f}, {0.01f, 0.007f, 0.05f}, c.dark);
  p.box("Sights", {0, 0.072f, 0.06f}, {0.02f, 0.018f, 0.2f}, c.dark);
  // Mirrors one rod to both sides; only the sign of x and the name differ.
  for (const float side : {-1.0f, 1.0f}) {
    p.box(side < 0 ? "StockRodL" : "StockRodR", {side * 0.019f, 0.02f, -0.15f}, {0.008f, 0.008f, 0.2f}, c.steel);
  }
  p.box("StockPlate", {0, 0.01f, -0.255f}, {0.05f, 0.07f, 0.014f}, c.polymer);
  p.box("ChargingHandle", {-0.03f, 0.05f, 0.12f}, {0.016f, 0.01f, 0.012f}, c.steel);
}

void sniper(Parts& p, const GunPalette& c) {
  p.box("Stock", {0, -0.005f, -0.13f}, {0.046f, 0.07f, 0.34f}, c.wood);
  p.box("CheekRest", {0, 0.045f, -0.15f}, {0.042f, 0.03f, 0.15f}, c.wood);
  p.box("ButtPad", {0, -0.02f, -0.305f}, {0.05f, 0.12f, 0.022f}, c.dark);
  p.box("Grip", {0, -0.04f, -0.01f}, {0.032f, 0.085f, 0.046f}, c.wood, {20, 0, 0});
  p.box("Forend", {0, 0.0f, 0.23f}, {0.048f, 0.056f, 0.3f}, c.wood);
  p.box("Receiver", {0, 0.04f, 0.05f}, {0.04f, 0.05f, 0.2f}, c.metal);
  p.tube("Barrel", {0, 0.04f, 0.58f}, 0.021f, 0.5f, c.steel);
  p.box("MuzzleBrake", {0, 0.04f, 0.855f}, {0.036f, 0.03f, 0.06f}, c.dark);
  p.tube("Scope", {0, 0.106f, 0.06f}, 0.036f, 0.3f, c.dark);
  p.tube("ScopeBell", {0, 0.106f, 0.225f}, 0.052f, 0.07f, c.dark);
  p.tube("ScopeEyepiece", {0, 0.106f, -0.1f}, 0.046f, 0.05f, c.dark);
  // Its front face is at 0.2625, just beyond the bell's end at 0.26; set further back, the lens
  // would be buried in the bell.
  p.tube("Lens", {0, 0.106f, 0.261f}, 0.044f, 0.003f, c.lens);
  p.post("TurretTop", {0, 0.132f, 0.06f}, 0.022f, 0.022f, c.metal);
  p.post("TurretSide", {0.027f, 0.106f, 0.06f}, 0.022f, 0.022f, c.metal, {0, 0, 90});
  // The rings span y 0.065 to 0.095, joining the receiver's top at 0.065 to the scope tube, whose
  // underside is at 0.088.
  for (const float z : {-0.02f, 0.13f}) p.box("ScopeRing", {0, 0.08f, z}, {0.046f, 0.03f, 0.02f}, c.metal);
  p.post("BoltHandle", {0.035f, 0.045f, -0.03f}, 0.009f, 0.05f, c.steel, {0, 0, 90});
  // Centred just past the outer end of the handle, which lies across the weapon from x = 0.01 to
  // 0.06.
  p.ball("BoltKnob", {0.062f, 0.045f, -0.03f}, Vec3(0.02f), c.steel);
  p.box("Magazine", {0, -0.03f, 0.07f}, {0.03f, 0.05f, 0.08f}, c.dark);
  p.box("TriggerGuard", {0, -0.012f, 0.04f}, {0.01f, 0.007f, 0.05f}, c.dark);
  for (const float side : {-1.0f, 1.0f}) {
    p.box(side < 0 ? "BipodL" : "BipodR", {side * 0.016f, -0.035f, 0.42f}, {0.01f, 0.01f, 0.2f}, c.metal);
  }
}

void shotgun(Parts& p, const GunPalette& c) {
  p.box("Receiver", {0, 0.035f, 0.05f}, {0.05f, 0.07f, 0.2f}, c.metal);
  p.tube("Barrel", {0, 0.055f, 0.39f}, 0.03f, 0.5f, c.steel);
  p.ball("Bead", {0, 0.073f, 0.63f}, Vec3(0.009f), c.brass);
  p.tube("Tube", {0, 0.02f, 0.35f}, 0.026f, 0.42f, c.dark);
  p.box("Pump", {0, 0.016f, 0.28f}, {0.052f, 0.046f, 0.16f}, c.wood);
  p.box("Grip", {0, -0.04f, -0.025f}, {0.032f, 0.085f, 0.046f}, c.wood, {20, 0, 0});
  p.box("TriggerGuard", {0, -0.012f, 0.03f}, {0.01f, 0.007f, 0.05f}, c.dark);
  // The stock and its butt pad carry the same -5 degree tilt, so the pad stays flush with the
  // stock's end.
  p.box("Stock", {0, 0.0f, -0.2f}, {0.046f, 0.085f, 0.26f}, c.wood, {-5, 0, 0});
  p.box("ButtPad", {0, -0.02f, -0.33f}, {0.05f, 0.11f, 0.022f}, c.dark, {-5, 0, 0});
  // Spare shells in a saddle on the left of the receiver.
  for (int i = 0; i < 4; ++i) {
    // Shells 0.02 wide at steps of 0.028 leave gaps of 0.008; the four stand at z = 0, 0.028,
    // 0.056 and 0.084, within the receiver's length.
    const float z = 0.0f + 0.028f * static_cast<float>(i);
    p.post("SpareShell", {-0.033f, 0.035f, z}, 0.02f, 0.05f, c.shell);
    // A little wider than the shell and overlapping its lower end at y = 0.01, so the brass covers
    // the red there.
    p.post("SpareShellCap", {-0.033f, 0.008f, z}, 0.021f, 0.012f, c.brass);
  }
}

void machine_gun(Parts& p, const GunPalette& c) {
  p.box("Receiver", {0, 0.035f, 0.06f}, {0.072f, 0.09f, 0.34f}, c.metal);
  p.box("FeedCover", {0, 0.09f, 0.04f}, {0.064f, 0.02f, 0.17f}, c.dark);
  p.tube("Shroud", {0, 0.035f, 0.4f}, 0.052f, 0.34f, c.dark);
  // Each ring stands 0.002 out from the shroud all round.
  for (const float z : {0.29f, 0.37f, 0.45f, 0.53f}) p.tube("ShroudRing", {0, 0.035f, z}, 0.056f, 0.012f, c.metal);
  p.tube("Barrel", {0, 0.035f, 0.63f}, 0.024f, 0.14f, c.steel);
  p.tube("FlashHider", {0, 0.035f, 0.725f}, 0.034f, 0.06f, c.dark);
  p.box("CarryHandle", {0, 0.125f, 0.13f}, {0.02f, 0.018f, 0.14f}, c.dark);
  for (const float z : {0.07f, 0.19f}) p.box("HandlePost", {0, 0.105f, z}, {0.016f, 0.03f, 0.016f}, c.dark);
  p.box("Magazine", {-0.085f, -0.045f, 0.08f}, {0.09f, 0.1f, 0.13f}, c.olive);
  p.box("AmmoBoxLid", {-0.085f, 0.008f, 0.08f}, {0.094f, 0.012f, 0.134f}, c.dark);
  for (int i = 0; i < 4; ++i) {
    // The belt from the box to the feed tray.
    const float t = static_cast<float>(i) / 3.0f;
    p.box("BeltRound", {-0.045f + 0.01f * t, 0.0f + 0.05f * t, 0.06f}, {0.012f, 0.012f, 0.045f}, c.brass, {0, 0, -40});
  }
  for (const float side : {-1.0f, 1.0f}) {
    p.box(side < 0 ? "BipodL" : "BipodR", {side * 0.022f, 0.005f, 0.55f}, {0.012f, 0.012f, 0.22f}, c.steel,
          {-8, 0, 0});
  }
  p.box("Grip", {0, -0.045f, -0.02f}, {0.034f, 0.09f, 0.045f}, c.polymer, {15, 0, 0});
  p.box("TriggerGuard", {0, -0.012f, 0.035f}, {0.01f, 0.007f, 0.05f}, c.dark);
  p.box("Stock", {0, 0.01f, -0.2f}, {0.05f, 0.09f, 0.2f}, c.polymer);
  p.box("ButtPad", {0, 0.0f, -0.305f}, {0.054f, 0.11f, 0.02f}, c.dark);
}

// The body is centred on the origin, so the grenade is held by its middle rather than by a grip
// below.
void grenade(Parts& p, const GunPalette& c) {
  p.ball("Body", {0, 0, 0}, {0.062f, 0.072f, 0.062f}, c.olive);
  // At this height the body has narrowed to a radius of about 0.028, so a seam of radius 0.032
  // stands out as a thin ridge.
  for (const float y : {-0.016f, 0.016f}) p.post("Seam", {0, y, 0}, 0.064f, 0.004f, c.dark);
  p.post("Fuse", {0, 0.042f, 0}, 0.026f, 0.016f, c.metal);
  p.box("Lever", {0.021f, 0.018f, 0}, {0.008f, 0.07f, 0.016f}, c.steel, {0, 0, -12});
  p.post("PinRing", {-0.018f, 0.05f, 0}, 0.024f, 0.003f, c.steel, {0, 0, 90});
}

void knife(Parts& p, const GunPalette& c) {
  p.box("Handle", {0, 0, -0.02f}, {0.026f, 0.028f, 0.1f}, c.polymer);
  p.box("Guard", {0, 0, 0.035f}, {0.05f, 0.012f, 0.012f}, c.metal);
  p.box("Blade", {0, 0.004f, 0.13f}, {0.005f, 0.028f, 0.18f}, c.steel);
  // Thinner than the blade, so only the strip below the blade's lower side shows: the edge reaches
  // y = -0.012, the blade -0.01.
  p.box("Edge", {0, -0.008f, 0.13f}, {0.003f, 0.008f, 0.17f}, c.metal);
}

}  // namespace

// For the guns, the first point of each row lies on the part the other hand would hold, such as
// the shotgun's pump at z = 0.28, the second near the rear end and the third at the front end. A
// kind outside the cases gets a default GunHold.
GunHold gun_hold(WeaponKind kind) {
  GunHold h;
  switch (kind) {
    case WeaponKind::Pistol:
      h = {{-0.02f, -0.045f, -0.01f}, {0, -0.02f, -0.06f}, {0, 0.045f, 0.15f}, {0.016f, 0.055f, 0.03f}};
      break;
    case WeaponKind::Rifle:
      h = {{0, 0.0f, 0.33f}, {0, -0.005f, -0.31f}, {0, 0.035f, 0.68f}, {0.028f, 0.045f, 0.05f}};
      break;
    case WeaponKind::SubmachineGun:
      h = {{0, -0.055f, 0.2f}, {0, 0.01f, -0.26f}, {0, 0.035f, 0.37f}, {0.024f, 0.04f, 0.06f}};
      break;
    case WeaponKind::Sniper:
      h = {{0, -0.028f, 0.27f}, {0, -0.02f, -0.31f}, {0, 0.04f, 0.885f}, {0.024f, 0.05f, 0.0f}};
      break;
    case WeaponKind::Shotgun:
      h = {{0, -0.006f, 0.28f}, {0, -0.02f, -0.33f}, {0, 0.055f, 0.64f}, {0.028f, 0.04f, 0.06f}};
      break;
    case WeaponKind::MachineGun:
      h = {{0, -0.01f, 0.33f}, {0, 0.0f, -0.31f}, {0, 0.035f, 0.755f}, {0.038f, 0.03f, 0.06f}};
      break;
    case WeaponKind::Grenade:
      h = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0.05f}, {0, 0, 0}};
      // Set after the braces, because that assignment replaces the whole of h, this flag included.
      // The kinds that don't set it keep GunHold's default.
      h.two_handed = false;
      break;
    case WeaponKind::Melee:
      h = {{0, 0, 0}, {0, 0, -0.07f}, {0, 0.004f, 0.22f}, {0, 0, 0}};
      h.two_handed = false;
      break;
  }
  return h;
}

// Only adds parts and never clears the model, so a second call on the same transform stacks
// another weapon on the first. The muzzle it returns is in the model's own coordinates and comes
// from gun_hold, not from the parts just built. A new kind needs a case in both switches.
Vec3 build_weapon_model(Engine& engine, Transform& model, WeaponKind kind) {
  Parts p(engine, model);
  const GunPalette& c = palette();
  switch (kind) {
    case WeaponKind::Pistol: pistol(p, c); break;
    case WeaponKind::Rifle: rifle(p, c); break;
    case WeaponKind::SubmachineGun: submachine_gun(p, c); break;
    case WeaponKind::Sniper: sniper(p, c); break;
    case WeaponKind::Shotgun: shotgun(p, c); break;
    case WeaponKind::MachineGun: machine_gun(p, c); break;
    case WeaponKind::Grenade: grenade(p, c); break;
    case WeaponKind::Melee: knife(p, c); break;
  }
  return gun_hold(kind).muzzle;
}

}  // namespace ih
