#pragma once
// SubtitleLine: the spoken cues' words on the mission's screen, while the player keeps
// subtitles on: its object shows while a cue plays and its label holds the words, in the
// player's language.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Object;
class Text;

class SubtitleLine : public Component {
  IH_COMPONENT(SubtitleLine)

 public:
  /// What shows and hides (the backing with the label).
  Ref<Object> line;
  Ref<Text> words;

 protected:
  void update() override;

 private:
  std::string shown_;  ///< the words on the label now, as spoken (the key of their translation)
};

}  // namespace ih
