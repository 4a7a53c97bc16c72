#pragma once
// The two small store buttons of the house ads: open_adv_games opens the store page of a
// fixed package (each button passes its own id), Top_new_games the page of a random promoted
// game, or the maker's page when none is known.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Get_Data_From_Server;

/// The store page of `pkg_id` on the engine's platform: the Android store's details page
/// (also on the desktop), the iPhone store application's page, elsewhere none ("").
std::string store_page_of(Engine& engine, const std::string& pkg_id);

class open_adv_games : public Component {
  IH_COMPONENT(open_adv_games)

 public:
  void open_link(std::string pkg_id);

 private:
  static void bind(MessageTable& t);
};

class Top_new_games : public Component {
  IH_COMPONENT(Top_new_games)

 public:
  void open_top_new_game();

 protected:
  void start() override;

 private:
  static void bind(MessageTable& t);
  Ref<Get_Data_From_Server> server_script;
};

}  // namespace ih
