// Every message the game sends reaches a receiver. Names sent in code are read from the
// sources: each is a constant declared once beside its receiver, and some class binds it, or
// it is on one of the two short lists below. Names bound to buttons and sliders are checked
// in every built scene: the object they are sent to has a receiver for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/kit/touch/touch_button.h"
#include "game/mission/GameManager.h"
#include "tests/game_setup.h"

namespace ih::test {
namespace {

namespace fs = std::filesystem;

// Sent without a receiver anywhere, as the game's design has it.
const std::set<std::string> k_sent_without_receiver = {
    "do_not_move", "now_move", "SwitchNext", "screen_change", "Play",
};
// Sent to components no scene has yet; a name leaves this list when its receiver arrives.
const std::set<std::string> k_receiver_still_missing = {};
// Files that pass a name through from their callers (the cue helpers), read it from a scene
// setting or from a player (the console, the autoplay demo): their sends carry no name of
// their own. The names they are given are checked where they are given.
const std::set<std::string> k_forwarders = {
    "game/ui/interface_cue.cpp", "game/ui/scene_refs.h", "game/menus/main_menu_1.cpp",
    "scenes/boot/boot_logo_animation.cpp", "app/console.cpp", "app/autoplay/autoplay_director.cpp",
};

struct SourceFile {
  std::string path;  // from the source root
  std::string text;
};

std::vector<SourceFile> read_sources(const fs::path& root) {
  std::vector<SourceFile> files;
  for (const char* top : {"game", "scenes", "app"}) {
    if (!fs::is_directory(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      files.push_back({fs::relative(entry.path(), root).generic_string(), text.str()});
    }
  }
  return files;
}

/// The arguments of the call whose '(' ends at `open`, split at top-level commas.
std::vector<std::string> call_arguments(const std::string& text, size_t open) {
  std::vector<std::string> args(1);
  int depth = 0;
  bool quoted = false;
  for (size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      quoted = !(c == '"' && text[i - 1] != '\\');
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(' || c == '{' || c == '[') {
      ++depth;
    } else if (c == ')' || c == '}' || c == ']') {
      if (depth-- == 0) break;
    } else if (c == ',' && depth == 0) {
      args.emplace_back();
      continue;
    }
    args.back() += c;
  }
  if (args.size() == 1 && args[0].find_first_not_of(" \n") == std::string::npos) args.clear();
  return args;
}

/// What the message sites of the sources name.
struct MessageSites {
  std::map<std::string, std::vector<std::string>> constants;  // k_name -> its declared values
  std::set<std::string> bound;                                // names some class receives
  std::map<std::string, std::vector<std::string>> sent;       // name -> where it is sent
  std::vector<std::string> problems;                          // sites that break the rules
};

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

/// True when the text before a call on its line makes it a declaration ("void x::cue(")
/// rather than a statement ("return cue(", "  cue(").
bool declares(std::string_view before) {
  while (!before.empty() && (before.front() == ' ' || before.front() == '\t')) before.remove_prefix(1);
  const std::string_view first = before.substr(0, before.find_first_of(" \t:"));
  if (first.empty() || first == "return" || first == "else" || first == "co_return") return false;
  for (char c : before) {
    if (!word_char(c) && std::string_view(" \t:<>*&").find(c) == std::string_view::npos) return false;
  }
  return before.find_first_of(" \t") != std::string_view::npos;  // a type, then the name
}

/// Every `static constexpr const char* k_name = "value";` of the text.
void read_constants(const std::string& text, std::map<std::string, std::vector<std::string>>& out) {
  static constexpr std::string_view intro = "static constexpr const char* ";
  for (size_t at = text.find(intro); at != std::string::npos; at = text.find(intro, at + 1)) {
    size_t i = at + intro.size();
    const size_t name_start = i;
    while (i < text.size() && word_char(text[i])) ++i;
    const std::string name = text.substr(name_start, i - name_start);
    if (!name.starts_with("k_") || text.compare(i, 4, " = \"") != 0) continue;
    const size_t close = text.find('"', i + 4);
    if (close == std::string::npos || text.compare(close, 2, "\";") != 0) continue;
    out[name].push_back(text.substr(i + 4, close - i - 4));
  }
}

/// The name a whole argument spells out ("ping"), or empty.
std::string literal_name(std::string_view arg) {
  arg = trimmed(arg);
  if (arg.size() < 3 || arg.front() != '"' || arg.back() != '"') return {};
  arg = arg.substr(1, arg.size() - 2);
  for (char c : arg) {
    if (!word_char(c)) return {};
  }
  return std::string(arg);
}

/// The k_ constants an argument names (the last part of "a::k_b", both sides of a "?:").
std::vector<std::string> named_constants(std::string_view arg) {
  std::vector<std::string> out;
  for (size_t i = 0; i < arg.size();) {
    if (!word_char(arg[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < arg.size() && word_char(arg[i])) ++i;
    const bool qualifier = arg.substr(i, 2) == "::";
    const std::string_view word = arg.substr(start, i - start);
    if (!qualifier && word.starts_with("k_")) out.emplace_back(word);
  }
  return out;
}

MessageSites read_message_sites(const std::vector<SourceFile>& files) {
  MessageSites sites;
  for (const SourceFile& f : files) read_constants(f.text, sites.constants);
  // A call's name argument: the names it can send, or none for one computed at run time.
  auto names_in = [&](const std::string& arg, bool& is_literal) {
    const std::string literal = literal_name(arg);
    is_literal = !literal.empty();
    if (is_literal) return std::vector<std::string>{literal};
    std::vector<std::string> names;
    for (const std::string& constant : named_constants(arg)) {
      const auto found = sites.constants.find(constant);
      if (found != sites.constants.end()) names.insert(names.end(), found->second.begin(), found->second.end());
    }
    return names;
  };

  static const std::vector<std::string> k_calls = {"send_message", "send_interface_cue", "cue", "invoke",
                                                   "cancel_invoke", "on", "send"};
  for (const SourceFile& f : files) {
    const bool forwarder = k_forwarders.count(f.path) > 0;
    for (size_t start = 0; start < f.text.size(); ++start) {
      if (!word_char(f.text[start]) || (start > 0 && word_char(f.text[start - 1]))) continue;
      size_t end = start;
      while (end < f.text.size() && word_char(f.text[end])) ++end;
      const std::string how = f.text.substr(start, end - start);
      if (end >= f.text.size() || f.text[end] != '(' ||
          std::find(k_calls.begin(), k_calls.end(), how) == k_calls.end()) {
        start = end;
        continue;
      }
      const bool member = (start >= 1 && f.text[start - 1] == '.') || (start >= 2 && f.text.compare(start - 2, 2, "->") == 0);
      const size_t line_start = f.text.rfind('\n', start) + 1;
      if (!member && declares(std::string_view(f.text).substr(line_start, start - line_start))) continue;
      if (how == "on" && !member) continue;
      if (how == "send" && (member || !f.path.starts_with("app/autoplay/"))) continue;
      const std::vector<std::string> args = call_arguments(f.text, end + 1);
      if (args.empty()) continue;  // an event's own invoke(), not a delayed call
      const size_t at = how == "send" ? 2 : (how == "send_message" && !member ? 1 : 0);
      if (at >= args.size()) continue;
      bool is_literal = false;
      const std::vector<std::string> names = names_in(args[at], is_literal);
      const long line = 1 + std::count(f.text.begin(), f.text.begin() + static_cast<long>(start), '\n');
      const std::string where = f.path + ":" + std::to_string(line);
      if (names.empty()) {
        if (!forwarder) sites.problems.push_back(where + ": a name computed at run time (" + args[at] + ")");
        continue;
      }
      for (const std::string& name : names) {
        if (how == "on") {
          sites.bound.insert(name);
          for (const auto& [constant, values] : sites.constants) {
            if (is_literal && std::count(values.begin(), values.end(), name) > 0) {
              sites.problems.push_back(where + ": binds \"" + name + "\" by hand; " + constant + " names it");
            }
          }
          continue;
        }
        sites.sent[name].push_back(where);
        const bool literal_allowed = how == "invoke" || how == "cancel_invoke" || how == "send";
        if (is_literal && !literal_allowed) {
          sites.problems.push_back(where + ": sends \"" + name + "\" spelled out; declare it beside its receiver");
        }
      }
    }
  }
  return sites;
}

/// Every rule the sites break, one per line: the site problems, a name declared by more than
/// one constant, a sent name without a receiver and not listed, a listed name that has a
/// receiver after all or is never sent.
std::string message_problems(const MessageSites& sites, const std::set<std::string>& without_receiver,
                             const std::set<std::string>& receiver_missing) {
  std::string problems;
  for (const std::string& p : sites.problems) problems += p + "\n";
  for (const auto& [name, where] : sites.sent) {
    std::vector<std::string> declared_by;
    for (const auto& [constant, values] : sites.constants) {
      for (const std::string& value : values) {
        if (value == name) declared_by.push_back(constant);
      }
    }
    if (declared_by.size() > 1) {
      problems += "\"" + name + "\" is declared " + std::to_string(declared_by.size()) + " times\n";
    }
    const bool bound = sites.bound.count(name) > 0;
    const bool listed = without_receiver.count(name) + receiver_missing.count(name) > 0;
    if (!bound && !listed) problems += "\"" + name + "\" has no receiver (sent at " + where.front() + ")\n";
    if (bound && listed) problems += "\"" + name + "\" has a receiver now: take it off its list\n";
  }
  for (const auto* list : {&without_receiver, &receiver_missing}) {
    for (const std::string& name : *list) {
      if (!sites.sent.count(name)) problems += "\"" + name + "\" is listed but never sent\n";
    }
  }
  return problems;
}

TEST(Messages, TheCheckFindsUnansweredSpelledOutAndTwiceDeclaredNames) {
  const std::vector<SourceFile> files = {
      {"game/a/receiver.h", "  static constexpr const char* k_ping = \"ping\";\n"
                            "  static constexpr const char* k_echo = \"echo\";\n"
                            "  static constexpr const char* k_pong = \"pong\";\n"},
      {"game/a/other.h", "  static constexpr const char* k_echo_again = \"echo\";\n"},
      {"game/a/receiver.cpp", "void receiver::bind(MessageTable& t) {\n  t.on(k_ping, &receiver::ping);\n"
                              "  t.on(\"echo\", &receiver::echo);\n  t.on(\"later\", &receiver::later);\n}\n"},
      {"game/b/sender.cpp", "void sender::go() {\n  target->send_message(receiver::k_ping);\n"
                            "  send_message(other, \"ping\", 3);\n  invoke(\"later\", 1.0f);\n"
                            "  cue(name);\n  on_pressed.invoke();\n  target->send_message(k_echo);\n"
                            "  return send_message(target, receiver::k_pong);\n}\n"
                            "void sender::cue(MessageId name) {}\n"},
  };
  const MessageSites sites = read_message_sites(files);
  EXPECT_EQ(sites.bound, (std::set<std::string>{"echo", "later", "ping"}));
  EXPECT_EQ(sites.sent.at("ping").size(), 2u);
  EXPECT_EQ(sites.sent.count("later"), 1u) << "delayed calls are sends too";
  EXPECT_EQ(sites.sent.count("pong"), 1u) << "a returned send counts";
  const std::string problems = message_problems(sites, {}, {"quiet"});
  const std::vector<std::string> expected = {
      "game/a/receiver.cpp:3: binds \"echo\" by hand; k_echo names it",
      "game/a/receiver.cpp:3: binds \"echo\" by hand; k_echo_again names it",
      "game/b/sender.cpp:3: sends \"ping\" spelled out; declare it beside its receiver",
      "game/b/sender.cpp:5: a name computed at run time (name)",
      "\"echo\" is declared 2 times",
      "\"pong\" has no receiver (sent at game/b/sender.cpp:8)",
      "\"quiet\" is listed but never sent",
  };
  for (const std::string& line : expected) EXPECT_NE(problems.find(line + "\n"), std::string::npos) << line << "\n" << problems;
  EXPECT_EQ(static_cast<size_t>(std::count(problems.begin(), problems.end(), '\n')), expected.size()) << problems;
}

TEST(Messages, EveryNameSentInCodeIsDeclaredOnceAndHasAReceiver) {
  const MessageSites sites = read_message_sites(read_sources(IRONHOLLOW_SOURCE_DIR));
  EXPECT_GT(sites.sent.size(), 20u) << "the sources were read";
  EXPECT_EQ(message_problems(sites, k_sent_without_receiver, k_receiver_still_missing), "");
}

/// Where the buttons, sliders and touch buttons of the engine's world send their messages
/// that their target cannot receive; `checked` counts the bindings looked at.
std::string unanswered_bindings(Engine& engine, int* checked = nullptr) {
  std::string problems;
  auto check = [&](const Object& source, const auto& bindings) {
    for (const auto& binding : bindings) {
      if (checked) ++*checked;
      const Object* target = binding.target.get();
      if (!target) continue;
      bool answered = false;
      for (const auto& c : target->components()) answered |= c->class_info().messages.find(binding.message) != nullptr;
      if (!answered) problems += "\n  " + source.path() + " sends " + binding.message.name() + " to " + target->path();
    }
  };
  for (Button* b : engine.find_objects_of_type<Button>(true)) check(b->game_object(), b->on_click.message_bindings());
  for (Slider* s : engine.find_objects_of_type<Slider>(true)) {
    check(s->game_object(), s->on_value_changed.message_bindings());
  }
  for (TouchButton* t : engine.find_objects_of_type<TouchButton>(true)) {
    check(t->game_object(), t->on_pressed.message_bindings());
  }
  return problems;
}

TEST(Messages, TheSceneCheckFindsABindingWithoutAReceiver) {
  Engine engine(EngineOptions::quiet());
  Object& button = engine.create_object("Button");
  Object& target = engine.create_object("Target");
  button.add_component<Button>().on_click.add_message_listener(target, "nobody_answers");
  EXPECT_EQ(unanswered_bindings(engine), "\n  /Button sends nobody_answers to /Target");
}

TEST(Messages, EveryButtonAndSliderOfEverySceneReachesAReceiver) {
  std::vector<std::string> scenes;
  {
    Engine probe(EngineOptions::quiet());
    ASSERT_TRUE(set_up_game(probe));
    scenes = probe.scenes().scene_names();
  }
  ASSERT_FALSE(scenes.empty());
  int checked = 0;
  for (const std::string& scene : scenes) {
    // The mission scene builds the deathmatch's own panels too.
    for (const int mode : scene == "1" ? std::vector<int>{0, 1} : std::vector<int>{0}) {
      SCOPED_TRACE("scene " + scene + ", mode " + std::to_string(mode));
      Engine engine(EngineOptions::quiet());
      ASSERT_TRUE(set_up_game(engine));
      GameManager::ModeNum = mode;
      ASSERT_TRUE(engine.scenes().load_scene_now(scene));
      engine.run_frames(3);
      EXPECT_EQ(unanswered_bindings(engine, &checked), "");
    }
  }
  EXPECT_GT(checked, 100) << "the scenes' buttons were looked at";
}

}  // namespace
}  // namespace ih::test
