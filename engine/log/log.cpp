/*
 * Routes the static log calls to the current engine's log, or straight to stderr when no engine is
 * current. Lines sent without an engine are printed but not kept, so contains cannot find them
 * later.
 */
#include "engine/log/log.h"

#include <cstdio>

#include "engine/engine.h"

namespace ih {

namespace {
const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

void write_current(LogLevel level, std::string_view text) {
  if (Engine* engine = Engine::current_or_null()) {
    engine->log().write(level, text);
  } else {
    // The length is passed explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
  }
}
}  // namespace

void Log::info(std::string_view text) { write_current(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write_current(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write_current(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  if (echo_) {
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
  }
  lines_.push_back({level, std::string(text)});
  if (lines_.size() > k_kept_lines) lines_.pop_front();
}

bool Log::contains(std::string_view needle) const {
  for (const auto& line : lines_) {
    if (line.text.find(needle) != std::string::npos) return true;
  }
  return false;
}

bool Log::contains(LogLevel level, std::string_view needle) const {
  for (const auto& line : lines_) {
    if (line.level == level && line.text.find(needle) != std::string::npos) return true;
  }
  return false;
}

}  // namespace ih
