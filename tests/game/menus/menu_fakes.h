#pragma once
// Stand-ins the boot, loading and level-page tests share: an ad manager on an "ads_obj" and
// a main camera that counts the interface cues it hears.
#include <map>
#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "tests/game/ads/fake_ad_manager.h"

namespace ih::test {

/// Counts the interface cues sent to the main camera, by name.
class CueCounter : public Component {
  IH_COMPONENT(CueCounter)

 public:
  std::map<std::string, int> heard;
  void Click() { ++heard["Click"]; }
  void LockButton() { ++heard["LockButton"]; }

 private:
  static void bind(MessageTable& t) {
    t.on("Click", &CueCounter::Click);
    t.on("LockButton", &CueCounter::LockButton);
  }
};

/// A main camera that hears the cues.
inline CueCounter& add_cue_camera(Engine& engine) {
  Object& camera = engine.create_object("Main Camera");
  camera.set_tag(k_main_camera_tag);
  camera.add_component<Camera>();
  return camera.add_component<CueCounter>();
}

}  // namespace ih::test
