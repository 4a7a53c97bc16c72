/*
 * Turns the words after the program name into AppOptions, decides whether the run opens a window,
 * and writes the help text. One table drives both parsing and help: an entry carries its name,
 * argument names, help line and a function that checks its values and stores them. The parser
 * looks each option up, gathers as many values as its entry names, and calls that function,
 * stopping at the first message it gets back. Options read before an error stay filled in, so a
 * caller must look at ok() before using them.
 */
#include "app/command_line.h"

#include <array>
#include <span>

#include "app/number_text.h"

namespace ih {

namespace {

using Args = std::span<const std::string_view>;

/// One option: its name, the names of its arguments (their count is the arity), its help
/// line and how it applies. `apply` returns an error message or "".
struct OptionEntry {
  // Matched as a whole word, leading dashes included; shortened names are not recognised.
  std::string_view name;
  // Its size is what the parser counts by, so `apply` may index that many values without checking.
  std::vector<std::string_view> arguments;
  std::string_view help;
  // A plain function pointer, so the lambdas in the table can't capture. The values are views into
  // the caller's text; whatever an option keeps must be copied into a string or path.
  std::string (*apply)(AppOptions&, Args);
};

// This limit and the next fit in an int, so the casts that store frame and mission counts lose
// nothing.
constexpr int64_t k_max_frames = 10'000'000;
constexpr int64_t k_max_missions = 1'000'000;  // headless, a soak plays a few thousand an hour
constexpr int64_t k_min_window = 64;
constexpr int64_t k_max_window = 16384;

// Built once, on the first call, and constant afterwards, so pointers handed out by find_option
// stay good. The order of entries is the order of the help text.
const std::vector<OptionEntry>& option_table() {
  static const std::vector<OptionEntry> table = {
      {"--headless", {}, "run without a window, even when there is a display",
       [](AppOptions& o, Args) -> std::string {
         // The three display options write the same field, so the last one given wins: "--headless
         // --windowed" asks for a window.
         o.display = DisplayMode::Headless;
         return "";
       }},
      {"--windowed", {}, "open a window (the default on a desktop, also with --script or --frames)",
       [](AppOptions& o, Args) -> std::string {
         o.display = DisplayMode::Windowed;
         return "";
       }},
      {"--fullscreen", {}, "open a window covering the whole screen",
       [](AppOptions& o, Args) -> std::string {
         o.display = DisplayMode::Fullscreen;
         return "";
       }},
      {"--size", {"WxH"}, "window size in screen units (default 1280x720)",
       [](AppOptions& o, Args a) -> std::string {
         const std::string_view text = a[0];
         // "1280x720" splits at index 4 into "1280" and "720". Without an x both halves stay
         // empty; the test is needed because npos + 1 wraps to 0, and the whole text would then be
         // read as the height.
         const size_t x = text.find('x');
         const auto w = x == std::string_view::npos ? std::nullopt : parse_integer(text.substr(0, x), k_min_window, k_max_window);
         const auto h = x == std::string_view::npos ? std::nullopt : parse_integer(text.substr(x + 1), k_min_window, k_max_window);
         // Both sides must be good before either is stored, so a bad height never leaves a new
         // width beside the default height.
         if (!w || !h) {
           return "--size wants WIDTHxHEIGHT, each from " + std::to_string(k_min_window) + " to " +
                  std::to_string(k_max_window) + ", not '" + std::string(text) + "'";
         }
         o.window_width = static_cast<int>(*w);
         o.window_height = static_cast<int>(*h);
         return "";
       }},
      {"--scene", {"NAME"}, "the scene a window opens on (default boot; also main_menu, 1, assult_scene, training_range, lineup, showcase)",
       [](AppOptions& o, Args a) -> std::string {
         if (a[0].empty()) return "--scene wants a scene name";
         o.window_scene = std::string(a[0]);
         return "";
       }},
      {"--touch", {}, "the left mouse button acts as a finger (the touch controls)",
       [](AppOptions& o, Args) -> std::string {
         o.touch = true;
         return "";
       }},
      {"--mute", {}, "play no sound",
       [](AppOptions& o, Args) -> std::string {
         o.mute = true;
         return "";
       }},
      {"--screenshot-after", {"FRAMES", "FILE"}, "write a PNG of the window after FRAMES frames, then quit",
       [](AppOptions& o, Args a) -> std::string {
         const auto v = parse_integer(a[0], 1, k_max_frames);
         if (!v) {
           return "--screenshot-after wants a frame count from 1 to " + std::to_string(k_max_frames) +
                  ", not '" + std::string(a[0]) + "'";
         }
         if (a[1].empty()) return "--screenshot-after needs a file name";
         o.screenshot_after = ScreenshotAfter{static_cast<int>(*v), std::string(a[1])};
         return "";
       }},
      {"--script", {"FILE|-"}, "run console commands from FILE, or from stdin with -",
       [](AppOptions& o, Args a) -> std::string {
         if (a[0].empty()) return "--script needs a file name or -";
         o.script = std::string(a[0]);
         return "";
       }},
      {"--profile", {"DIR"}, "keep preferences in DIR (default $XDG_DATA_HOME/ironhollow)",
       [](AppOptions& o, Args a) -> std::string {
         if (a[0].empty()) return "--profile needs a folder";
         o.profile = std::filesystem::path(a[0]);
         return "";
       }},
      {"--house-ads", {"URL"}, "fetch the house ads and the country from URL (see README)",
       [](AppOptions& o, Args a) -> std::string {
         const std::string url(a[0]);
         // rfind from position 0 can match only at the start, which makes it a prefix test. It
         // respects case, so an address in capitals is refused.
         if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return "--house-ads needs an http or https address";
         o.house_ads_server = url;
         return "";
       }},
      {"--data", {"DIR"}, "the game's data folder (default: the one installed beside the executable)",
       [](AppOptions& o, Args a) -> std::string {
         if (a[0].empty()) return "--data needs a folder";
         o.data = std::filesystem::path(a[0]);
         return "";
       }},
      {"--frame-stats", {"FILE"}, "write the frame-time statistics of the run to FILE at its end",
       [](AppOptions& o, Args a) -> std::string {
         if (a[0].empty()) return "--frame-stats needs a file name";
         o.frame_stats = std::string(a[0]);
         return "";
       }},
      {"--seed", {"N"}, "seed of the random generator (0..4294967295)",
       [](AppOptions& o, Args a) -> std::string {
         const auto v = parse_integer(a[0], 0, UINT32_MAX);
         if (!v) return "--seed wants a whole number from 0 to 4294967295, not '" + std::string(a[0]) + "'";
         o.seed = static_cast<uint32_t>(*v);
         return "";
       }},
      {"--dev", {}, "mark the run as a development build (the game's development-only behaviour)",
       [](AppOptions& o, Args) -> std::string {
         o.development_build = true;
         return "";
       }},
      {"--frames", {"N"}, "frames a run lasts without a script (default 120 headless, endless in a window)",
       [](AppOptions& o, Args a) -> std::string {
         const auto v = parse_integer(a[0], 0, k_max_frames);
         if (!v) {
           return "--frames wants a whole number from 0 to " + std::to_string(k_max_frames) +
                  ", not '" + std::string(a[0]) + "'";
         }
         o.frames = static_cast<int>(*v);
         // The default of 120 makes the count alone ambiguous: "--frames 120" stores the same
         // number as no option at all, yet it must keep an Auto run headless.
         o.frames_given = true;
         return "";
       }},
      {"--autoplay", {}, "the game plays itself: consent, campaign, missions, results (a bot plays)",
       [](AppOptions& o, Args) -> std::string {
         o.autoplay = true;
         return "";
       }},
      {"--missions", {"N"}, "missions the autoplay demo plays (default 2)",
       [](AppOptions& o, Args a) -> std::string {
         const auto v = parse_integer(a[0], 1, k_max_missions);
         if (!v) {
           return "--missions wants a whole number from 1 to " + std::to_string(k_max_missions) + ", not '" +
                  std::string(a[0]) + "'";
         }
         o.autoplay_missions = static_cast<int>(*v);
         return "";
       }},
      {"--quiet", {}, "do not echo the log on stderr",
       [](AppOptions& o, Args) -> std::string {
         o.quiet = true;
         return "";
       }},
      {"--help", {}, "show this help and exit",
       [](AppOptions& o, Args) -> std::string {
         o.help = true;
         return "";
       }},
  };
  return table;
}

const OptionEntry* find_option(std::string_view name) {
  for (const OptionEntry& entry : option_table()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

// Reads from left to right, so a repeated option overwrites the earlier one.
CommandLineResult parse_command_line(const std::vector<std::string_view>& args) {
  CommandLineResult result;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view word = args[i];
    std::optional<std::string_view> inline_value;
    // Only words with two dashes are split, and at the first equals sign, so the value may hold
    // more of them: "--script=a=b.txt" gives "a=b.txt". "--script=" gives an empty value, not a
    // missing one, and the option itself refuses it.
    if (const size_t eq = word.find('='); word.starts_with("--") && eq != std::string_view::npos) {
      inline_value = word.substr(eq + 1);
      word = word.substr(0, eq);
    }
    const OptionEntry* entry = find_option(word);
    if (!entry) {
      // No option takes loose words, so anything left over is an error. An inline value is already
      // cut off here: "--foo=3" is reported as '--foo'.
      result.error = word.starts_with("-") ? "unknown option '" + std::string(word) + "'"
                                           : "unexpected argument '" + std::string(word) + "'";
      return result;
    }
    const size_t arity = entry->arguments.size();
    std::vector<std::string_view> values;
    if (inline_value) {
      // The inline form carries exactly one value, so "--mute=1" and "--screenshot-after=5" are
      // both refused, each with its own wording.
      if (arity != 1) {
        result.error = std::string(entry->name) + (arity == 0 ? " takes no value" : " takes " +
                       std::to_string(arity) + " values, not one with =");
        return result;
      }
      values.push_back(*inline_value);
    } else {
      // Counts the words left after this one. With three words and i at 1, one is left, too few
      // for an option that wants two. Since i is below the size, the subtraction can't wrap.
      if (args.size() - 1 - i < arity) {
        std::string wanted;
        for (std::string_view a : entry->arguments) wanted.append(" ").append(a);
        result.error = std::string(entry->name) + " needs" + wanted;
        return result;
      }
      // Values are taken as they stand, even with a leading dash; this is what lets "--script -"
      // name stdin.
      values.assign(args.begin() + static_cast<std::ptrdiff_t>(i + 1),
                    args.begin() + static_cast<std::ptrdiff_t>(i + 1 + arity));
      // Steps over the values only; the loop's own increment steps over the option.
      i += arity;
    }
    if (std::string error = entry->apply(result.options, values); !error.empty()) {
      result.error = std::move(error);
      return result;
    }
  }
  return result;
}

// An explicit display choice is final and ignores `display_available`; only Auto weighs the
// display and the other options.
bool wants_window(const AppOptions& options, bool display_available) {
  switch (options.display) {
    case DisplayMode::Headless: return false;
    case DisplayMode::Windowed:
    case DisplayMode::Fullscreen: return true;
    case DisplayMode::Auto: break;
  }
  // A script or a frame count is a batch run, which stays headless unless a window is asked
  // for; a screenshot needs one.
  if (options.screenshot_after) return display_available;
  // Reached only without a screenshot request, so under Auto a screenshot together with --frames
  // still opens a window where there is a display.
  return display_available && !options.script && !options.frames_given;
}

std::string command_line_help(std::string_view program) {
  std::string text = "usage: " + std::string(program) + " [options]\n\n" +
                     "Ironhollow Front. On a desktop it opens a window. Without a display, or with\n"
                     "--headless, --script or --frames, the run is headless: without --script it\n"
                     "runs --frames frames and prints the run-wide state; with --script it runs the\n"
                     "console commands instead.\n\n"
                     "options:\n";
  for (const OptionEntry& entry : option_table()) {
    std::string left = "  " + std::string(entry.name);
    for (std::string_view a : entry.arguments) left.append(" ").append(a);
    // Pads the left column to 24 characters: "  --mute" has 8 and gains 16 blanks. A longer one,
    // such as the 32 characters of "  --screenshot-after FRAMES FILE", gets two blanks so that it
    // doesn't run into its help line.
    if (left.size() < 24) left.resize(24, ' ');
    else left += "  ";
    text += left + std::string(entry.help) + "\n";
  }
  return text;
}

}  // namespace ih
