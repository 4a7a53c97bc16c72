#include "platform/sdl/console_overlay.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The console in the window takes typed text only up to its line limit, so a held key or a
// pasted flood cannot make a line the console would refuse anyway.
namespace ih::test {
namespace {

SDL_Event typed(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  return e;
}

SDL_Event key_down(SDL_Scancode scancode, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  return e;
}

TEST(ConsoleOverlay, TypingStopsAtTheLineLimitOnAWholeCharacter) {
  ConsoleOverlay console(8);
  ASSERT_TRUE(console.handle_event(key_down(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE)));
  ASSERT_TRUE(console.is_open());
  console.handle_event(typed("echo "));
  console.handle_event(typed("ab"));
  EXPECT_EQ(console.line(), "echo ab");
  // "é" takes two bytes and only one is left: it is refused whole, never cut in half.
  console.handle_event(typed("\xC3\xA9"));
  EXPECT_EQ(console.line(), "echo ab");
  for (int i = 0; i < 100; ++i) console.handle_event(typed("zzzz"));
  EXPECT_EQ(console.line(), "echo abz");

  console.handle_event(key_down(SDL_SCANCODE_RETURN, SDLK_RETURN));
  EXPECT_EQ(console.take_lines(), std::vector<std::string>{"echo abz"});
  EXPECT_EQ(console.line(), "");
  console.handle_event(typed("\xC3\xA9t\xC3\xA9"));
  EXPECT_EQ(console.line(), "\xC3\xA9t\xC3\xA9");
}

}  // namespace
}  // namespace ih::test
