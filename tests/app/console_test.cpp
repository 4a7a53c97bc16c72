/*
 * Feeds lines to the console and compares its answers text for text, then looks at what the lines
 * did to the engine. ConsoleTest builds a small scene for each test, and lines reach it through
 * console.execute or, as whole scripts, through run_script. ConsoleProbe records the messages that
 * arrive, which tells a delivered message from a mere answer of ok. The k_cases table holds lines
 * that can be judged by their answer alone; the tests after it cover sequences, side effects and
 * limits of script input.
 */
#include "app/console.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <streambuf>
#include <stdexcept>

#include "app/script_runner.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/mission/GameManager.h"
#include "tests/game_setup.h"

namespace ih {
namespace {

// Receives one operation per argument type and writes what it got.
class ConsoleProbe : public Component {
  IH_COMPONENT(ConsoleProbe)
  std::vector<std::string> calls;

  void Ping() { calls.push_back("Ping"); }
  void Flag(bool v) { calls.push_back(std::string("Flag ") + (v ? "true" : "false")); }
  void Count(int v) { calls.push_back("Count " + std::to_string(v)); }
  // std::to_string writes six decimals, so 0.25 is recorded as "Scale 0.250000".
  void Scale(float v) { calls.push_back("Scale " + std::to_string(v)); }
  // The brackets make the ends of the text visible: an empty string is recorded as "Label []", and
  // a stray blank at either end would show.
  void Label(const std::string& v) { calls.push_back("Label [" + v + "]"); }
  // "obj none" arrives as a null pointer, which is a valid argument and is recorded as "Aim null".
  void Aim(Object* o) { calls.push_back("Aim " + (o ? o->name() : std::string("null"))); }
  // Throws so that the table can check that an exception in a receiver becomes an error line,
  // "send failed: probe exploded", and does not end the run.
  void Boom() { throw std::runtime_error("probe exploded"); }

 private:
  // Message names are matched as text, and the "messages" command lists them in the order they are
  // registered here. Moving a line changes the answer the table expects for /Player.
  static void bind(MessageTable& t) {
    t.on("Ping", &ConsoleProbe::Ping);
    t.on("Flag", &ConsoleProbe::Flag);
    t.on("Count", &ConsoleProbe::Count);
    t.on("Scale", &ConsoleProbe::Scale);
    t.on("Label", &ConsoleProbe::Label);
    t.on("Aim", &ConsoleProbe::Aim);
    t.on("Boom", &ConsoleProbe::Boom);
  }
};

// Sits on an object that is switched off. A type: lookup still finds it, while a message sent to
// it counts as having no receiver.
class Sleeper : public Component {
  IH_COMPONENT(Sleeper)
  int snores = 0;
  void Snore() { ++snores; }
  static void bind(MessageTable& t) { t.on("Snore", &Sleeper::Snore); }
};

// Asks the application to quit in its third update, as a game's quit button would.
class Quitter : public Component {
  IH_COMPONENT(Quitter)
 protected:
  void update() override {
    // Compared for equality after the increment, so quit is called once, in the third update, even
    // if further updates were to follow.
    if (++updates_ == 3) game_object().engine().app().quit();
  }

 private:
  int updates_ = 0;
};

EngineOptions quiet_engine() {
  return EngineOptions::quiet();
}

// A small scene: a canvas with an inactive panel, a tagged player carrying the probe, an
// inactive sleeper, a name with a space, and one object kept in the persistent scene.
class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() {
    engine.prefs().set_int("total_coins", 10);
    engine.prefs().set_float("zoom", 0.5f);
    engine.prefs().set_string("answer", "yes");
    // Committed here so that the count of pending writes starts at 0; tests below expect exactly 3
    // after three writes, or 0 after refused ones.
    engine.prefs().commit();
    engine.scenes().register_scene("arena", SceneDefinition{[](Engine& e) {
      Object& player = e.create_object("Player");
      player.set_tag("Player");
      player.add_component<ConsoleProbe>();
      Object& canvas = e.create_object("Canvas");
      canvas.set_tag("Menu");
      Object& panel = e.create_object("Panel", &canvas.transform());
      panel.set_tag("Hidden");
      // This is the Button that "click type:Button" picks, ahead of Start and Locked, so that line
      // is answered with an error about an inactive button.
      e.create_object("Play", &panel.transform()).add_component<Button>();
      // Switching off the panel makes Play inactive as well, although Play's own flag is
      // untouched.
      panel.set_active(false);
      Object& title = e.create_object("Title", &canvas.transform());
      // The line break checks that the text command answers on a single line, with the break
      // written as a backslash and an n.
      title.add_component<Text>().text = "Ironhollow\nFront";
      e.create_object("Blank", &canvas.transform()).add_component<Text>();
      Object& start = e.create_object("Start", &canvas.transform());
      // The click travels as a message, so it shows up in the probe's list of calls. The player
      // has to exist before this line, because the listener refers to it.
      start.add_component<Button>().on_click.add_message_listener(player, "Ping");
      e.create_object("Locked", &canvas.transform()).add_component<Button>().set_interactable(false);
      Object& sleeper = e.create_object("Sleeper");
      sleeper.add_component<Sleeper>();
      sleeper.set_active(false);
      e.create_object("Main Camera");
    }, {}});
    engine.scenes().register_scene("yard", SceneDefinition{[](Engine& e) {
      e.create_object("Gate");
    }, {}});
    // Registering only stores the builder; the objects appear when the scene is loaded. That is
    // also why loading a scene a second time yields a new set of objects.
    engine.scenes().load_scene_now("arena");
    Object& keeper = engine.create_object("Keeper");
    keeper.set_tag("Keeper");
    // Moves the object into the persistent scene, so it is still there after "load yard" has
    // removed the arena's objects.
    engine.dont_destroy_on_load(keeper);
  }

  // Looks the probe up again on each call. It needs the arena to be loaded, since there is no
  // /Player in the yard.
  ConsoleProbe& probe() { return *engine.find_path("/Player")->get_component<ConsoleProbe>(); }

  // Declaration order matters: the other two members are constructed with a reference to the
  // engine, so it has to be built before them and destroyed after them. All three exist by the
  // time the constructor body registers its scenes.
  Engine engine{quiet_engine()};
  test::GameSetUp game_set_up{engine};
  Console console{engine};
};

struct Case {
  const char* line;
  const char* expected;
};
// GoogleTest calls this to describe a parameter. Without it a failing case would be shown as the
// raw bytes of two pointers instead of the command line.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.line << '"'; }

// Each line runs on a fresh scene, so cases do not lean on each other.
const Case k_cases[] = {
    // skipped lines
    {"", ""},
    {"   \t", ""},
    {"# a comment", ""},
    {"  # indented comment", ""},
    // bad lines
    {"bogus", "error: unknown command 'bogus' (try help)"},
    {"help", "commands: help scene scenes load frames advance timescale seed prefs find active "
             "text click send messages state net ads key press release mouse screenshot stats echo quit"},
    {"active \"/Player", "error: unterminated quote"},
    // scenes and frames
    {"scene", "arena"},
    {"scenes", "1 arena assult_scene boot lineup main_menu showcase training_range yard"},  // the game's and the two above
    {"load nowhere", "error: no scene named 'nowhere'"},
    {"load", "error: usage: load NAME"},
    {"frames 3", "frame 3"},
    {"frames 0", "frame 0"},
    {"frames -1", "error: frames wants a whole number from 0 to 10000000, not '-1'"},
    {"frames 3x", "error: frames wants a whole number from 0 to 10000000, not '3x'"},
    {"frames", "error: usage: frames N"},
    {"frames 1 2", "error: usage: frames N"},
    {"advance 0.5", "frame 30"},
    {"advance soon", "error: advance wants seconds from 0 to 100000, not 'soon'"},
    {"advance nan", "error: advance wants seconds from 0 to 100000, not 'nan'"},
    {"timescale", "1"},
    {"timescale 0.5", "0.5"},
    {"timescale 0", "0"},
    {"timescale 0.1", "0.1"},
    {"timescale -1", "error: timescale wants a number from 0 to 100, not '-1'"},
    {"timescale 1 2", "error: usage: timescale [V]"},
    {"seed 7", "ok"},
    {"seed -1", "error: seed wants a whole number from 0 to 4294967295, not '-1'"},
    {"seed 4294967296", "error: seed wants a whole number from 0 to 4294967295, not '4294967296'"},
    // preferences
    {"prefs get total_coins", "int 10"},
    {"prefs get zoom", "float 0.5"},
    {"prefs get answer", "string yes"},
    {"prefs get missing", "absent"},
    {"prefs has total_coins", "true"},
    {"prefs has missing", "false"},
    {"prefs dump", "answer=string:yes; total_coins=int:10; zoom=float:0.5"},
    {"prefs set int total_coins 3x", "error: not a 32-bit whole number: '3x'"},
    {"prefs set int total_coins 2147483648", "error: not a 32-bit whole number: '2147483648'"},
    {"prefs set float zoom 1e39", "error: not a number: '1e39'"},
    {"prefs set bool flag 1", "error: unknown preference type 'bool' (int, float or string)"},
    {"prefs set int total_coins", "error: usage: prefs get KEY | prefs has KEY | prefs set int|float|string KEY VALUE | prefs dump"},
    {"prefs frob", "error: usage: prefs get KEY | prefs has KEY | prefs set int|float|string KEY VALUE | prefs dump"},
    // finding objects
    {"find Player", "/Player"},
    {"find Hidden", "none"},
    {"find Keeper", "/Keeper"},
    {"find Nobody", "none"},
    {"active /Canvas", "true"},
    {"active /Canvas/Panel", "false"},
    {"active /Canvas/Panel/Play", "false"},
    {"active /Nope", "error: no object at /Nope"},
    {"active /Canvas/Nope", "error: no object at /Canvas/Nope"},
    {"active tag:Player", "true"},
    {"active tag:Hidden", "error: no active object tagged Hidden"},
    {"active type:Sleeper", "false"},
    {"active type:ConsoleProbe", "true"},
    {"active type:Missing", "error: no object with a Missing component"},
    {"active Player", "error: bad target 'Player' (use /path, tag:TAG or type:CLASS)"},
    {"active \"/Main Camera\"", "true"},
    {"active /Keeper", "true"},
    {"messages /Player", "ConsoleProbe: Ping Flag Count Scale Label Aim Boom"},
    {"messages /Canvas", "none"},
    {"messages /Canvas/Start", "Button: click; RectTransform: -"},
    // UI
    {"text /Canvas/Title", "Ironhollow\\nFront"},
    {"text /Canvas/Blank", ""},
    {"text /Canvas", "error: no Text on /Canvas"},
    {"text /Canvas/Gone", "error: no object at /Canvas/Gone"},
    {"click /Canvas/Start", "ok"},
    {"click /Canvas/Title", "error: no Button on /Canvas/Title"},
    {"click /Canvas/Locked", "error: button /Canvas/Locked is not interactable"},
    {"click /Canvas/Panel/Play", "error: button /Canvas/Panel/Play is inactive"},
    {"click type:Button", "error: button /Canvas/Panel/Play is inactive"},
    {"click", "error: usage: click TARGET"},
    // messages
    {"send /Player Ping", "ok"},
    {"send tag:Player Ping", "ok"},
    {"send /Player Nothing", "error: no receiver for Nothing on /Player"},
    {"send /Player Nothing optional", "ok"},
    {"send /Canvas Ping", "error: no receiver for Ping on /Canvas"},
    {"send type:Sleeper Snore", "error: no receiver for Snore on /Sleeper"},
    {"send type:Sleeper Snore optional", "ok"},
    {"send /Nope Ping", "error: no object at /Nope"},
    {"send /Player", "error: usage: send TARGET MESSAGE [bool|int|float|string|obj VALUE] [optional]"},
    {"send /Player Count int", "error: usage: send TARGET MESSAGE [bool|int|float|string|obj VALUE] [optional]"},
    {"send /Player Count int 1 extra", "error: usage: send TARGET MESSAGE [bool|int|float|string|obj VALUE] [optional]"},
    {"send /Player Ping optional optional", "error: usage: send TARGET MESSAGE [bool|int|float|string|obj VALUE] [optional]"},
    {"send /Player Count int 12x", "error: not a 32-bit whole number: '12x'"},
    {"send /Player Count long 1", "error: unknown argument type 'long' (bool, int, float, string or obj)"},
    {"send /Player Flag bool maybe", "error: not a bool (true or false): 'maybe'"},
    {"send /Player Aim obj /Nope", "error: no object at /Nope"},
    {"send /Player Boom", "error: send failed: probe exploded"},
    // run-wide state
    {"state GameManager.EnemiesTdm", "GameManager.EnemiesTdm 40"},
    {"state GameManager.Nothing", "error: no state field GameManager.Nothing"},
    // services
    {"net online", "ok"},
    {"net offline", "ok"},
    {"net sideways", "error: usage: net online|offline"},
    {"ads policy skip", "error: not available (no local ad network)"},
    {"ads policy maybe", "error: usage: ads policy finish|skip|fail|unready|player"},
    // input: a tap runs two frames (down, then up again)
    {"key Return", "frame 2"},
    {"key Enter", "error: no key 'Enter' (keys are named as Return, Space, A, Alpha1, Mouse0, WheelUp, JoystickButton0, JoystickDpadUp)"},
    {"key", "error: usage: key KEY"},
    {"press Mouse1", "ok"},
    {"release None", "error: no key 'None' (keys are named as Return, Space, A, Alpha1, Mouse0, WheelUp, JoystickButton0, JoystickDpadUp)"},
    {"mouse 10 20", "ok"},
    {"mouse 10 up", "error: mouse wants two numbers, screen pixels from the bottom left"},
    {"mouse 10", "error: usage: mouse X Y"},
    {"screenshot shot.png", "error: not available (no window)"},
    {"screenshot", "error: usage: screenshot FILE"},
    {"stats now", "error: usage: stats"},
    {"echo hold   the line ", "hold   the line"},
    {"echo", "error: usage: echo TEXT"},
    {"quit", "ok"},
    {"quit now", "error: usage: quit"},
};

class ConsoleCaseTest : public ConsoleTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ConsoleCaseTest, PrintsTheExpectedLine) {
  // An empty answer is not proof that a line was skipped: blank lines and comments give one, and
  // so does reading the empty label /Canvas/Blank.
  EXPECT_EQ(console.execute(GetParam().line), GetParam().expected) << "line: " << GetParam().line;
}

// Each row becomes a test of its own, named by its index in the table, so inserting a row
// renumbers the ones after it.
INSTANTIATE_TEST_SUITE_P(Commands, ConsoleCaseTest, ::testing::ValuesIn(k_cases));

TEST_F(ConsoleTest, SendDeliversEachArgumentType) {
  // The last word "optional" is a flag when a value stands before it, but it is the value when
  // nothing else is there: "string hold the line optional" delivers "hold the line", while "string
  // optional" delivers "optional". Quotes settle the matter for a text that ends in that word.
  const char* lines[] = {
      "send /Player Ping",
      "send /Player Flag bool true",
      "send /Player Count int -3",
      "send /Player Scale float 0.25",
      "send /Player Scale int 2",  // an int reaches a float operation, as the engine allows
      "send /Player Label string hold the line",
      "send /Player Label string hold the line optional",
      "send /Player Label string optional",
      "send /Player Label string \"ends in optional\" optional",
      "send /Player Label string \"\"",
      "send /Player Aim obj tag:Player",
      "send /Player Aim obj \"/Main Camera\"",
      "send /Player Aim obj none",
      "send /Player Count int 5 optional",
  };
  for (const char* line : lines) EXPECT_EQ(console.execute(line), "ok") << line;
  // Comparing the whole list checks order and number too: 14 lines have to give exactly 14 calls,
  // with none lost or delivered twice.
  EXPECT_EQ(probe().calls, (std::vector<std::string>{
                               "Ping", "Flag true", "Count -3", "Scale 0.250000", "Scale 2.000000",
                               "Label [hold the line]", "Label [hold the line]",
                               "Label [optional]", "Label [ends in optional]", "Label []",
                               "Aim Player", "Aim Main Camera", "Aim null", "Count 5"}));
}

// A malformed line is answered with an error and does nothing: no message reaches anyone and
// nothing is written, whatever part of the line is broken.
TEST_F(ConsoleTest, MalformedLinesAnswerAnErrorAndChangeNothing) {
  const char* usage_send =
      "error: usage: send TARGET MESSAGE [bool|int|float|string|obj VALUE] [optional]";
  const char* usage_prefs =
      "error: usage: prefs get KEY | prefs has KEY | prefs set int|float|string KEY VALUE | prefs dump";
  // These lines all run on one scene, unlike the table above, so the checks at the end can show
  // that not one of them left a trace. Several are complete apart from a single flaw, such as an
  // unclosed quote around a trailing "optional", and would have an effect if the console acted
  // before it had checked the whole line.
  const Case lines[] = {
      // quotes left open, in every place a word can stand
      {"send /Player Label string \"unterminated", "error: unterminated quote"},
      {"send /Player Label string \"", "error: unterminated quote"},
      {"send /Player Ping \"optional", "error: unterminated quote"},
      {"send /Player Count int \"1", "error: unterminated quote"},
      {"send /Player Aim obj \"/Main Camera", "error: unterminated quote"},
      {"send /Player Label string \"done\" \"optional", "error: unterminated quote"},
      {"send \"/Player Ping", "error: unterminated quote"},
      {"send /Player \"Ping", "error: unterminated quote"},
      {"\"send /Player Ping", "error: unterminated quote"},
      {"prefs set int \"total_coins 5", "error: unterminated quote"},
      {"prefs set string \"motto hold", "error: unterminated quote"},
      // empty words
      {"send /Player \"\"", "error: empty message name"},
      {"send \"\" Ping", "error: bad target '' (use /path, tag:TAG or type:CLASS)"},
      {"send /Player Aim obj \"\"", "error: bad target '' (use /path, tag:TAG or type:CLASS)"},
      {"send /Player Aim obj tag:", "error: no active object tagged "},
      {"send /Player Aim obj type:", "error: no object with a  component"},
      {"prefs set int \"\" 5", "error: empty key"},
      {"prefs set string \"\" five", "error: empty key"},
      {"prefs get \"\"", "error: empty key"},
      // the optional flag in the wrong place or twice
      {"send /Player Label string \"a\" optional optional", usage_send},
      {"send /Player Label string \"a\" extra", usage_send},
      {"send /Player optional Ping", usage_send},
      {"send /Player Ping optional extra", usage_send},
      {"send /Player Count optional 5", usage_send},
      // bytes that have no place in a command
      {"prefs set string motto \xff\xfe", "error: the value is not UTF-8 text"},
      {"prefs set int \xc3 5", "error: the key is not UTF-8 text"},
      {"echo bell\x07", "error: the line holds a control character (byte 0x07)"},
      {"prefs get\x7f", "error: the line holds a control character (byte 0x7f)"},
  };
  for (const Case& c : lines) EXPECT_EQ(console.execute(c.line), c.expected) << c.line;
  // The length has to be given, because building the string from the pointer alone would stop at
  // the zero byte in the middle. 30 is the size of the whole literal, its closing zero included.
  const std::string with_nul("send /Player Label string a\0b", 30);
  EXPECT_EQ(console.execute(with_nul), "error: the line holds a control character (byte 0x00)");
  // "echo " adds 5 bytes to a text that already fills the limit, which gives 4101 bytes against
  // 4096.
  const std::string too_long = "echo " + std::string(Console::k_max_line_bytes, 'x');
  EXPECT_EQ(console.execute(too_long), "error: line longer than 4096 bytes; skipped");
  // Cut to exactly 4096 bytes the line is accepted, and the answer is the 4091 characters left
  // after "echo ".
  EXPECT_EQ(console.execute(too_long.substr(0, Console::k_max_line_bytes)),
            too_long.substr(5, Console::k_max_line_bytes - 5))
      << "a line of exactly the limit runs";
  EXPECT_EQ(console.execute("prefs set"), usage_prefs);

  EXPECT_TRUE(probe().calls.empty()) << testing::PrintToString(probe().calls);
  // A write that was still waiting for the end of the frame would not have reached the store yet,
  // so the queue is checked as well as the values.
  EXPECT_EQ(engine.prefs().pending_writes(), 0u);
  EXPECT_EQ(console.execute("prefs dump"), "answer=string:yes; total_coins=int:10; zoom=float:0.5");
}

TEST_F(ConsoleTest, ClickRunsTheButtonListeners) {
  EXPECT_EQ(console.execute("click /Canvas/Start"), "ok");
  EXPECT_EQ(console.execute("click /Canvas/Start"), "ok");
  EXPECT_EQ(probe().calls, (std::vector<std::string>{"Ping", "Ping"}));
  // Two clicks, two messages: the button's own counter has to agree with the number of calls its
  // listener received.
  EXPECT_EQ(engine.find_path("/Canvas/Start")->get_component<Button>()->click_count(), 2);
  console.execute("click /Canvas/Locked");
  // A refused click has to leave the counter alone, not just skip the listeners.
  EXPECT_EQ(engine.find_path("/Canvas/Locked")->get_component<Button>()->click_count(), 0);
}

TEST_F(ConsoleTest, TextFollowsTheComponent) {
  // Changed behind the console's back, so the answer has to be read from the component at the time
  // of the command.
  engine.find_path("/Canvas/Title")->get_component<Text>()->text = "Wave 3";
  EXPECT_EQ(console.execute("text /Canvas/Title"), "Wave 3");
}

TEST_F(ConsoleTest, SendWithTheWrongArgumentTypeReachesNoOperation) {
  // The receiver exists, so the line is ok; the engine logs the mismatch and skips the call.
  EXPECT_EQ(console.execute("send /Player Count string five"), "ok");
  EXPECT_TRUE(probe().calls.empty());
  // The answer gives no hint that the call was dropped, so the log is the place where the mismatch
  // can be seen.
  EXPECT_TRUE(engine.log().contains(LogLevel::Error, "expects a int argument, got string"));
}

TEST_F(ConsoleTest, MissingRequiredReceiverIsLoggedLikeTheEngineDoes) {
  console.execute("send /Canvas Ping");
  EXPECT_TRUE(engine.log().contains(LogLevel::Error, "SendMessage Ping has no receiver! (/Canvas)"));
  // The first command has already logged a missing receiver. Without clearing, the check below
  // would find that old entry and fail.
  engine.log().clear();
  console.execute("send /Canvas Ping optional");
  EXPECT_FALSE(engine.log().contains("no receiver"));
}

TEST_F(ConsoleTest, PrefsSetWritesTypedValuesCommittedAtTheEndOfTheFrame) {
  EXPECT_EQ(console.execute("prefs set int total_coins -25"), "ok");
  EXPECT_EQ(console.execute("prefs set float zoom 1.75"), "ok");
  // The blanks between key and value and those at the end of the line are dropped before the text
  // is stored.
  EXPECT_EQ(console.execute("prefs set string motto   hold the line  "), "ok");
  EXPECT_EQ(engine.prefs().get_int("total_coins"), -25);
  EXPECT_EQ(engine.prefs().get_float("zoom"), 1.75f);
  EXPECT_EQ(engine.prefs().get_string("motto"), "hold the line");
  // One pending write for each of the three keys. The new values can already be read at this
  // point, before they are committed.
  EXPECT_EQ(engine.prefs().pending_writes(), 3u);
  EXPECT_EQ(console.execute("prefs get motto"), "string hold the line");
  // Running a single frame is enough to commit, because the writes are flushed when a frame ends.
  console.execute("frames 1");
  EXPECT_EQ(engine.prefs().pending_writes(), 0u);
  // Writing another type replaces the key; readers of the old type get their default.
  EXPECT_EQ(console.execute("prefs set string total_coins many"), "ok");
  EXPECT_EQ(console.execute("prefs get total_coins"), "string many");
  // The key now holds a string, so reading it as an int gives the caller's default of 7 and makes
  // no attempt to convert "many".
  EXPECT_EQ(engine.prefs().get_int("total_coins", 7), 7);
}

TEST_F(ConsoleTest, FramesAndTimescaleDriveTheClock) {
  EXPECT_EQ(console.execute("frames 2"), "frame 2");
  // 0.1 seconds at 60 frames a second is 6 frames, and the answer is the running total: 2 + 6 = 8.
  EXPECT_EQ(console.execute("advance 0.1"), "frame 8");
  EXPECT_EQ(console.execute("timescale 0"), "0");
  const float frozen = engine.time().time();
  // Frames still run and are counted at a time scale of 0, so the total goes from 8 to 13 while
  // the game time stands still. Nothing is added to the clock, which is why the comparison below
  // can be exact.
  EXPECT_EQ(console.execute("frames 5"), "frame 13");
  EXPECT_EQ(engine.time().time(), frozen);
  EXPECT_EQ(engine.time().time_scale(), 0.0f);
}

TEST_F(ConsoleTest, StatsSumsUpTheFramesRunSoFar) {
  // rfind with position 0 tests for a prefix: it can match at the very start of the line and
  // nowhere else.
  EXPECT_EQ(console.execute("stats").rfind("frames 0; median 0.00 ms", 0), 0u);
  console.execute("frames 12");
  const std::string line = console.execute("stats");
  EXPECT_EQ(line.rfind("frames 12; median ", 0), 0u) << line;
  // Most durations differ from run to run, so the labels are checked and not the numbers. Render
  // and wait are the exception: with no window they stay at 0.00 and can be spelled out.
  for (const char* part : {", p95 ", ", p99 ", ", max ", "; update ", ", physics ", ", render 0.00/",
                           ", wait 0.00/0.00/0.00/0.00 ms", "; over 11.1 ms ", " (work ", ", over 16.7 ms ", "; worst frame "}) {
    EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
  }
  EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
}

TEST_F(ConsoleTest, SeedRepeatsTheRandomSequence) {
  // Draws eight numbers from the engine's own generator, the one the seed command sets. Eight
  // values from so wide a range make it practically impossible for two different seeds to give the
  // same list by chance.
  auto draw = [&] {
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(engine.random().range(0, 1'000'000));
    return v;
  };
  ASSERT_EQ(console.execute("seed 42"), "ok");
  const auto first = draw();
  // The first draw has moved the generator on, so an equal second list shows that the command
  // restarts the sequence.
  ASSERT_EQ(console.execute("seed 42"), "ok");
  EXPECT_EQ(draw(), first);
  ASSERT_EQ(console.execute("seed 43"), "ok");
  EXPECT_NE(draw(), first);
}

TEST_F(ConsoleTest, LoadSwitchesBeforeTheNextCommand) {
  EXPECT_EQ(console.execute("load yard"), "ok");
  // No frame is run in between, so the switch has to be complete when load answers.
  EXPECT_EQ(console.execute("scene"), "yard");
  EXPECT_EQ(console.execute("active /Gate"), "true");
  EXPECT_EQ(console.execute("active /Player"), "error: no object at /Player");
  EXPECT_EQ(console.execute("active /Keeper"), "true");  // the persistent scene stays
  EXPECT_EQ(console.execute("find Keeper"), "/Keeper");
  // Loading the active scene again builds it afresh.
  EXPECT_EQ(console.execute("load yard"), "ok");
  // Keeper is still present but carries a tag, so it is not counted here. Had the second load kept
  // the old objects, there would be two untagged gates.
  EXPECT_EQ(engine.find_objects_with_tag(k_untagged).size(), 1u);  // one Gate, not two
}

TEST_F(ConsoleTest, StateListsEveryFieldAndEndsWithEnd) {
  // Differs from the 40 that the table expects after set-up, so the listing has to show the
  // current value, not the default.
  GameManager::EnemiesTdm = 12;
  const std::string listing = console.execute("state");
  EXPECT_NE(listing.find("GameManager.EnemiesTdm 12\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("GameManager.ModeNum 0\n"), std::string::npos) << listing;
  ASSERT_GE(listing.size(), 3u);
  // The closing word lets a reader of the output tell where this answer stops, as it is one of the
  // few that span several lines.
  EXPECT_EQ(listing.substr(listing.size() - 4), "\nend");
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line)) {
    // The end marker has no value, so the loop has to stop before the check for a space, which
    // holds for field lines.
    if (line == "end") break;
    EXPECT_NE(line.find(' '), std::string::npos) << "field line without a value: " << line;
  }
  EXPECT_EQ(console.execute("state GameManager.EnemiesTdm"), "GameManager.EnemiesTdm 12");
}

TEST_F(ConsoleTest, NetSetsReachability) {
  // Going offline first makes the second half meaningful: whatever the state was at the start,
  // "online" has something to change.
  console.execute("net offline");
  EXPECT_EQ(engine.app().internet_reachability, NetworkReachability::NotReachable);
  console.execute("net online");
  EXPECT_EQ(engine.app().internet_reachability, NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ConsoleTest, QuitStopsFramesFromRunning) {
  EXPECT_FALSE(console.quit_requested());
  EXPECT_EQ(console.execute("quit"), "ok");
  EXPECT_TRUE(console.quit_requested());
  // After a quit the command is not an error. It runs nothing and answers with the frame count as
  // it stands, here 0.
  EXPECT_EQ(console.execute("frames 10"), "frame 0");
}

TEST_F(ConsoleTest, ScriptPrintsOneLinePerCommandAndGoesOnAfterErrors) {
  // The comment and the blank line print nothing and are not counted, and the carriage return
  // after "first" is stripped. That leaves four commands: echo, bogus, prefs and quit. The line
  // after quit is not run, so it neither prints nor counts.
  std::istringstream input(
      "# set-up\n"
      "\n"
      "echo first\r\n"
      "bogus line\n"
      "prefs get total_coins\n"
      "quit\n"
      "echo never\n");
  std::ostringstream output;
  const ScriptSummary summary = run_script(console, input, output);
  EXPECT_EQ(output.str(),
            "first\n"
            "error: unknown command 'bogus' (try help)\n"
            "int 10\n"
            "ok\n");
  EXPECT_EQ(summary.commands, 4);
  EXPECT_EQ(summary.errors, 1);
  EXPECT_TRUE(summary.quit);
}

TEST_F(ConsoleTest, ScriptStopsWhenTheGameQuits) {
  engine.create_object("Quitter").add_component<Quitter>();
  std::istringstream input("frames 100\necho after\n");
  std::ostringstream output;
  const ScriptSummary summary = run_script(console, input, output);
  // Of the 100 frames asked for, three run, because the frames command stops as soon as the game
  // quits. The script then ends before "echo after", and the summary reports a quit although no
  // quit command was given.
  EXPECT_EQ(output.str(), "frame 3\n");
  EXPECT_TRUE(summary.quit);
}

TEST_F(ConsoleTest, ScriptAnswersAnOverLongLineOnceAndGoesOn) {
  // Five lines: an echo of three times the limit, which has to give one error and not one per
  // buffer read; a normal line; an over-long comment, which is dropped silently; an echo of
  // exactly 5 + 4091 = 4096 bytes; and a last line without a line break. Without the comment that
  // makes four commands, one of them an error.
  std::istringstream input("echo " + std::string(3 * Console::k_max_line_bytes, 'a') + "\n" +
                           "echo after\n" +
                           "# a long comment " + std::string(2 * Console::k_max_line_bytes, 'c') + "\n" +
                           "echo " + std::string(Console::k_max_line_bytes - 5, 'b') + "\n" +
                           "echo last");
  std::ostringstream output;
  const ScriptSummary summary = run_script(console, input, output);
  EXPECT_EQ(output.str(), "error: line longer than 4096 bytes; skipped\n"
                          "after\n" +
                              std::string(Console::k_max_line_bytes - 5, 'b') + "\n" +
                              "last\n");
  EXPECT_EQ(summary.commands, 4);
  EXPECT_EQ(summary.errors, 1);
  EXPECT_FALSE(summary.cut_off);
}

/// Input that never ends and never breaks a line, like /dev/zero.
class EndlessBytes : public std::streambuf {
 public:
  explicit EndlessBytes(char byte) { chunk_.fill(byte); }
  // Counts the bytes offered to the reader, not those it used, so it moves in steps of 4096.
  size_t handed_out() const { return handed_out_; }

 protected:
  // The stream calls this when its buffer is used up. Pointing it at the same chunk again makes
  // the input endless without using more memory. The conversion at the end keeps a byte from being
  // mistaken for the end-of-file value.
  int_type underflow() override {
    handed_out_ += chunk_.size();
    setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  std::array<char, 4096> chunk_{};
  size_t handed_out_ = 0;
};

TEST_F(ConsoleTest, ScriptWithoutLineBreaksEndsWithOneError) {
  // The zero byte would count as a control character in a finished line, but no line ever ends
  // here, so both inputs have to give the same single error.
  for (char byte : {'\0', 'x'}) {
    EndlessBytes bytes(byte);
    std::istream input(&bytes);
    std::ostringstream output;
    const ScriptSummary summary = run_script(console, input, output);
    EXPECT_EQ(output.str(), "error: no line break in 1048576 bytes of input; the script stops here\n");
    EXPECT_TRUE(summary.cut_off);
    EXPECT_EQ(summary.errors, 1);
    // The reader takes whole chunks, so it may hold up to one chunk more than the limit when it
    // notices and stops.
    EXPECT_LE(bytes.handed_out(), k_max_unbroken_bytes + 4096) << "read no further than needed";
  }
}

TEST_F(ConsoleTest, ScriptEndsAtEndOfInputWithoutQuit) {
  std::istringstream input("frames 2\nscene");  // no newline after the last line
  std::ostringstream output;
  const ScriptSummary summary = run_script(console, input, output);
  EXPECT_EQ(output.str(), "frame 2\narena\n");
  // Running out of input is an ordinary end: the unfinished last line is still run, and quit stays
  // false because nobody asked for it.
  EXPECT_FALSE(summary.quit);
}

}  // namespace
}  // namespace ih

namespace ih {
namespace {

TEST_F(ConsoleTest, ScreenshotGoesToTheWindowsTakerAndReportsItsProblem) {
  std::vector<std::string> asked;
  std::string problem;
  // The taker answers with a problem text, and an empty one means success. Capturing problem by
  // reference lets the test change the outcome between two commands.
  console.set_screenshot_taker([&](const std::string& file) {
    asked.push_back(file);
    return problem;
  });
  EXPECT_EQ(console.execute("screenshot \"my shot.png\""), "ok");
  problem = "cannot write /nope/x.png: no such folder";
  EXPECT_EQ(console.execute("screenshot /nope/x.png"), "error: cannot write /nope/x.png: no such folder");
  EXPECT_EQ(console.execute("screenshot"), "error: usage: screenshot FILE");
  // Two requests from three lines: the one without a file name is refused before the taker is
  // called. The quotes are gone from the first name, and its space is kept.
  EXPECT_EQ(asked, (std::vector<std::string>{"my shot.png", "/nope/x.png"}));
}

}  // namespace
}  // namespace ih
