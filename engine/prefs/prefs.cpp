/*
 * Implements the preference store and the static calls that forward to the current engine's store.
 * An accepted write goes into two maps: values_, which reads use, and pending_, which commit hands
 * to persist, so a new value is readable before it is saved. pending_ is emptied only after
 * persist succeeds, so the next commit retries the same writes along with newer ones.
 */
#include "engine/prefs/prefs.h"

#include "engine/engine.h"

namespace ih {

// Decodes one sequence at a time: the lead byte gives the length and first bits, each following
// byte six more. C3 A9 decodes to 0xE9 and passes; C0 80 decodes to 0, below its least value of
// 0x80, and fails. Empty text is valid.
bool is_utf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The length of the sequence and the smallest code point it may carry (no overlong forms).
    size_t length = 0;
    uint32_t code = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07, least = 0x10000;
    else return false;
    // Must come before the loop, which would otherwise read past the end of a cut-off sequence.
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The bit patterns alone would also admit surrogates and values beyond Unicode: F4 90 80 80
    // decodes to 0x110000.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::optional<PrefValue> PrefsStore::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

int32_t PrefsStore::get_int(std::string_view key, int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Null when the key holds another type, so a mismatch ends in the fallback just like a missing
  // key; ints and floats are not converted.
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : fallback;
}

float PrefsStore::get_float(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string PrefsStore::get_string(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

// Counts a value of any type, unlike has_of_type.
bool PrefsStore::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::set(std::string_view key, PrefValue value) {
  // Text the store would later read as damage never goes in.
  if (!is_utf8(key)) {
    Log::error("a preference whose key is not UTF-8 text was not stored");
    return;
  }
  if (const auto* text = std::get_if<std::string>(&value); text && !is_utf8(*text)) {
    Log::error("preference '" + std::string(key) + "' not stored: its value is not UTF-8 text");
    return;
  }
  // Copy first, move second: the other order would leave values_ with a moved-from string. A
  // repeated write replaces the pending one, so only the last value is committed.
  values_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

bool PrefsStore::commit() {
  // With nothing pending, persist is not called at all.
  if (pending_.empty()) return true;
  if (!persist(pending_)) return false;
  pending_.clear();
  return true;
}

int32_t Prefs::get_int(std::string_view key, int32_t fallback) {
  return Engine::current().prefs().get_int(key, fallback);
}
float Prefs::get_float(std::string_view key, float fallback) {
  return Engine::current().prefs().get_float(key, fallback);
}
std::string Prefs::get_string(std::string_view key, std::string_view fallback) {
  return Engine::current().prefs().get_string(key, fallback);
}
bool Prefs::has_key(std::string_view key) { return Engine::current().prefs().has_key(key); }

bool Prefs::has_of_type(std::string_view key, size_t index) {
  const std::optional<PrefValue> value = Engine::current().prefs().get(key);
  if (!value) return false;
  if (value->index() == index) return true;
  // Indexed by variant position, so the order must follow PrefValue's alternatives and
  // stored_index.
  static constexpr const char* k_type_names[] = {"int", "float", "string"};
  Log::warning("prefs: \"" + std::string(key) + "\" holds " + k_type_names[value->index()] + ", not " +
               k_type_names[index] + "; it reads as absent");
  return false;
}
void Prefs::set_int(std::string_view key, int32_t value) {
  Engine::current().prefs().set_int(key, value);
}
void Prefs::set_float(std::string_view key, float value) {
  Engine::current().prefs().set_float(key, value);
}
void Prefs::set_string(std::string_view key, std::string_view value) {
  Engine::current().prefs().set_string(key, value);
}
void Prefs::save() { Engine::current().prefs().commit(); }

}  // namespace ih
