#pragma once
// Small helpers the scene builders share to lay out UI elements.
#include <string>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace ih {

class Engine;
class Object;
class RectTransform;
class Transform;

/// A UI element under `parent`, pinned to one anchor point with the pivot at the same place.
RectTransform& ui_element(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor,
                          Vec2 position, Vec2 size);
/// A label that lets clicks through to what lies under it.
Text& add_text(Object& o, const std::string& text, int size, TextAnchor alignment, Color color);

}  // namespace ih
