/*
 * Checks how a list of arguments becomes a CommandLineResult: the defaults, the field behind an
 * option, the wording of errors and the help text. It also checks wants_window, which takes the
 * parsed options and whether a display exists and decides if the run opens a window. Tests of good
 * input assert ok() first, because the options mean little after an error; the table of bad input
 * compares the error text instead. No state is shared between the tests.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace ih {
namespace {

// The list holds the arguments without a program name. The views point at string literals, so what
// they refer to outlives both the call and the result.
CommandLineResult parse(std::vector<std::string_view> args) { return parse_command_line(args); }

TEST(CommandLine, DefaultsWithoutArguments) {
  const CommandLineResult r = parse({});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.display, DisplayMode::Auto);
  EXPECT_EQ(r.options.window_width, 1280);
  EXPECT_EQ(r.options.window_height, 720);
  EXPECT_FALSE(r.options.touch);
  EXPECT_FALSE(r.options.mute);
  EXPECT_FALSE(r.options.screenshot_after);
  // The count below is 120 even when nobody asked for one, so this flag is what tells a requested
  // batch of frames from the default.
  EXPECT_FALSE(r.options.frames_given);
  EXPECT_FALSE(r.options.script);
  EXPECT_FALSE(r.options.profile);
  EXPECT_FALSE(r.options.data);
  EXPECT_EQ(r.options.seed, 5489u);
  EXPECT_FALSE(r.options.development_build);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_FALSE(r.options.quiet);
  EXPECT_FALSE(r.options.help);
}

TEST(CommandLine, EveryOptionSetsItsField) {
  // The values differ from the defaults above, so an option that is parsed but not stored shows
  // up: frames goes from 120 to 0, the seed from 5489 to the largest 32-bit value. A lone "-" has
  // to pass as the value of --script although it starts like an option, and a space inside a path
  // stays part of it.
  const CommandLineResult r = parse({"--headless", "--script", "-", "--profile", "/tmp/p q", "--data", "/opt/d",
                                     "--house-ads", "http://127.0.0.1:9000/", "--seed", "4294967295", "--dev",
                                     "--frames", "0", "--quiet", "--frame-stats", "stats.txt", "--help"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.frame_stats, "stats.txt");
  EXPECT_EQ(r.options.script, "-");
  EXPECT_EQ(r.options.profile, std::filesystem::path("/tmp/p q"));
  EXPECT_EQ(r.options.data, std::filesystem::path("/opt/d"));
  EXPECT_EQ(r.options.house_ads_server, "http://127.0.0.1:9000/");
  EXPECT_EQ(r.options.seed, 4294967295u);
  EXPECT_TRUE(r.options.development_build);
  EXPECT_EQ(r.options.frames, 0);
  // Set even for a count of 0, so it has to come from the option being present, not from the
  // number.
  EXPECT_TRUE(r.options.frames_given);
  EXPECT_TRUE(r.options.quiet);
  EXPECT_TRUE(r.options.help);
  EXPECT_EQ(r.options.display, DisplayMode::Headless);
}

TEST(CommandLine, WindowOptionsSetTheirFields) {
  const CommandLineResult r = parse({"--fullscreen", "--size", "800x600", "--touch", "--mute",
                                     "--screenshot-after", "30", "shots/a b.png"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.display, DisplayMode::Fullscreen);
  EXPECT_EQ(r.options.window_width, 800);
  EXPECT_EQ(r.options.window_height, 600);
  EXPECT_TRUE(r.options.touch);
  EXPECT_TRUE(r.options.mute);
  // An optional pair: it has to be present before its frame count and file can be read below.
  ASSERT_TRUE(r.options.screenshot_after);
  EXPECT_EQ(r.options.screenshot_after->frames, 30);
  EXPECT_EQ(r.options.screenshot_after->file, "shots/a b.png");
  // Display options overwrite one another, so the last one given decides.
  EXPECT_EQ(parse({"--fullscreen", "--windowed"}).options.display, DisplayMode::Windowed);
  // 64 and 16384 are the smallest and largest sizes accepted, and both limits count as valid.
  EXPECT_EQ(parse({"--size=64x16384"}).options.window_height, 16384);
}

TEST(CommandLine, WindowOnlyWhenThereIsADisplayAndTheRunIsNotABatch) {
  struct Case {
    std::vector<std::string_view> args;
    bool display, window;
  };
  // An Auto run opens a window when there is a display and neither a script nor a frame count
  // makes it a batch. Asking for windowed or fullscreen overrides both conditions. A screenshot
  // request lifts the batch rule, so with --frames 9 the window still opens, but it does not
  // override a missing display or --headless.
  const Case cases[] = {
      {{}, true, true},
      {{}, false, false},
      {{"--headless"}, true, false},
      {{"--script", "-"}, true, false},  // scripts and frame counts are batch runs
      {{"--frames", "10"}, true, false},
      {{"--windowed", "--script", "-"}, true, true},
      {{"--fullscreen", "--frames", "10"}, true, true},
      {{"--windowed"}, false, true},  // asked for: the app then says why it cannot open
      {{"--screenshot-after", "5", "a.png", "--frames", "9"}, true, true},
      {{"--screenshot-after", "5", "a.png"}, false, false},
      {{"--headless", "--screenshot-after", "5", "a.png"}, true, false},
  };
  for (const Case& c : cases) {
    const CommandLineResult r = parse(c.args);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(wants_window(r.options, c.display), c.window)
        << (c.args.empty() ? "(none)" : c.args.front()) << " with display " << c.display;
  }
}

TEST(CommandLine, ValueAfterEqualsSign) {
  const CommandLineResult r = parse({"--seed=12", "--script=run.txt"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.seed, 12u);
  EXPECT_EQ(r.options.script, "run.txt");
}

TEST(CommandLine, LaterValueWins) {
  // Repeating an option is no error: 5 is stored first, then replaced by 9.
  const CommandLineResult r = parse({"--frames", "5", "--frames", "9"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.frames, 9);
}

struct BadCase {
  std::vector<std::string_view> args;
  const char* error;
};

TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
  // "--seed" and "--seed=" fail differently: the first has no value, the second has an empty one
  // that is not a number. 4294967296 is one past the 32-bit range, and "7x" shows that digits
  // followed by other characters are refused, not cut short. The size separator has to be a
  // lower-case x.
  const BadCase cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--seed"}, "--seed needs N"},
      {{"--seed", "-1"}, "--seed wants a whole number from 0 to 4294967295, not '-1'"},
      {{"--seed", "4294967296"}, "--seed wants a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--seed", "7x"}, "--seed wants a whole number from 0 to 4294967295, not '7x'"},
      {{"--seed="}, "--seed wants a whole number from 0 to 4294967295, not ''"},
      {{"--frames", "1.5"}, "--frames wants a whole number from 0 to 10000000, not '1.5'"},
      {{"--frames", "10000001"}, "--frames wants a whole number from 0 to 10000000, not '10000001'"},
      {{"--dev=1"}, "--dev takes no value"},
      {{"--script", ""}, "--script needs a file name or -"},
      {{"--profile"}, "--profile needs DIR"},
      {{"--data="}, "--data needs a folder"},
      {{"--frame-stats", ""}, "--frame-stats needs a file name"},
      {{"--quiet", "--frames", "3", "--what"}, "unknown option '--what'"},
      {{"--size", "800"}, "--size wants WIDTHxHEIGHT, each from 64 to 16384, not '800'"},
      {{"--size", "800x"}, "--size wants WIDTHxHEIGHT, each from 64 to 16384, not '800x'"},
      {{"--size", "32x600"}, "--size wants WIDTHxHEIGHT, each from 64 to 16384, not '32x600'"},
      {{"--size", "800X600"}, "--size wants WIDTHxHEIGHT, each from 64 to 16384, not '800X600'"},
      {{"--screenshot-after", "10"}, "--screenshot-after needs FRAMES FILE"},
      {{"--screenshot-after", "0", "a.png"}, "--screenshot-after wants a frame count from 1 to 10000000, not '0'"},
      {{"--screenshot-after", "5", ""}, "--screenshot-after needs a file name"},
      {{"--screenshot-after=5"}, "--screenshot-after takes 2 values, not one with ="},
      {{"--touch=yes"}, "--touch takes no value"},
      {{"--house-ads", "ftp://host/"}, "--house-ads needs an http or https address"},
      {{"--house-ads", "127.0.0.1:8765"}, "--house-ads needs an http or https address"},
  };
  for (const BadCase& c : cases) {
    const CommandLineResult r = parse(c.args);
    // The whole text is compared, so rewording a message in the parser means changing its row
    // here.
    EXPECT_EQ(r.error, c.error) << (c.args.empty() ? "" : c.args.front());
  }
}

TEST(CommandLine, HelpNamesEveryOption) {
  const std::string help = command_line_help("ironhollow");
  // The value placeholders are part of the search, so "--seed" without its N would not be enough.
  for (const char* option : {"--headless", "--windowed", "--fullscreen", "--size WxH", "--touch", "--mute",
                             "--screenshot-after FRAMES FILE", "--script FILE|-", "--profile DIR", "--data DIR",
                             "--house-ads URL", "--seed N", "--dev", "--frames N", "--quiet", "--help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_NE(help.find("Without a display"), std::string::npos);
}

}  // namespace
}  // namespace ih
