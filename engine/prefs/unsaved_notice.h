#pragma once
// The notice every scene shows while the preference store cannot save, so a player learns
// that his progress is being lost without a dialog getting in the way of play.
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace ih {

inline constexpr std::string_view k_unsaved_notice_text =
    "Progress is not being saved: the save file cannot be written";

/// The notice's words: English until the game hands over the player's language's.
class UnsavedNotice : public EngineService {
 public:
  explicit UnsavedNotice(Engine&) {}
  std::string text{k_unsaved_notice_text};
};

/// Adds this frame's notice to the immediate-mode GUI: a small panel at the top centre of the
/// screen, sized to the screen's height.
void show_unsaved_notice(Engine& engine);

}  // namespace ih
