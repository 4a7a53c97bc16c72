#pragma once
// Custom_Interstitial: the house interstitial, a full-screen picture of one of the maker's
// games with a countdown, a store button, a privacy button and a close button. The ad
// placement manager shows it when it falls back to the house source; it shows the newest
// downloaded picture, or its built-in one, and asks for the next download each time.
// `custom_ins_started` is true while it is on screen (menu animations hold still).
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"
#include "game/ads/house_ad_games.h"
#include "game/ads/screen_ads.h"

namespace ih {

class Get_Data_From_Server;
class RawImage;

class Custom_Interstitial : public Component {
  IH_COMPONENT(Custom_Interstitial)

 public:
  static bool custom_ins_started;

  Ref<Object> LevelStartPanel, PausePanel, VictoryPanel, FailPanel;
  Ref<Object> TimerImageObj;  ///< the countdown overlay
  Ref<RawImage> inst_bg;      ///< the picture; its object is the interstitial's root
  std::vector<HousePicture> inst_images;
  std::vector<std::string> links;
  Ref<Get_Data_From_Server> server_obj;

  void Show_Custom_Interstitial();
  void open_game();
  void open_privacy();
  void UI_Close_btn();
  void close_btn();
  void ShowBannerRespectively();
  void Show_Banner(BANNERTYPE type) const { ads_obj.Show_Banner(type); }
  void Hide_Banner() const { ads_obj.Hide_Banner(); }

  /// The slot on screen now.
  int slot_shown() const { return random_number_for_links; }
  bool in_game() const { return IsInGame; }

  static void reset_run_state();
  static void list_run_state(Engine& engine, StateListing& out);

 protected:
  void awake() override;
  void start() override;
  void on_enable() override;
  void on_disable() override;

 private:
  static void bind(MessageTable& t);
  void find_server_obj();

  bool IsInGame = false;
  int random_number_for_links = 0;
  ScreenAds ads_obj;
  CallbackList::Token subscription_ = 0;
};

}  // namespace ih
