#pragma once
// The mission progress events: a mission started (the first time, in mission order), won (the
// newest one) and lost (missions 1 to 5, with their loss counts). Each component reports once
// when its object is switched on, so the scene picks the moment by where it puts them. Event
// names start with the account code of the ads object's house-ads data; without an ads
// object nothing is sent or counted.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class AccountCodeSource;

/// The account code source on the engine's ads object, or null.
AccountCodeSource* find_account_code_source(Engine& engine);

class level_Start_analytics : public Component {
  IH_COMPONENT(level_Start_analytics)

 public:
  Ref<Component> server_script;

 protected:
  void on_enable() override;
};

class level_complete_analytics : public Component {
  IH_COMPONENT(level_complete_analytics)

 public:
  Ref<Component> server_script;

  /// Sends the completion event of mission `level_no`.
  void push_level_complete_data(int level_no);

 protected:
  void on_enable() override;

 private:
  static void bind(MessageTable& t);
};

class Level_Fail_Analytics : public Component {
  IH_COMPONENT(Level_Fail_Analytics)

 public:
  Ref<Component> server_script;

 protected:
  void on_enable() override;
};

}  // namespace ih
