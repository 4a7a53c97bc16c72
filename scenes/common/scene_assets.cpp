#include "scenes/common/scene_assets.h"

#include "game/audio/sound_bank.h"

namespace ih {

std::vector<std::function<void(Engine&)>> scene_asset_steps() {
  // The bank reads its whole folder on first use; the scene's sound players then find every
  // clip ready instead of reading files while the scene is built.
  return {[](Engine& engine) { SoundBank::of(engine).names(); }};
}

}  // namespace ih
