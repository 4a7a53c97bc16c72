#pragma once
// The home screen's soldier: one of the player's squad standing between the menu and the
// next-mission card, drawn by a camera of its own over the backdrop; a drag across him turns
// him. A hint says so for the first seconds.
namespace ih {

class Engine;
class Transform;

/// Builds the preview on the home panel `home`; it is up exactly while the panel is. Build it
/// after the armory, whose showcase camera keeps other cameras off the showcase layer.
void build_soldier_preview(Engine& engine, Transform& home);

}  // namespace ih
