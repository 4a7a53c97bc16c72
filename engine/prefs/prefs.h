#pragma once
// The key-value preference store: typed int/float/string values that outlive a run.
// Keys are never deleted. Reading a key that holds another type yields the reader's default,
// and a typed has-key test does not see it, so the key reads as absent everywhere.
// Writes are buffered and committed together at the end of the frame and on quit.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace ih {

using PrefValue = std::variant<int32_t, float, std::string>;

/// True for well-formed UTF-8 (NUL bytes included): what the store keeps as a key or a string
/// value. A file whose text is not has been damaged.
bool is_utf8(std::string_view text);

/// A key declared once with its type and the value its readers see while it is absent.
template <class T>
struct PrefKey {
  std::string_view name;
  T absent;
};

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  int32_t get_int(std::string_view key, int32_t fallback = 0) const;
  float get_float(std::string_view key, float fallback = 0.0f) const;
  std::string get_string(std::string_view key, std::string_view fallback = "") const;
  bool has_key(std::string_view key) const;
  void set_int(std::string_view key, int32_t value) { set(key, value); }
  void set_float(std::string_view key, float value) { set(key, value); }
  void set_string(std::string_view key, std::string_view value) { set(key, std::string(value)); }

  std::optional<PrefValue> get(std::string_view key) const;
  /// Every key and value, sorted by key.
  const std::map<std::string, PrefValue, std::less<>>& values() const { return values_; }
  /// Number of writes waiting for the next commit.
  size_t pending_writes() const { return pending_.size(); }
  /// Writes the pending values in one all-or-nothing step. False (and logged) on failure;
  /// the writes stay pending for the next try.
  bool commit();
  // A write whose key or string is not UTF-8 is refused with a logged error.

 protected:
  /// Persists `writes` atomically; the in-memory view already holds them.
  virtual bool persist(const std::map<std::string, PrefValue, std::less<>>& writes) = 0;
  /// Fills the in-memory view when the store opens.
  void load_value(std::string key, PrefValue value) { values_[std::move(key)] = std::move(value); }

 private:
  void set(std::string_view key, PrefValue value);

  std::map<std::string, PrefValue, std::less<>> values_;
  std::map<std::string, PrefValue, std::less<>> pending_;
};

/// A store that lives in memory only: tests and a profile that could not be opened.
class MemoryPrefsStore final : public PrefsStore {
 public:
  int commits() const { return commits_; }

 protected:
  bool persist(const std::map<std::string, PrefValue, std::less<>>&) override {
    ++commits_;
    return true;
  }

 private:
  int commits_ = 0;
};

/// Façade over the current engine's store, so game code reads `Prefs::get_int("total_coins")`.
struct Prefs {
  static int32_t get_int(std::string_view key, int32_t fallback = 0);
  static float get_float(std::string_view key, float fallback = 0.0f);
  static std::string get_string(std::string_view key, std::string_view fallback = "");
  static bool has_key(std::string_view key);
  static void set_int(std::string_view key, int32_t value);
  static void set_float(std::string_view key, float value);
  static void set_string(std::string_view key, std::string_view value);
  /// Commits now instead of at the end of the frame.
  static void save();

  static int32_t get(const PrefKey<int32_t>& key) { return get_int(key.name, key.absent); }
  static float get(const PrefKey<float>& key) { return get_float(key.name, key.absent); }
  static std::string get(const PrefKey<std::string_view>& key) {
    return get_string(key.name, key.absent);
  }
  static void set(const PrefKey<int32_t>& key, int32_t value) { set_int(key.name, value); }
  static void set(const PrefKey<float>& key, float value) { set_float(key.name, value); }
  static void set(const PrefKey<std::string_view>& key, std::string_view value) {
    set_string(key.name, value);
  }
  /// Whether the key holds a value of its declared type; one of another type is logged and
  /// reported absent, so the reader writes its first value over it.
  template <class T>
  static bool has(const PrefKey<T>& key) {
    return has_of_type(key.name, stored_index<T>());
  }

 private:
  template <class T>
  static constexpr size_t stored_index() {
    if constexpr (std::is_same_v<T, int32_t>) return 0;
    else if constexpr (std::is_same_v<T, float>) return 1;
    else return 2;
  }
  /// `index` is the PrefValue alternative the key should hold.
  static bool has_of_type(std::string_view key, size_t index);
};

}  // namespace ih
