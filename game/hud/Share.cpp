/*
 * Builds the share texts with the rate-us address at the end and hands them to the engine's share
 * sheet, logging a warning if that reports failure.
 */
#include "game/hud/Share.h"

#include "engine/engine.h"
#include "game/menus/links.h"

namespace ih {

ShareTexts Share::texts(const std::string& rate_us_link) {
  return ShareTexts{"Ironhollow Front", "Real awesome game", "Try this game as a challenge " + rate_us_link};
}

void Share::share_game(Engine& engine) { share_game(engine, links::rate_us_link); }

void Share::share_game(Engine& engine, const std::string& rate_us_link) {
  // Tested first, so other platforms return without logging the warning.
  if (engine.app().platform != RuntimePlatform::Android) return;
  if (!engine.share_sheet().share(texts(rate_us_link))) engine.log().write(LogLevel::Warning, "share: no share sheet on this build");
}

}  // namespace ih
