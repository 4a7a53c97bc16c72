#include "game/hud/InGameGUI.h"
#include "engine/core/object.h"

namespace ih {

bool InGameGUI::agent_arrive_or_not = false;
bool InGameGUI::IsGiftShown = false;
// SCAFFOLD: replace every body below.
void InGameGUI::reset_run_state() {  }
void InGameGUI::UpdateDeathCounts() {  }
void InGameGUI::update_soldier_killed() {  }
void InGameGUI::set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value) {  }
void InGameGUI::refresh_values() {  }
void InGameGUI::health_changes(int overall_damage) {  }
void InGameGUI::PlayHeadShot() {  }
void InGameGUI::OffHeadShot() {  }
void InGameGUI::game_is_ended(bool status) {  }
void InGameGUI::make_game_end_mode() {  }
void InGameGUI::OffAllEnemies() {  }
void InGameGUI::failedOffAllEnemies() {  }
void InGameGUI::oprn_rate_check() {  }
void InGameGUI::success_effect_completed() {  }
void InGameGUI::UpdateLoadOutGui() {  }
void InGameGUI::check_for_rockets() {  }
Routine InGameGUI::permit_to_fire() { co_return; }
void InGameGUI::start_play() {  }
void InGameGUI::AutoShootButtonPressed() {  }
void InGameGUI::paused_btn_pressed() {  }
void InGameGUI::resume_pressed() {  }
void InGameGUI::restart_btn_pressed() {  }
void InGameGUI::home_btn_pressed() {  }
void InGameGUI::next_button_pressed() {  }
void InGameGUI::music_clicked(Object* button_clicked) {  }
void InGameGUI::sound_clicked(Object* sound_btnClicked) {  }
void InGameGUI::air_strike_pressed() {  }
void InGameGUI::medi_kit_pressed() {  }
void InGameGUI::buy_button_pressed() {  }
void InGameGUI::coins_add_pressed() {  }
void InGameGUI::close_reward_panel() {  }
void InGameGUI::rate_us_pressed() {  }
void InGameGUI::yes_or_no(int temp) {  }
void InGameGUI::simple_share() {  }
void InGameGUI::share_close_btn() {  }
void InGameGUI::open_more_games() {  }
void InGameGUI::GiftOkPressed(Object* PrObj) {  }
Routine InGameGUI::calculate_scores() { co_return; }
void InGameGUI::failed_panel() {  }
void InGameGUI::ContinuePressed() {  }
void InGameGUI::reward_video_add_coins() {  }
void InGameGUI::ok_pressed_doubled() {  }
void InGameGUI::share_game() {  }
void InGameGUI::share_add_coins() {  }
void InGameGUI::ok_pressed_share_added_coins() {  }
void InGameGUI::awake() {  }
void InGameGUI::start() {  }
void InGameGUI::bind(MessageTable& t) {  }
void InGameGUI::GetAutoShootFromPref() {  }
void InGameGUI::check_is_heyzap_avail() {  }

}  // namespace ih
