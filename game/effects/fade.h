#pragma once
// fade: lets a button or an animation event blend its object's animation player into one
// named clip (a panel fading in).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Animation;

class fade : public Component {
  IH_COMPONENT(fade)

 public:
  Ref<Animation> anim;    ///< taken from the object itself when it starts
  std::string anim_name;  ///< the clip faded to

  /// Cross-fades the animation player to `anim_name`.
  void fade_in();

 protected:
  void start() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
