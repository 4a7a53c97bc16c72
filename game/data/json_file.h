#pragma once
// JsonFile: reads one data file with nlohmann/json and walks it field by field, so every
// loader reports a bad value the same way: "data/x.json: field path: reason".
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace ih {

/// What a loader hands back: the loaded value, or the one error line that explains why not.
template <class T>
struct Loaded {
  std::optional<T> value;
  std::string error;  ///< "data/x.json: field path: reason" when `value` is empty

  bool ok() const { return value.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& operator*() const { return *value; }
  const T* operator->() const { return &*value; }

  static Loaded success(T v) { return Loaded{std::move(v), {}}; }
  static Loaded failure(std::string e) { return Loaded{std::nullopt, std::move(e)}; }
};

class JsonFile {
 public:
  /// Thrown by Field readers and caught by read(); never leaves a loader.
  struct FieldError {
    std::string path;
    std::string reason;
  };

  /// One value of the file together with its path ("weapons[2].damage.values").
  /// Every reader throws FieldError naming this path when the value does not fit.
  class Field {
   public:
    Field(const nlohmann::json& value, std::string path);

    const std::string& path() const { return path_; }
    const nlohmann::json& json() const { return *value_; }

    /// Member `key` of this object; missing is an error.
    Field at(std::string_view key) const;
    /// Member `key` when present (this must be an object).
    std::optional<Field> find(std::string_view key) const;
    /// Element `index` of this array.
    Field at(size_t index) const;
    /// Length of this array; `min_size` gives "needs at least N entries".
    size_t array_size(size_t min_size = 0) const;
    /// Rejects members not listed; keys starting with '_' are comments and always allowed.
    void allow_only(std::initializer_list<std::string_view> keys) const;

    int as_int(int min, int max) const;
    double as_number() const;
    float as_float(float min, float max) const;
    /// A number strictly above `floor` (and at most `max`).
    float as_float_above(float floor, float max) const;
    bool as_bool() const;
    /// A non-empty string.
    std::string as_string() const;
    /// [x, y, z].
    Vec3 as_vec3() const;
    /// [x, z].
    Vec2 as_vec2() const;
    /// "#rrggbb" or "#rrggbbaa".
    Color as_color() const;

    /// Fails with `reason` at this field's path.
    [[noreturn]] void fail(std::string_view reason) const;
    /// Fails at the path of a member or element below this field.
    [[noreturn]] void fail_at(std::string_view sub_path, std::string_view reason) const;

   private:
    const nlohmann::json* value_;
    std::string path_;
  };

  /// Reads `file`, parses it and hands its top level to `read_root`. Returns an empty string
  /// on success, else the logged error line naming the file as "<folder>/<name>" (for
  /// example "data/weapons.json"). No exception escapes.
  static std::string read(const std::filesystem::path& file,
                          const std::function<void(const Field& root)>& read_root);

  /// "data/weapons.json" for ".../data/weapons.json".
  static std::string label(const std::filesystem::path& file);

  /// Files larger than this are refused rather than parsed.
  static constexpr std::uintmax_t k_max_bytes = 16u * 1024u * 1024u;
};

}  // namespace ih
