#pragma once
// custom_banner_timer: the house banner, an icon and a game name that change every 3 seconds.
// The ad placement manager shows and hides it through its banner requests; the player opens
// the store page of the game shown by clicking it.
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ads/house_ad_games.h"

namespace ih {

class Get_Data_From_Server;
class RawImage;
class Text;

class custom_banner_timer : public Component {
  IH_COMPONENT(custom_banner_timer)

 public:
  Ref<Object> banner_obj;  ///< the banner (a child: this component keeps running while it is off)
  Ref<RawImage> icon;
  Ref<Text> game_name;
  std::vector<HousePicture> game_images;
  std::vector<std::string> game_names, games_links;

  void on_btn_banner();
  void close_btn_banner();
  void disable_all();
  void open_link();

  int slot_shown() const { return rand; }

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void start() override;

 private:
  static void bind(MessageTable& t);
  Routine rotation();
  void show_slot(int slot);

  int rand = 1;
  Ref<Get_Data_From_Server> server_script;
  Ref<Object> ads_obj;
  CallbackList::Token hide_token_ = 0, show_token_ = 0;
};

}  // namespace ih
