#include "scenes/common/language_texts.h"

#include "engine/engine.h"
#include "game/data/game_catalogs.h"
#include "game/menus/Language_Changer_Manager.h"
#include "game/menus/language_list.h"

namespace ih {

void add_language_texts(Engine& engine) {
  const GameCatalogs* data = engine.find_service<GameCatalogs>();
  if (!data || !data->loaded()) return;
  // The manager reads its file when it wakes: the paths go in first.
  CreationBatch batch(engine);
  Object& o = engine.create_object("Language_Changer_Manager");
  Language_Changer_Manager& manager = o.add_component<Language_Changer_Manager>();
  manager.languageFiles = language_file_paths(data->data_dir);
  manager.default_language = k_default_language;
}

}  // namespace ih
