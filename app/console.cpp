/*
 * Carries out text commands on a live engine and answers each with a string. execute() screens the
 * line, looks its first word up in a fixed table and calls the handler with the reader standing
 * just after that word. A handler checks its words before it changes anything, then returns its
 * answer, a text starting with "error: ", or nothing when the line is malformed. Commands that
 * name a scene object share resolve_target() to find it. The scenes, preferences, clock and run
 * state they act on belong to the engine, so what one line changes, the next line sees.
 */
#include "app/console.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "app/number_text.h"
#include "app/word_reader.h"
#include "engine/core/run_state.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/ads/local_ad_network.h"

namespace ih {

namespace {

// Fits in an int, so the cast in cmd_frames loses nothing.
constexpr int64_t k_max_frames = 10'000'000;
constexpr double k_max_advance_seconds = 100'000.0;
constexpr float k_max_time_scale = 100.0f;

std::string usage(std::string_view text) { return "error: usage: " + std::string(text); }

/// Keeps an answer on one line: a line break shows as \n.
std::string one_line(std::string_view text) {
  // Carriage returns are dropped, so a Windows line ending shows as a single \n.
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c != '\r') out += c;
  }
  return out;
}

// Gives the type, one blank, then the value, as in "int 5". The dump in cmd_prefs relies on that
// first blank. A value that is none of the three types would make std::get throw, so a new type
// needs its own branch here.
std::string describe(const PrefValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return "int " + std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return "float " + format_float(*f);
  return "string " + one_line(std::get<std::string>(value));
}

/// The first byte that has no place in a command (a control character other than the blanks
/// a line may carry), if any.
std::optional<unsigned char> control_character(std::string_view line) {
  // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 letter would be negative
  // there, fall below 0x20 and be refused as control characters.
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7f) return byte;
  }
  return std::nullopt;
}

std::string show_scene_name(const std::string& name) { return name.empty() ? "none" : name; }

}  // namespace

Console::Console(Engine& engine) : engine_(engine) {}

// True for a line with nothing but blanks or whose first other character is #. "  # note" is
// skipped, while in "echo # note" the # is ordinary text.
bool Console::is_skipped(std::string_view line) {
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c == '#';
  }
  return true;
}

std::string Console::too_long_answer() {
  return "error: line longer than " + std::to_string(k_max_line_bytes) + " bytes; skipped";
}

// Asks the app instead of remembering the quit command, so a quit requested elsewhere through the
// app counts too.
bool Console::quit_requested() const { return engine_.app().quit_requested(); }

// The single list of commands: help prints the names in this order, and the usage text is what
// execute() answers when a handler returns nothing. A new command needs a row here to be
// reachable.
std::span<const Console::Command> Console::commands() {
  static const Command table[] = {
      {"help", "help", &Console::cmd_help},
      {"scene", "scene", &Console::cmd_scene},
      {"scenes", "scenes", &Console::cmd_scenes},
      {"load", "load NAME", &Console::cmd_load},
      {"frames", "frames N", &Console::cmd_frames},
      {"advance", "advance SECONDS", &Console::cmd_advance},
      {"timescale", "timescale [V]", &Console::cmd_timescale},
      {"seed", "seed N", &Console::cmd_seed},
      {"prefs", "prefs get KEY | prefs has KEY | prefs set int|float|string KEY VALUE | prefs dump",
       &Console::cmd_prefs},
      {"find", "find TAG", &Console::cmd_find},
      {"active", "active TARGET", &Console::cmd_active},
      {"text", "text TARGET", &Console::cmd_text},
      {"click", "click TARGET", &Console::cmd_click},
      {"send", "send TARGET MESSAGE [bool|int|float|string|obj VALUE] [optional]",
       &Console::cmd_send},
      {"messages", "messages TARGET", &Console::cmd_messages},
      {"state", "state [FIELD]", &Console::cmd_state},
      {"net", "net online|offline", &Console::cmd_net},
      {"ads", "ads policy finish|skip|fail|unready|player", &Console::cmd_ads},
      {"key", "key KEY", &Console::cmd_key},
      {"press", "press KEY", &Console::cmd_press},
      {"release", "release KEY", &Console::cmd_release},
      {"mouse", "mouse X Y", &Console::cmd_mouse},
      {"screenshot", "screenshot FILE", &Console::cmd_screenshot},
      {"stats", "stats", &Console::cmd_stats},
      {"echo", "echo TEXT", &Console::cmd_echo},
      {"quit", "quit", &Console::cmd_quit},
  };
  return table;
}

const Console::Command* Console::find_command(std::string_view name) {
  for (const Command& c : commands()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// Returns an empty string for a skipped line, otherwise the answer. Exceptions from a handler
// become error answers, so a caller has only text to deal with.
std::string Console::execute(std::string_view line) {
  if (is_skipped(line)) return "";
  // Comes after the skip test, so an overlong comment passes silently. The limit counts bytes, and
  // a non-ASCII letter takes two or more.
  if (line.size() > k_max_line_bytes) return too_long_answer();
  if (const auto byte = control_character(line)) {
    // Room enough: "0x1b" needs four characters and the terminator.
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x", *byte);
    return std::string("error: the line holds a control character (byte ") + hex + ")";
  }
  WordReader words(line);
  const std::optional<std::string> name = words.next();
  // The skip test has ruled out a blank line, so a missing first word can only mean a quote that
  // never closes.
  if (!name) return "error: unterminated quote";
  const Command* command = find_command(*name);
  if (!command) return "error: unknown command '" + *name + "' (try help)";
  try {
    std::optional<std::string> result = (this->*(command->handler))(words);
    // Must come before the usage answer. In `find "abc` the open quote leaves the handler without
    // its word, so it returns nothing, and the usage text would hide the real cause.
    if (words.bad_quote()) return "error: unterminated quote";
    if (!result) return usage(command->usage);
    return *result;
  } catch (const std::exception& e) {
    // Game code reached through the console must not take the whole run down with it.
    return "error: " + *name + " failed: " + e.what();
  } catch (...) {
    // Catches what is thrown without deriving from std::exception, which has no message to pass
    // on.
    return "error: " + *name + " failed";
  }
}

// Finds the object a command names by path, tag or component class. On failure it returns null and
// fills `error` with the complete answer, ready to return; on success `error` is left alone. The
// object still belongs to the scene, so handlers use the pointer within the one command and don't
// keep it.
Object* Console::resolve_target(std::string_view target, std::string& error) const {
  if (target.starts_with("/")) {
    if (Object* o = engine_.find_path(target, true)) return o;
    error = "error: no object at " + std::string(target);
    return nullptr;
  }
  if (target.starts_with("tag:")) {
    // Cuts off the four characters of "tag:", so "tag:Enemy" looks up "Enemy"; the type form below
    // cuts five.
    const std::string_view tag = target.substr(4);
    if (Object* o = engine_.find_with_tag(tag)) return o;
    error = "error: no active object tagged " + std::string(tag);
    return nullptr;
  }
  if (target.starts_with("type:")) {
    const std::string_view type = target.substr(5);
    // The class only serves to find the object: callers get the object that carries the component,
    // not the component.
    if (Component* c = engine_.find_component_by_class(type, true)) return &c->game_object();
    error = "error: no object with a " + std::string(type) + " component";
    return nullptr;
  }
  error = "error: bad target '" + std::string(target) + "' (use /path, tag:TAG or type:CLASS)";
  return nullptr;
}

// Handlers return nothing for a malformed line; execute() answers with the usage then.

Console::Result Console::cmd_help(WordReader& words) {
  if (!words.at_end()) return std::nullopt;
  std::string out = "commands:";
  for (const Command& c : commands()) out.append(" ").append(c.name);
  return out;
}

Console::Result Console::cmd_scene(WordReader& words) {
  if (!words.at_end()) return std::nullopt;
  return show_scene_name(engine_.scenes().active_scene_name());
}

Console::Result Console::cmd_scenes(WordReader& words) {
  if (!words.at_end()) return std::nullopt;
  std::string out;
  for (const std::string& name : engine_.scenes().scene_names()) {
    out += (out.empty() ? "" : " ") + name;
  }
  return out.empty() ? "none" : out;
}

Console::Result Console::cmd_load(WordReader& words) {
  const auto name = words.next();
  if (!name || !words.at_end()) return std::nullopt;
  // Tested before loading, so a mistyped name leaves the running scene alone.
  if (!engine_.scenes().has_scene(*name)) return "error: no scene named '" + *name + "'";
  engine_.scenes().load_scene(*name);
  // The switch happens at the end of a frame; run that frame so the next command already
  // sees the new scene.
  engine_.step_frame();
  // has_scene() shows only that the name is known. The answer is "ok" only if that scene is the
  // active one after the frame, and otherwise it tells where the run ended up.
  if (engine_.scenes().active_scene_name() != *name) {
    return "error: scene '" + *name + "' did not load (now in " +
           show_scene_name(engine_.scenes().active_scene_name()) + ")";
  }
  return "ok";
}

Console::Result Console::cmd_frames(WordReader& words) {
  const auto count = words.next();
  if (!count || !words.at_end()) return std::nullopt;
  const auto n = parse_integer(*count, 0, k_max_frames);
  if (!n) return "error: frames wants a whole number from 0 to " + std::to_string(k_max_frames) +
                 ", not '" + *count + "'";
  engine_.run_frames(static_cast<int>(*n));
  // Answers with the engine's running frame count, not with the number asked for.
  return "frame " + std::to_string(engine_.time().frame_count());
}

Console::Result Console::cmd_advance(WordReader& words) {
  const auto text = words.next();
  if (!text || !words.at_end()) return std::nullopt;
  const auto seconds = parse_decimal(*text);
  if (!seconds || *seconds < 0 || *seconds > k_max_advance_seconds) {
    return "error: advance wants seconds from 0 to " + format_float(k_max_advance_seconds) +
           ", not '" + *text + "'";
  }
  engine_.advance(*seconds);
  return "frame " + std::to_string(engine_.time().frame_count());
}

Console::Result Console::cmd_timescale(WordReader& words) {
  // The value is optional: without it the command only reports the scale. With it the scale is set
  // first, and both cases share the last line, which reads it back from the clock. Zero is
  // accepted, negative numbers are not.
  if (const auto text = words.next()) {
    if (!words.at_end()) return std::nullopt;
    const auto scale = parse_float(*text);
    if (!scale || *scale < 0 || *scale > k_max_time_scale) {
      return "error: timescale wants a number from 0 to " + format_float(k_max_time_scale) +
             ", not '" + *text + "'";
    }
    engine_.time().set_time_scale(*scale);
  }
  return format_float(engine_.time().time_scale());
}

Console::Result Console::cmd_seed(WordReader& words) {
  const auto text = words.next();
  if (!text || !words.at_end()) return std::nullopt;
  // The same range as the --seed option, so a seed that works on the command line works here too.
  const auto seed = parse_integer(*text, 0, UINT32_MAX);
  if (!seed) return "error: seed wants a whole number from 0 to 4294967295, not '" + *text + "'";
  engine_.random().seed(static_cast<uint32_t>(*seed));
  return "ok";
}

Console::Result Console::cmd_prefs(WordReader& words) {
  PrefsStore& prefs = engine_.prefs();
  const auto verb = words.next();
  if (!verb) return std::nullopt;
  if (*verb == "get" || *verb == "has") {
    const auto key = words.next();
    if (!key || !words.at_end()) return std::nullopt;
    if (key->empty()) return "error: empty key";
    if (*verb == "has") return prefs.has_key(*key) ? "true" : "false";
    const auto value = prefs.get(*key);
    // A missing key answers "absent", which can't be confused with a stored empty string, shown as
    // the word "string" and a blank.
    return value ? describe(*value) : "absent";
  }
  if (*verb == "set") {
    const auto type = words.next();
    const auto key = words.next();
    if (!type || !key) return std::nullopt;
    if (key->empty()) return "error: empty key";
    if (!is_utf8(*key)) return "error: the key is not UTF-8 text";
    if (*type == "string") {
      // The rest of the line, spaces and all, is the value.
      if (!is_utf8(words.rest())) return "error: the value is not UTF-8 text";
      // rest() hands over the text as typed, so quotes around the value are stored as part of it.
      // With nothing after the key, an empty string is stored.
      prefs.set_string(*key, words.rest());
      return "ok";
    }
    const auto value = words.next();
    if (!value || !words.at_end()) return std::nullopt;
    if (*type == "int") {
      // Bounded to 32 bits because the store keeps an int32_t; a larger number is refused and
      // never wraps.
      const auto v = parse_integer(*value, INT32_MIN, INT32_MAX);
      if (!v) return "error: not a 32-bit whole number: '" + *value + "'";
      prefs.set_int(*key, static_cast<int32_t>(*v));
      return "ok";
    }
    if (*type == "float") {
      const auto v = parse_float(*value);
      if (!v) return "error: not a number: '" + *value + "'";
      prefs.set_float(*key, *v);
      return "ok";
    }
    return "error: unknown preference type '" + *type + "' (int, float or string)";
  }
  if (*verb == "dump") {
    if (!words.at_end()) return std::nullopt;
    std::string out;
    for (const auto& [key, value] : prefs.values()) {
      std::string shown = describe(value);
      // Turns "int 5" into "int:5", so an entry reads "coins=int:5". The search always succeeds
      // because describe() puts a blank after the type; blanks inside a string value come later
      // and stay.
      shown[shown.find(' ')] = ':';
      out += (out.empty() ? "" : "; ") + key + "=" + shown;
    }
    return out.empty() ? "none" : out;
  }
  return std::nullopt;
}

Console::Result Console::cmd_find(WordReader& words) {
  const auto tag = words.next();
  if (!tag || !words.at_end()) return std::nullopt;
  const Object* o = engine_.find_with_tag(*tag);
  // No match is a normal answer here, not an error, so a script can test that a tag is absent.
  return o ? o->path() : "none";
}

Console::Result Console::cmd_active(WordReader& words) {
  const auto target = words.next();
  if (!target || !words.at_end()) return std::nullopt;
  std::string error;
  const Object* o = resolve_target(*target, error);
  if (!o) return error;
  return o->active_in_hierarchy() ? "true" : "false";
}

Console::Result Console::cmd_text(WordReader& words) {
  const auto target = words.next();
  if (!target || !words.at_end()) return std::nullopt;
  std::string error;
  const Object* o = resolve_target(*target, error);
  if (!o) return error;
  const Text* text = o->get_component<Text>();
  if (!text) return "error: no Text on " + o->path();
  // Text on screen may span lines, but the answer has to stay on one.
  return one_line(text->text);
}

Console::Result Console::cmd_click(WordReader& words) {
  const auto target = words.next();
  if (!target || !words.at_end()) return std::nullopt;
  std::string error;
  const Object* o = resolve_target(*target, error);
  if (!o) return error;
  Button* button = o->get_component<Button>();
  if (!button) return "error: no Button on " + o->path();
  // Tested before the click, so an inactive button gets its own message and is never pressed; a
  // refusal by click() itself is then put down to the button not being interactable.
  if (!o->active_in_hierarchy()) return "error: button " + o->path() + " is inactive";
  if (!button->click()) return "error: button " + o->path() + " is not interactable";
  return "ok";
}

// Sends a message with at most one typed argument. "send tag:Enemy Hit int 5 optional" delivers
// the whole number 5 and accepts that nobody listens. The whole line is read and checked first;
// sending is the last step, so a malformed line has no effect on the receiver.
Console::Result Console::cmd_send(WordReader& words) {
  const auto target = words.next();
  const auto message = words.next();
  if (!target || !message) return std::nullopt;
  if (message->empty()) return "error: empty message name";
  std::string error;
  Object* receiver = resolve_target(*target, error);
  if (!receiver) return error;

  // Stays as constructed, carrying no value from the line, when no type follows the message name.
  MessageArg arg;
  bool optional = false;
  if (const auto type = words.next()) {
    if (*type == "optional") {
      optional = true;
    } else if (*type == "string") {
      // A quoted value ends at its quote; a bare one runs to the end of the line, where a
      // last word `optional` (after some text) is the flag, not part of the string.
      std::string_view rest = words.rest();
      // A type without a value is malformed. To send an empty string, write a pair of quotes.
      if (rest.empty()) return std::nullopt;
      if (rest.front() == '"') {
        auto quoted = words.next();
        if (!quoted) return std::nullopt;  // an unterminated quote, which execute() reports
        arg = std::move(*quoted);
      } else {
        // The leading blank keeps words that merely end in "optional" from matching. "Go now
        // optional" sends "Go now" with the flag set. A lone "optional" is shorter than the flag
        // with its blank, so it is sent as text.
        constexpr std::string_view k_flag = " optional";
        if (rest.size() > k_flag.size() && rest.ends_with(k_flag)) {
          rest.remove_suffix(k_flag.size());
          while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
          optional = true;
        }
        arg = std::string(rest);
        // rest() doesn't move the reader on. Without this reset, the flag check below would meet
        // the first word of the text again and turn the line down. It also keeps quote marks
        // inside a bare text from being read as quoting.
        words = WordReader("");
      }
    } else {
      const auto value = words.next();
      if (!value) return std::nullopt;
      if (*type == "bool") {
        if (*value != "true" && *value != "false") return "error: not a bool (true or false): '" + *value + "'";
        arg = *value == "true";
      } else if (*type == "int") {
        const auto v = parse_integer(*value, INT32_MIN, INT32_MAX);
        if (!v) return "error: not a 32-bit whole number: '" + *value + "'";
        arg = static_cast<int>(*v);
      } else if (*type == "float") {
        const auto v = parse_float(*value);
        if (!v) return "error: not a number: '" + *value + "'";
        arg = *v;
      } else if (*type == "obj") {
        if (*value == "none") {
          // Sends an empty reference, so a receiver can be tested with no object.
          arg = Ref<Object>();
        } else {
          Object* o = resolve_target(*value, error);
          if (!o) return error;
          arg = Ref<Object>(o);
        }
      } else {
        return "error: unknown argument type '" + *type + "' (bool, int, float, string or obj)";
      }
    }
    if (const auto flag = words.next()) {
      // The flag counts once: "optional optional" is malformed, as is any other word in this
      // place.
      if (*flag != "optional" || optional) return std::nullopt;
      optional = true;
    }
    if (!words.at_end()) return std::nullopt;
  }
  // A quote left open after the message (where an argument was expected) makes the line bad:
  // nothing is sent.
  if (words.bad_quote()) return std::nullopt;
  const int receivers = receiver->send_message(
      MessageId(*message), arg,
      optional ? SendOptions::DontRequireReceiver : SendOptions::RequireReceiver);
  // Nobody listening is an error unless the line said "optional", so a misspelt message name
  // doesn't go unnoticed.
  if (receivers == 0 && !optional) {
    return "error: no receiver for " + *message + " on " + receiver->path();
  }
  return "ok";
}

// Lists the message names of each component on the object, in a form like "A: Hit Die; B: -",
// where the dash marks a component with none. Useful for finding what cmd_send can deliver.
Console::Result Console::cmd_messages(WordReader& words) {
  const auto target = words.next();
  if (!target || !words.at_end()) return std::nullopt;
  std::string error;
  const Object* o = resolve_target(*target, error);
  if (!o) return error;
  std::string out;
  for (const auto& c : o->components()) {
    const ClassInfo& info = c->class_info();
    std::string names;
    for (const std::string& n : info.messages.names()) names += " " + n;
    out += (out.empty() ? "" : "; ") + info.name + ":" + (names.empty() ? " -" : names);
  }
  return out.empty() ? "none" : out;
}

Console::Result Console::cmd_state(WordReader& words) {
  // The listing covers every field even when one is asked for; the field is then picked out by its
  // exact name.
  const StateListing listing = engine_.run_state().list(engine_);
  if (const auto field = words.next()) {
    if (!words.at_end()) return std::nullopt;
    for (const auto& [name, value] : listing) {
      if (name == *field) return name + " " + value;
    }
    return "error: no state field " + *field;
  }
  // The one command with several lines: a reader collects them up to the closing `end`.
  std::string out;
  for (const auto& [name, value] : listing) out += name + " " + value + "\n";
  // Closes the listing without a line break of its own. The answer for a single field is one line
  // and has no "end".
  return out + "end";
}

// Changes only the reachability the engine reports; the machine's own connection is left as it is.
Console::Result Console::cmd_net(WordReader& words) {
  const auto mode = words.next();
  if (!mode || !words.at_end()) return std::nullopt;
  if (*mode == "online") {
    engine_.app().internet_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  } else if (*mode == "offline") {
    engine_.app().internet_reachability = NetworkReachability::NotReachable;
  } else {
    return std::nullopt;
  }
  return "ok";
}

Console::Result Console::cmd_ads(WordReader& words) {
  const auto verb = words.next();
  const auto policy = words.next();
  if (!verb || *verb != "policy" || !policy || !words.at_end()) return std::nullopt;
  const std::optional<AdPolicy> chosen = ad_policy_from_name(std::string(*policy));
  // An unknown policy counts as malformed, because the usage text already lists the names.
  if (!chosen) return std::nullopt;
  // Only the local network has a policy to set. With any other ad network the cast gives null and
  // the command says so.
  auto* local = dynamic_cast<LocalAdNetwork*>(&engine_.ad_network());
  if (!local) return "error: not available (no local ad network)";
  local->set_policy(*chosen);
  return "ok";
}

Console::Result Console::cmd_screenshot(WordReader& words) {
  const auto file = words.next();
  if (!file || !words.at_end()) return std::nullopt;
  if (!screenshot_) return "error: not available (no window)";
  // The callback returns an empty string on success or the reason it failed. It is unset when
  // there is nothing to take a picture of, hence the test above.
  const std::string problem = screenshot_(std::string(*file));
  return problem.empty() ? "ok" : "error: " + problem;
}

Console::Result Console::cmd_stats(WordReader& words) {
  if (!words.at_end()) return std::nullopt;
  return engine_.frame_stats().summary_line();
}

Console::Result Console::cmd_echo(WordReader& words) {
  if (words.at_end()) return std::nullopt;
  // Returns the text as typed, so quotes and inner blanks come back unchanged.
  return std::string(words.rest());
}

Console::Result Console::cmd_quit(WordReader& words) {
  if (!words.at_end()) return std::nullopt;
  // Only places the request; the command still answers "ok", and quit_requested() is where a
  // caller can see it.
  engine_.app().quit();
  return "ok";
}

}  // namespace ih
