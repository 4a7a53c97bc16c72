#pragma once
// The loading panel every scene carries: a full-screen card with animated dots, a percentage
// and a fill bar, driven by loading_text. It is built switched off; a scene change switches it
// on and sends it "start_loading" (scene name) or "start_loading_loaded".
namespace ih {

class Engine;
class Object;
class Transform;

/// Builds the inactive loading panel (named "LoadingPanel", carrying loading_text) under the
/// canvas root and returns it.
Object& build_loading_panel(Engine& engine, Transform& canvas_root);

}  // namespace ih
