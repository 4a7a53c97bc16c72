#pragma once
// FooterSound: plays its object's audio source when a scene binding asks.
#include "engine/core/component.h"

namespace ih {

class FooterSound : public Component {
  IH_COMPONENT(FooterSound)

 public:
  /// Plays the own audio source from the start.
  void PLaySound();

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
