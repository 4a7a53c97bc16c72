/*
 * Keeps a stored count of shown ads per tag and reports each ad as an analytics event.
 * Push_Ad_Data finds the row for its tag, which ties the tag to a preference key and an event
 * suffix, sends the event and then raises the count. The account code that opens the event name
 * comes from a component held in server_script.
 */
#include "game/ads/Ads_Count_Analytics.h"

#include <cstdint>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/ads/account_code_source.h"
#include "game/state/pref_keys.h"

namespace ih {

namespace {

struct CounterRow {
  const char* tag;
  const keys::IntKey& key;
  const char* event_suffix;
};

const CounterRow k_rows[] = {
    {Ads_Count_Analytics::k_tag_admob, keys::Admob_ad_count, "_For_Admob"},
    {Ads_Count_Analytics::k_tag_orvane, keys::Orvane_ad_count, "_For_Orvane"},
    {Ads_Count_Analytics::k_tag_home, keys::Home_ad_count, "_For_Home"},
    {Ads_Count_Analytics::k_tag_reward, keys::Reward_ad_count, "_For_Reward"},
};

}  // namespace

void Ads_Count_Analytics::bind(MessageTable& t) { t.on(k_push_ad_data, &Ads_Count_Analytics::Push_Ad_Data); }

void Ads_Count_Analytics::start() { find_server_script(); }

void Ads_Count_Analytics::find_server_script() {
  Object* ads = game_object().engine().find_with_tag("ads_obj");
  if (!ads) return;
  for (Component* c : ads->get_components<Component>()) {
    // The source is held as a plain Component, so account_source has to repeat this cast on each
    // use.
    if (dynamic_cast<AccountCodeSource*>(c)) {
      server_script = Ref<Component>(c);
      return;
    }
  }
}

AccountCodeSource* Ads_Count_Analytics::account_source() const {
  return dynamic_cast<AccountCodeSource*>(server_script.get());
}

void Ads_Count_Analytics::Push_Ad_Data(std::string Ad_is) {
  if (!server_script) find_server_script();
  for (const CounterRow& row : k_rows) {
    if (Ad_is != row.tag) continue;
    const int shown_before = Prefs::get(row.key);
    const AccountCodeSource* source = account_source();
    // Without a source the event name is the suffix alone, such as "_For_Home".
    const std::string code = source ? source->account_code() : std::string();
    game_object().engine().analytics().custom_event(code + row.event_suffix, {{k_count_parameter, shown_before}});
    // The event carries the count before this ad: a stored 4 is reported as 4 and becomes 5. At
    // INT32_MAX it stays put, since adding one would overflow.
    Prefs::set(row.key, shown_before < INT32_MAX ? shown_before + 1 : shown_before);
    return;
  }
}

}  // namespace ih
