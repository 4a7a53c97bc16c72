#include "game/hud/Share.h"

#include "engine/core/run_state.h"
#include "engine/log/log.h"
#include "engine/services/application.h"
#include "game/menus/links.h"

namespace ih {

namespace {
Share::Plugin& plugin_slot() {
  static Share::Plugin plugin;
  return plugin;
}

void list_fields(StateListing& out) {
  out.emplace_back("Share.plugin", state_value(static_cast<bool>(plugin_slot())));
}
const RunState::Registrar k_registrar(&Share::reset_run_state, &list_fields);
}  // namespace

Share::Texts Share::texts(const std::string& rate_us_link) {
  return Texts{"Ironhollow Front", "Real awesome game", "Try this game as a challenge " + rate_us_link};
}

void Share::share_game() { share_game(links::rate_us_link); }

void Share::share_game(const std::string& rate_us_link) {
  if (Application::platform() != RuntimePlatform::Android) return;
  const Plugin& plugin = plugin_slot();
  if (!plugin) {
    Log::warning("share: no share sheet on this build");
    return;
  }
  plugin(texts(rate_us_link));
}

void Share::set_plugin(Plugin plugin) { plugin_slot() = std::move(plugin); }

void Share::reset_run_state() { plugin_slot() = nullptr; }

}  // namespace ih
