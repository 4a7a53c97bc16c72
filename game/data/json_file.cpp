/*
 * Parses a JSON file and gives its top level to a callback, which walks down through Field
 * objects. Each Field carries the path that led to it, so a reader that meets a bad value can
 * throw a FieldError naming the exact place. JsonFile::read() catches that and other exceptions,
 * and turns them into one logged line with the file's label. Loaders can therefore read fields in
 * sequence without checking each result.
 */
#include "game/data/json_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"

namespace ih {

namespace {

using json = nlohmann::json;

// Stream output keeps limits short in messages: 0.5 prints as "0.5", where std::to_string would
// give "0.500000".
std::string number_text(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Only a pointer to the value is kept, so a Field must not outlive the parsed document, which
// read() destroys when it returns.
JsonFile::Field::Field(const nlohmann::json& value, std::string path) : value_(&value), path_(std::move(path)) {}

void JsonFile::Field::fail(std::string_view reason) const {
  throw FieldError{path_.empty() ? std::string("(top level)") : path_, std::string(reason)};
}

void JsonFile::Field::fail_at(std::string_view sub_path, std::string_view reason) const {
  std::string path = path_;
  // A member name needs a dot and an index does not: below "weapons", "damage" gives
  // "weapons.damage" and "[2]" gives "weapons[2]".
  if (!path.empty() && !sub_path.empty() && sub_path.front() != '[') path += '.';
  path += sub_path;
  throw FieldError{path, std::string(reason)};
}

JsonFile::Field JsonFile::Field::at(std::string_view key) const {
  if (!value_->is_object()) fail("must be an object");
  auto it = value_->find(key);
  // Built before the lookup result is tested, so the error for a missing member names that member
  // and not its parent.
  std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  if (it == value_->end()) throw FieldError{path, "is missing"};
  return Field(*it, std::move(path));
}

std::optional<JsonFile::Field> JsonFile::Field::find(std::string_view key) const {
  if (!value_->is_object()) fail("must be an object");
  // A member whose value is null counts as present, and the typed readers then reject it.
  if (!value_->contains(key)) return std::nullopt;
  return at(key);
}

JsonFile::Field JsonFile::Field::at(size_t index) const {
  if (!value_->is_array()) fail("must be an array");
  std::string path = path_ + "[" + std::to_string(index) + "]";
  if (index >= value_->size()) throw FieldError{path, "is missing"};
  return Field((*value_)[index], std::move(path));
}

size_t JsonFile::Field::array_size(size_t min_size) const {
  if (!value_->is_array()) fail("must be an array");
  if (value_->size() < min_size) {
    fail("needs at least " + std::to_string(min_size) + (min_size == 1 ? " entry" : " entries") +
         ", has " + std::to_string(value_->size()));
  }
  return value_->size();
}

void JsonFile::Field::allow_only(std::initializer_list<std::string_view> keys) const {
  if (!value_->is_object()) fail("must be an object");
  for (const auto& [key, _] : value_->items()) {
    // The empty check protects front(); an empty key is then treated like any other name.
    if (!key.empty() && key.front() == '_') continue;
    bool known = false;
    for (std::string_view k : keys) known = known || k == key;
    if (!known) fail_at(key, "unknown field");
  }
}

double JsonFile::Field::as_number() const {
  if (!value_->is_number()) fail("must be a number");
  double v = value_->get<double>();
  if (!std::isfinite(v)) fail("must be a finite number");
  return v;
}

int JsonFile::Field::as_int(int min, int max) const {
  // 2.0 is refused too, since the parser stores it as a floating-point number.
  if (!value_->is_number_integer()) fail("must be a whole number");
  // Read wide so a huge number is reported as out of range, not wrapped.
  long long v = value_->is_number_unsigned()
                    ? static_cast<long long>(std::min<std::uint64_t>(value_->get<std::uint64_t>(),
                                                                      std::numeric_limits<long long>::max()))
                    : value_->get<long long>();
  // An unsigned value such as 18446744073709551615 would become -1 if cast directly; clamped to
  // the largest long long, it fails here as too large. This check also makes the narrowing to int
  // below lossless.
  if (v < min || v > max) {
    fail("must be between " + std::to_string(min) + " and " + std::to_string(max));
  }
  return static_cast<int>(v);
}

float JsonFile::Field::as_float(float min, float max) const {
  double v = as_number();
  if (v < min || v > max) fail("must be between " + number_text(min) + " and " + number_text(max));
  return static_cast<float>(v);
}

float JsonFile::Field::as_float_above(float floor, float max) const {
  double v = as_number();
  // The lower limit is exclusive: with a floor of 0, a value of 0 is refused and 0.01 is accepted.
  if (v <= floor) fail("must be more than " + number_text(floor));
  if (v > max) fail("must be at most " + number_text(max));
  return static_cast<float>(v);
}

bool JsonFile::Field::as_bool() const {
  if (!value_->is_boolean()) fail("must be true or false");
  return value_->get<bool>();
}

std::string JsonFile::Field::as_string() const {
  if (!value_->is_string()) fail("must be a string");
  std::string s = value_->get<std::string>();
  if (s.empty()) fail("must not be empty");
  return s;
}

Vec3 JsonFile::Field::as_vec3() const {
  if (!value_->is_array() || value_->size() != 3) fail("must be [x, y, z]");
  // Elements go through at(), so a bad second number is reported at "path[1]".
  return Vec3(static_cast<float>(at(size_t{0}).as_number()), static_cast<float>(at(size_t{1}).as_number()),
              static_cast<float>(at(size_t{2}).as_number()));
}

Vec2 JsonFile::Field::as_vec2() const {
  if (!value_->is_array() || value_->size() != 2) fail("must be [x, z]");
  return Vec2(static_cast<float>(at(size_t{0}).as_number()), static_cast<float>(at(size_t{1}).as_number()));
}

Color JsonFile::Field::as_color() const {
  if (!value_->is_string()) fail("must be a colour string \"#rrggbb\" or \"#rrggbbaa\"");
  const std::string s = value_->get<std::string>();
  if ((s.size() != 7 && s.size() != 9) || s.front() != '#') {
    fail("must be a colour string \"#rrggbb\" or \"#rrggbbaa\"");
  }
  // Alpha starts at 1, so a six-digit colour is opaque.
  float channel[4] = {1, 1, 1, 1};
  const size_t channels = (s.size() - 1) / 2;
  for (size_t c = 0; c < channels; ++c) {
    int hi = hex_digit(s[1 + 2 * c]);
    int lo = hex_digit(s[2 + 2 * c]);
    if (hi < 0 || lo < 0) fail("has a character that is not a hex digit");
    // Two digits make one channel from 0 to 1: in "#ff8000", "80" is 8 * 16 + 0 = 128, and 128 /
    // 255 is about 0.502.
    channel[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channel[0], channel[1], channel[2], channel[3]};
}

std::string JsonFile::label(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path().filename();
  // A bare file name has no folder and is returned alone. generic_string() keeps the slash forward
  // on every platform.
  return folder.empty() ? file.filename().string() : (folder / file.filename()).generic_string();
}

std::string JsonFile::read(const std::filesystem::path& file,
                           const std::function<void(const Field& root)>& read_root) {
  const std::string name = label(file);
  std::string error;
  try {
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing, and the size
    // is known before any content is read.
    const auto bytes = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
      error = name + ": cannot be read" + (ec ? ": " + ec.message() : std::string());
    } else if (bytes > k_max_bytes) {
      error = name + ": is larger than " + std::to_string(k_max_bytes / (1024 * 1024)) + " MiB";
    } else {
      std::ostringstream text;
      text << in.rdbuf();
      json root;
      // Parsing has its own try so that a syntax error gets the "not valid JSON" wording, apart
      // from exceptions thrown while fields are read.
      try {
        root = json::parse(text.str());
      } catch (const json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep line, column and reason.
        std::string_view what = e.what();
        if (!what.empty() && what.front() == '[') {
          const size_t end = what.find("] ");
          if (end != std::string_view::npos) what.remove_prefix(end + 2);
        }
        error = name + ": not valid JSON: " + std::string(what);
      }
      // The callback runs only on a parsed document. It may already have stored some values when a
      // later field throws, so its results count only if read() returns an empty string.
      if (error.empty()) read_root(Field(root, ""));
    }
  } catch (const FieldError& e) {
    error = name + ": " + e.path + ": " + e.reason;
  } catch (const std::exception& e) {
    error = name + ": " + e.what();
  } catch (...) {
    error = name + ": unexpected failure while reading";
  }
  // Logged once here, so callers can pass the returned text on without logging it again.
  if (!error.empty()) Log::error(error);
  return error;
}

}  // namespace ih
