/*
 * Turns SDL keyboard events into an edited command line and draws it with recent output. Events
 * reach handle_event, which edits line_; Enter passes the line to submit, which files it in the
 * scrollback, the history and the pending list. The owner collects pending lines with take_lines
 * and sends answers back through add_output. Drawing only reads this state, and does nothing while
 * the console is closed.
 */
#include "platform/sdl/console_overlay.h"

#include <SDL.h>

#include "engine/engine.h"
#include "engine/ui/gui.h"

namespace ih {

namespace {
constexpr size_t k_scrollback = 12;
constexpr float k_line_height = 20.0f;
}  // namespace

void ConsoleOverlay::set_open(bool open) {
  if (open == open_) return;
  open_ = open;
  if (open_) SDL_StartTextInput();
}

bool ConsoleOverlay::handle_event(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_GRAVE) {
    set_open(!open_);
    return true;
  }
  if (!open_) return false;
  switch (event.type) {
    case SDL_TEXTINPUT:
      // Whole characters only, and none past the limit.
      for (const char* c = event.text.text; *c;) {
        // Measures one UTF-8 character: a lead byte plus its 10xxxxxx continuation bytes. With one
        // byte of room left, a two-byte character is dropped whole.
        size_t n = 1;
        while (c[n] && (static_cast<unsigned char>(c[n]) & 0xC0) == 0x80) ++n;
        // The toggle key also produces text, so its backtick is kept out of the line.
        if (*c != '`' && line_.size() + n <= max_line_bytes_) line_.append(c, n);
        c += n;
      }
      return true;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: submit(); break;
        case SDLK_BACKSPACE:
          // Drop a whole UTF-8 character, not just its last byte.
          while (!line_.empty() && (static_cast<unsigned char>(line_.back()) & 0xC0) == 0x80) line_.pop_back();
          if (!line_.empty()) line_.pop_back();
          break;
        case SDLK_ESCAPE: set_open(false); break;
        case SDLK_UP:
          // history_pos_ equal to the history's size means a fresh line. With three entries, Up
          // moves from 3 to 2 and shows the newest.
          if (history_pos_ > 0) line_ = history_[--history_pos_];
          break;
        case SDLK_DOWN:
          if (history_pos_ + 1 < history_.size()) line_ = history_[++history_pos_];
          else {
            history_pos_ = history_.size();
            line_.clear();
          }
          break;
        default: break;
      }
      return true;
    case SDL_KEYUP:
      // Releases still reach the game, so a key held when the console opened is not stuck.
      return event.key.keysym.scancode == SDL_SCANCODE_GRAVE;
    default:
      return false;
  }
}

void ConsoleOverlay::submit() {
  if (line_.empty()) return;
  scrollback_.push_back("> " + line_);
  if (scrollback_.size() > k_scrollback) scrollback_.pop_front();
  // Copied here before the move below empties line_.
  history_.push_back(line_);
  history_pos_ = history_.size();
  pending_.push_back(std::move(line_));
  line_.clear();
}

std::vector<std::string> ConsoleOverlay::take_lines() {
  std::vector<std::string> lines;
  lines.swap(pending_);
  return lines;
}

void ConsoleOverlay::add_output(const std::string& text) {
  size_t start = 0;
  // Using <= lets an empty text, or the end after a final newline, add one blank row.
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    scrollback_.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (scrollback_.size() > k_scrollback) scrollback_.pop_front();
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

void ConsoleOverlay::draw(Engine& engine) const {
  if (!open_) return;
  float y = 8.0f;
  for (const std::string& line : scrollback_) {
    Gui::label(engine, Rect{8.0f, y, 1200.0f, k_line_height}, line);
    y += k_line_height;
  }
  const bool full = line_.size() + 1 > max_line_bytes_;
  const std::string prompt = "] " + line_ + (full ? "  (line full)" : "_");
  Gui::label(engine, Rect{8.0f, y, 1200.0f, k_line_height}, prompt);
}

}  // namespace ih
