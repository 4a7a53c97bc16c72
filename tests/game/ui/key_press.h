#pragma once
// A key pressed and let go as a player would: down for a frame, then up for a frame.
#include "engine/engine.h"

namespace ih::test {

inline void press_key(Engine& engine, KeyCode key) {
  engine.input().press(key);
  engine.step_frame();
  engine.input().release(key);
  engine.step_frame();
}

}  // namespace ih::test
