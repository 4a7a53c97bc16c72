/*
 * Builds the visible parts of map pieces that a single box cannot show. build_shaped_piece picks a
 * builder by kind; each one places the piece's box first and then hangs its parts under an
 * unscaled transform at the piece's centre, so offsets are in metres and the ground lies half the
 * height below zero. Nothing is random: shade and lit windows follow from position, so a map looks
 * the same each time it is built.
 */
#include "game/kit/shaped_pieces.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/light.h"
#include "game/kit/map_parts.h"

namespace ih {

namespace {

constexpr float k_storey = 3.0f;       // metres per floor of a building
constexpr float k_window_pitch = 3.2f; // metres between windows along a face
const Vec3 k_window_size{1.0f, 1.2f, 0.06f};
const Vec3 k_door_size{1.2f, 2.2f, 0.08f};

MapMaterial look(Color color, const char* texture, float tile = 0, Color emissive = Color::black()) {
  return MapMaterial{color, texture, tile, emissive};
}

// Takes 0xRRGGBB and makes it opaque: 0x8c96a0 becomes 140, 150 and 160 over 255, or about 0.55,
// 0.59 and 0.63.
Color hex(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
          static_cast<float>(rgb & 255) / 255.0f, 1.0f};
}

Quat yaw_of(const MapPiece& piece) { return quat_from_euler({0, piece.yaw, 0}); }

/// The piece's own material in its colour, a shade varied by where it stands.
MaterialRef own_material(MapParts& parts, const MapPiece& piece) {
  return parts.material(parts.map().material(piece.material), MapParts::varied(piece.color, piece.position));
}

/// An unscaled object at the piece's pose, for parts laid out in metres.
Transform& frame(MapParts& parts, const std::string& name, Transform& parent, const MapPiece& piece) {
  Object& o = parts.engine().create_object(name, &parent);
  o.transform().set_local_position(piece.position);
  o.transform().set_local_rotation(yaw_of(piece));
  return o.transform();
}

/// 0..1 from a position, the same every run.
float hash01(const Vec3& p) {
  const float h = std::sin(p.x * 91.7f + p.y * 47.3f + p.z * 13.1f) * 24634.6345f;
  // Subtracting the floor keeps negative values in range too: −3.25 gives 0.75.
  return h - std::floor(h);
}

void building(MapParts& parts, const std::string& name, Transform& parent, const MapPiece& piece) {
  parts.solid_box(name, parent, piece.position, yaw_of(piece), piece.size, own_material(parts, piece));
  const MapLighting& light = parts.map().lighting;
  const MaterialRef window = parts.named("window", look(hex(0x8c96a0), "window"));
  const MaterialRef door = parts.named("door", look(hex(0x8a6a48), "door"));
  // A lit window shows its room's light through the glass: the glow follows the texture.
  const MaterialRef lit = parts.material(look(hex(0x40444a), "window_lit", 0, light.window_light), hex(0x40444a));

  Transform& facade = frame(parts, name + "_Facade", parent, piece);
  const Vec3 half = piece.size * 0.5f;
  // Only whole storeys count: 7.5 m gives two. A building lower than 3 m still gets one.
  const int storeys = std::max(1, static_cast<int>(piece.size.y / k_storey));
  // The four sides: outward normal and the axis along the face.
  const struct {
    Vec3 normal, along;
    // Width runs along the face, depth from the box's centre out to it. A footprint of 10 by 6 m
    // has its front 10 m wide at depth 3 and its sides 6 m wide at depth 5.
    float width, depth;
  } faces[] = {{{0, 0, -1}, {1, 0, 0}, piece.size.x, half.z},
               {{0, 0, 1}, {-1, 0, 0}, piece.size.x, half.z},
               {{1, 0, 0}, {0, 0, 1}, piece.size.z, half.x},
               {{-1, 0, 0}, {0, 0, -1}, piece.size.z, half.x}};
  int made = 0;
  for (size_t f = 0; f < 4; ++f) {
    const auto& face = faces[f];
    // Leaves a metre of margin and rounds down: a 10 m face gets two columns. A face under 4.2 m
    // gets none, and if that is the first face the building has no door either.
    const int count = static_cast<int>((face.width - 1.0f) / k_window_pitch);
    if (count < 1) continue;
    const Quat facing = look_rotation(face.normal);
    // The door goes in the middle of the first face, on the ground.
    const int door_at = f == 0 ? count / 2 : -1;
    for (int s = 0; s < storeys; ++s) {
      for (int i = 0; i < count; ++i) {
        // Centres each column in an equal share of the face: two columns on 10 m stand at −2.5 and
        // +2.5.
        const float u = -face.width * 0.5f + (static_cast<float>(i) + 0.5f) * face.width / static_cast<float>(count);
        const bool is_door = s == 0 && i == door_at;
        const Vec3 size = is_door ? k_door_size : k_window_size;
        // The door stands on the ground, while a window's centre is 1.7 m above its own floor.
        const float y = is_door ? -half.y + size.y * 0.5f : -half.y + static_cast<float>(s) * k_storey + 1.7f;
        // Skips whatever would reach into the top 0.3 m. A 2.4 m building allows 2.1 m, so neither
        // a window ending at 2.3 m nor a door ending at 2.2 m is made.
        if (y + size.y * 0.5f > half.y - 0.3f) continue;
        // Sinks the back 2 cm into the wall so no gap shows; a window 6 cm thick then stands out
        // by 4 cm.
        const Vec3 at = face.normal * (face.depth + size.z * 0.5f - 0.02f) + face.along * u + Vec3(0, y, 0);
        // The map's lit_windows is the share that glows: at 0.3, windows whose hash falls below
        // 0.3, roughly three in ten. Adding the piece's position keeps equal buildings from
        // lighting the same pattern.
        const bool glowing = !is_door && light.lit_windows > 0 && hash01(piece.position + at) < light.lit_windows;
        parts.shape((is_door ? "Door_" : "Window_") + std::to_string(made++), facade, MeshKind::Box, at, facing, size,
                    is_door ? door : (glowing ? lit : window), false);
      }
    }
  }
}

/// The long horizontal axis of a piece's box (x or z) and its length.
std::pair<Vec3, float> long_axis(const MapPiece& piece) {
  // A square footprint counts as running along x.
  return piece.size.x >= piece.size.z ? std::pair{Vec3(1, 0, 0), piece.size.x} : std::pair{Vec3(0, 0, 1), piece.size.z};
}

void fence(MapParts& parts, const std::string& name, Transform& parent, const MapPiece& piece) {
  Transform& root = parts.collider_only(name, parent, piece.position, yaw_of(piece), piece.size).transform();
  const MaterialRef wood = own_material(parts, piece);
  const auto [axis, length] = long_axis(piece);
  const Vec3 across = axis.x > 0 ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
  const float h = piece.size.y;
  const float post = 0.12f;
  // About one post every 2 m: 10 m gives six. At least two are needed, as the spacing below
  // divides by posts − 1.
  const int posts = std::max(2, static_cast<int>(std::round(length / 2.0f)) + 1);
  for (int i = 0; i < posts; ++i) {
    // Insets the end posts by half their thickness so they finish flush with the box: on 10 m they
    // run from −4.94 to +4.94.
    const float t = -length * 0.5f + post * 0.5f + (length - post) * static_cast<float>(i) / static_cast<float>(posts - 1);
    // The axes are unit vectors, so this sum is a 0.12 m square post whichever way the fence runs.
    parts.shape("Post_" + std::to_string(i), root, MeshKind::Box, axis * t, Quat(1, 0, 0, 0),
                axis * post + across * post + Vec3(0, h, 0), wood);
  }
  // Shares of the height from the ground: on a 1.5 m fence the rails sit at 0.63 and 1.29 m.
  for (const float at : {0.42f, 0.86f}) {
    parts.shape("Rail", root, MeshKind::Box, Vec3(0, -h * 0.5f + h * at, 0), Quat(1, 0, 0, 0),
                axis * length + across * 0.05f + Vec3(0, 0.1f, 0), wood);
  }
}

void lamp(MapParts& parts, const std::string& name, Transform& parent, const MapPiece& piece) {
  Transform& root = parts.collider_only(name, parent, piece.position, yaw_of(piece), piece.size).transform();
  const float h = piece.size.y;
  const MaterialRef post = parts.named("lamp_post", look(hex(0x3d4248), "metal", 1.0f));
  const float thick = std::max(piece.size.x, 0.1f) * 0.6f;
  // Cylinders and cones take half their height as the y scale, boxes their full height; the same
  // holds for the trees and barrels.
  parts.shape("Post", root, MeshKind::Cylinder, {}, Quat(1, 0, 0, 0), {thick, h * 0.5f, thick}, post);
  // Reaches 1 m along local +z, so the piece's yaw decides which side the lamp hangs over.
  parts.shape("Arm", root, MeshKind::Box, {0, h * 0.5f - 0.15f, 0.5f}, Quat(1, 0, 0, 0), {0.1f, 0.1f, 1.0f}, post);
  parts.shape("Head", root, MeshKind::Box, {0, h * 0.5f - 0.22f, 1.0f}, Quat(1, 0, 0, 0), {0.5f, 0.18f, 0.34f}, post);

  const MapMaterial& own = parts.map().material(piece.material);
  const Color glow = own.emissive.r + own.emissive.g + own.emissive.b > 0 ? own.emissive : Color::black();
  parts.shape("Bulb", root, MeshKind::Box, {0, h * 0.5f - 0.32f, 1.0f}, Quat(1, 0, 0, 0), {0.4f, 0.04f, 0.26f},
              parts.material(look(piece.color, "", 0, glow), piece.color), false);
  // A material without emission still gets its bulb, but no light.
  if (glow == Color::black()) return;
  Object& bulb_light = parts.engine().create_object("Light", &root);
  // 38 cm beneath the bulb's centre, clear of the head above it.
  bulb_light.transform().set_local_position({0, h * 0.5f - 0.7f, 1.0f});
  Light& l = bulb_light.add_component<Light>();
  l.type = LightType::Point;
  l.color = glow;
  l.intensity = parts.map().lighting.lamp_intensity;
  l.range = parts.map().lighting.lamp_range;
}

void palm(MapParts& parts, const std::string& name, Transform& parent, const MapPiece& piece) {
  Transform& root = parts.collider_only(name, parent, piece.position, yaw_of(piece), piece.size).transform();
  const float h = piece.size.y;
  const float thick = piece.size.x * 0.7f;
  parts.shape("Trunk", root, MeshKind::Cylinder, {}, Quat(1, 0, 0, 0), {thick, h * 0.5f, thick},
              parts.named("bark", look(hex(0x7b6347), "bark", 1.0f)));
  const MaterialRef leaves = own_material(parts, piece);
  const Vec3 crown{0, h * 0.5f, 0};
  parts.shape("Crown", root, MeshKind::Sphere, crown, Quat(1, 0, 0, 0), Vec3(thick * 1.6f), leaves);
  constexpr int k_fronds = 8;
  for (int i = 0; i < k_fronds; ++i) {
    // Every second frond is turned 14 degrees further and tilted more, so the crown looks less
    // regular: the yaws begin 0, 59, 90, 149.
    const float yaw = 360.0f * static_cast<float>(i) / k_fronds + (i % 2 ? 14.0f : 0.0f);
    const float droop = i % 2 ? 34.0f : 22.0f;
    const Quat turn = quat_from_euler({droop, yaw, 0});
    // Shifted 1.4 m along its own length of 2.9 m, so the frond's inner end lies at the crown's
    // centre.
    parts.shape("Frond_" + std::to_string(i), root, MeshKind::Box, crown + turn * Vec3(0, 0, 1.4f), turn,
                {0.75f, 0.05f, 2.9f}, leaves);
  }
}

void pine(MapParts& parts, const std::string& name, Transform& parent, const MapPiece& piece) {
  Transform& root = parts.collider_only(name, parent, piece.position, yaw_of(piece), piece.size).transform();
  const float h = piece.size.y;
  const float thick = piece.size.x * 0.4f;
  // Covers the lowest 30 % of the height, so its top is hidden in the first tier, which starts at
  // 16 %.
  parts.shape("Trunk", root, MeshKind::Cylinder, {0, -h * 0.5f + h * 0.15f, 0}, Quat(1, 0, 0, 0),
              {thick, h * 0.15f, thick}, parts.named("bark", look(hex(0x5a4535), "bark", 1.0f)));
  const MaterialRef needles = own_material(parts, piece);
  for (int i = 0; i < 3; ++i) {
    const float tier = static_cast<float>(i);
    // All tier sizes follow the height alone. As shares of it the tiers span 0.16 to 0.62, 0.40 to
    // 0.80 and 0.64 to 0.98, overlapping so no trunk shows between them.
    const float width = h * (0.52f - 0.12f * tier);
    const float height = h * (0.46f - 0.06f * tier);
    const float bottom = -h * 0.5f + h * (0.16f + 0.24f * tier);
    parts.shape("Tier_" + std::to_string(i), root, MeshKind::Cone, {0, bottom + height * 0.5f, 0},
                quat_from_euler({0, 40.0f * tier, 0}), {width, height * 0.5f, width}, needles);
  }
}

void barrel(MapParts& parts, const std::string& name, Transform& parent, const MapPiece& piece) {
  Transform& root = parts.collider_only(name, parent, piece.position, yaw_of(piece), piece.size).transform();
  const Vec3 s = piece.size;
  parts.shape("Drum", root, MeshKind::Cylinder, {}, Quat(1, 0, 0, 0), {s.x, s.y * 0.5f, s.z}, own_material(parts, piece));
  const MaterialRef band = parts.named("barrel_band", look(hex(0x3a3a3a), "metal", 1.0f));
  for (const float at : {-0.28f, 0.28f}) {
    // Slightly wider than the drum, so the band stands out of its surface instead of lying in it.
    parts.shape("Band", root, MeshKind::Cylinder, {0, s.y * at, 0}, Quat(1, 0, 0, 0), {s.x * 1.04f, 0.025f, s.z * 1.04f},
                band);
  }
}

}  // namespace

// Keep this list in step with the switch in build_shaped_piece: a kind named only here would be
// reported as shaped and yet build nothing.
bool is_shaped_piece(const MapPiece& piece) {
  switch (piece.kind) {
    case PieceKind::Building:
    case PieceKind::Fence:
    case PieceKind::Lamp:
    case PieceKind::Palm:
    case PieceKind::Pine:
    case PieceKind::Barrel: return true;
    default: return false;
  }
}

void build_shaped_piece(MapParts& parts, const std::string& name, Transform& parent, const MapPiece& piece) {
  switch (piece.kind) {
    case PieceKind::Building: building(parts, name, parent, piece); break;
    case PieceKind::Fence: fence(parts, name, parent, piece); break;
    case PieceKind::Lamp: lamp(parts, name, parent, piece); break;
    case PieceKind::Palm: palm(parts, name, parent, piece); break;
    case PieceKind::Pine: pine(parts, name, parent, piece); break;
    case PieceKind::Barrel: barrel(parts, name, parent, piece); break;
    default: break;
  }
}

}  // namespace ih
