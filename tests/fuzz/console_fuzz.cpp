// Fuzz target: console script lines on the game from its boot scene, each line answered as a
// script run answers it. Commands that move time are held to a few frames so one input stays
// short; everything else reaches the console as written. Setting the game up costs far more
// than a few lines, so one game serves every input: each starts with the boot scene loaded
// afresh and the generator reseeded (preferences and run-wide fields carry over, so a fault
// found may need the inputs before it; the fuzzer keeps them in its log).
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/bootstrap.h"
#include "app/console.h"
#include "app/number_text.h"
#include "app/word_reader.h"
#include "engine/engine.h"
#include "fuzz_support.h"

namespace {

using namespace ih;

constexpr int k_max_lines = 16;
constexpr int64_t k_max_frames = 4;
constexpr double k_max_seconds = 0.1;

/// The line, with a long run of frames cut down to a few.
std::string held_short(std::string_view line) {
  WordReader words(line);
  const std::optional<std::string> command = words.next();
  if (!command) return std::string(line);
  const std::optional<std::string> amount = words.next();
  if (!amount || !words.at_end()) return std::string(line);
  if (*command == "frames") {
    const std::optional<int64_t> n = parse_integer(*amount, 0, INT64_MAX);
    if (n && *n > k_max_frames) return "frames " + std::to_string(k_max_frames);
  } else if (*command == "advance") {
    const std::optional<double> s = parse_decimal(*amount);
    if (s && *s > k_max_seconds) return "advance " + std::to_string(k_max_seconds);
  }
  return std::string(line);
}

[[noreturn]] void fault(const std::string& what, std::string_view line) {
  std::fprintf(stderr, "fuzz: %s after the line \"%.*s\"\n", what.c_str(), static_cast<int>(line.size()),
               line.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A game that was asked to quit (a quit line, the menu's exit) is set up anew.
  static std::unique_ptr<Engine> game;
  if (!game || game->app().quit_requested()) {
    game.reset();
    game = std::make_unique<Engine>(EngineOptions::quiet());
    if (const std::string bad = bootstrap_game(*game, fuzz::shipped_data()); !bad.empty()) fault(bad, "");
  }
  Engine& engine = *game;
  engine.random().seed(5489u);
  if (!engine.scenes().load_scene_now("boot")) fault("no boot scene", "");
  engine.log().clear();
  Console console(engine);

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (int n = 0; n < k_max_lines && start < input.size() && !console.quit_requested(); ++n) {
    const size_t end = std::min(input.find('\n', start), input.size());
    const std::string_view line = input.substr(start, end - start);
    start = end + 1;
    const std::string answer = console.execute(held_short(line));
    if (Console::is_skipped(line)) {
      if (!answer.empty()) fault("a skipped line was answered", line);
    } else if (answer.empty()) {
      fault("a command got no answer", line);
    }
  }
  return 0;
}
