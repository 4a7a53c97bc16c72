#pragma once
// native_icon_ad: an icon of one of the maker's games with its name, changing every 3 seconds,
// placed freely in menus; clicking it opens the game's store page. Offline it switches itself
// off.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ads/house_ad_games.h"

namespace ih {

class Get_Data_From_Server;
class RawImage;
class Text;

class native_icon_ad : public Component {
  IH_COMPONENT(native_icon_ad)

 public:
  bool server_games_off = false;  ///< true keeps the built-in games only
  Ref<RawImage> icon;
  Ref<Text> game_name;
  std::vector<HousePicture> game_images;
  std::vector<std::string> game_names, games_links;

  void open_link();
  void open_sponsored_link();

  int slot_shown() const { return rand; }

 protected:
  void on_enable() override;
  void start() override;

 private:
  static void bind(MessageTable& t);
  Routine rotation();
  void take_over_downloads();

  int rand = 1;
  Ref<Get_Data_From_Server> server_script;
};

}  // namespace ih
