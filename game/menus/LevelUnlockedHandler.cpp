/*
 * Writes a level's number as decimal text onto its button's label.
 */
#include "game/menus/LevelUnlockedHandler.h"

#include <string>

#include "engine/ui/text.h"

namespace ih {

void LevelUnlockedHandler::show_number(int level) {
  if (Text* label = MyText.get()) label->text = std::to_string(level);
}

}  // namespace ih
