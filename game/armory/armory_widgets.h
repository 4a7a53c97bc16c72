#pragma once
// Widgets the armory's panels share (1920x1080 reference canvas): labels, the coin icon and
// chip, a padlock, and the upgrade display of one weapon with its three upgrade bars, used by
// the weapon panel's upgrade view and by the main menu's upgrade panel alike.
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace ih {

class Engine;
class Object;
class Transform;
struct WeaponSpec;

namespace armory_ui {

/// A one-line label in a fixed box, anchored and pivoted at `anchor` of its parent.
Text& label(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& text, int font_size, Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
/// A gold disc standing for coins.
void coin_icon(Engine& engine, Transform& parent, Vec2 anchor, Vec2 position, float diameter);
/// The player's coins in a chip (a show_values label), anchored at its top right.
void coin_chip(Engine& engine, Transform& parent, Vec2 anchor, Vec2 position);
/// A padlock drawn from shapes; returns its object.
Object& padlock(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor, Vec2 position,
                float height, Color color);

/// The upgrade display of `weapon` (hidden): its name and one row per statistic with the
/// level as a bar (blips for the clip size), the percentage, the next price and the upgrade
/// button; Up, Down and Enter reach the buttons. `notice` opens when the coins fall short.
Object& upgrade_display(Engine& engine, Transform& parent, const WeaponSpec& weapon, const Ref<Object>& notice);

}  // namespace armory_ui

}  // namespace ih
