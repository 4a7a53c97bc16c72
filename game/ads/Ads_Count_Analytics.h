#pragma once
// Ads_Count_Analytics: counts every ad actually shown, per network tag, in the preference
// store and reports it as an analytics event named after the account code. Lives on the ads
// object; the house interstitial counts itself through it with "home".
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class AccountCodeSource;

class Ads_Count_Analytics : public Component {
  IH_COMPONENT(Ads_Count_Analytics)

 public:
  // Network tags and the parameter of the events.
  static constexpr const char* k_tag_admob = "admob";
  static constexpr const char* k_tag_orvane = "orvane";
  static constexpr const char* k_tag_home = "home";
  static constexpr const char* k_tag_reward = "reward";
  static constexpr const char* k_count_parameter = "_Ad_count";
  /// Message name of Push_Ad_Data (a string argument, the network tag).
  static constexpr const char* k_push_ad_data = "Push_Ad_Data";

  /// The house-ads data component of the ads object (its account code); looked up at start
  /// and again on each count while missing.
  Ref<Component> server_script;

  /// Counts one shown ad of the network tag `Ad_is` ("admob", "orvane", "home", "reward")
  /// and sends its event; any other tag counts nothing.
  void Push_Ad_Data(std::string Ad_is);

 protected:
  void start() override;

 private:
  static void bind(MessageTable& t);
  void find_server_script();
  AccountCodeSource* account_source() const;
};

}  // namespace ih
