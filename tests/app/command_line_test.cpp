#include "app/command_line.h"

#include <gtest/gtest.h>

namespace ih {
namespace {

CommandLineResult parse(std::vector<std::string_view> args) { return parse_command_line(args); }

TEST(CommandLine, DefaultsWithoutArguments) {
  const CommandLineResult r = parse({});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_FALSE(r.options.script);
  EXPECT_FALSE(r.options.profile);
  EXPECT_EQ(r.options.seed, 5489u);
  EXPECT_FALSE(r.options.development_build);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_FALSE(r.options.quiet);
  EXPECT_FALSE(r.options.help);
}

TEST(CommandLine, EveryOptionSetsItsField) {
  const CommandLineResult r = parse({"--headless", "--script", "-", "--profile", "/tmp/p q",
                                     "--seed", "4294967295", "--dev", "--frames", "0", "--quiet",
                                     "--help"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.script, "-");
  EXPECT_EQ(r.options.profile, std::filesystem::path("/tmp/p q"));
  EXPECT_EQ(r.options.seed, 4294967295u);
  EXPECT_TRUE(r.options.development_build);
  EXPECT_EQ(r.options.frames, 0);
  EXPECT_TRUE(r.options.quiet);
  EXPECT_TRUE(r.options.help);
}

TEST(CommandLine, ValueAfterEqualsSign) {
  const CommandLineResult r = parse({"--seed=12", "--script=run.txt"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.seed, 12u);
  EXPECT_EQ(r.options.script, "run.txt");
}

TEST(CommandLine, LaterValueWins) {
  const CommandLineResult r = parse({"--frames", "5", "--frames", "9"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.frames, 9);
}

struct BadCase {
  std::vector<std::string_view> args;
  const char* error;
};

TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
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
      {{"--quiet", "--frames", "3", "--what"}, "unknown option '--what'"},
  };
  for (const BadCase& c : cases) {
    const CommandLineResult r = parse(c.args);
    EXPECT_EQ(r.error, c.error) << (c.args.empty() ? "" : c.args.front());
  }
}

TEST(CommandLine, HelpNamesEveryOptionAndSaysRunsAreHeadless) {
  const std::string help = command_line_help("ironhollow");
  for (const char* option : {"--headless", "--script FILE|-", "--profile DIR", "--seed N", "--dev",
                             "--frames N", "--quiet", "--help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_NE(help.find("every run is headless"), std::string::npos);
}

}  // namespace
}  // namespace ih
