#pragma once
// ScifiCrate: the crate on a gift-weapon panel. Its opening animation ends by revealing the
// contents; our animators carry no events, so the crate counts the animation's length itself
// from the moment its animator is switched on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class ScifiCrate : public Component {
  IH_COMPONENT(ScifiCrate)

 public:
  /// The contents revealed when the crate opens.
  std::vector<Ref<Object>> objs;
  /// Seconds the opening animation lasts before the contents show.
  float open_seconds = 1.0f;

  /// Switches on every object in `objs`.
  void OnThem();

 protected:
  void on_enable() override;
  void update() override;

 private:
  static void bind(MessageTable& t);

  float opening_for_ = 0.0f;
  bool revealed_ = false;
};

}  // namespace ih
