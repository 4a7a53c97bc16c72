#pragma once
// LruCache: a map bounded by entry count and total cost (bytes of texture, say) that drops
// the least recently used entries first and hands each dropped value to a release function,
// so a text that changes every frame (a counter) cannot grow it without end.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace ih {

template <class Key, class Value>
class LruCache {
 public:
  using Release = std::function<void(Value&)>;

  LruCache(size_t max_entries, size_t max_cost, Release release = {})
      : max_entries_(max_entries ? max_entries : 1), max_cost_(max_cost), release_(std::move(release)) {}
  ~LruCache() { clear(); }
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  /// The value under `key`, now the most recently used; null when absent.
  Value* find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->value;
  }

  /// Stores a value (replacing one under the same key), then drops old entries until both
  /// bounds hold again; the new entry always stays.
  Value& insert(const Key& key, Value value, size_t cost) {
    if (auto it = index_.find(key); it != index_.end()) erase(it->second);
    entries_.push_front({key, std::move(value), cost});
    index_[key] = entries_.begin();
    cost_ += cost;
    while (entries_.size() > 1 && (entries_.size() > max_entries_ || cost_ > max_cost_)) {
      erase(std::prev(entries_.end()));
    }
    return entries_.front().value;
  }

  void clear() {
    while (!entries_.empty()) erase(entries_.begin());
  }

  size_t size() const { return entries_.size(); }
  size_t cost() const { return cost_; }

 private:
  struct Entry {
    Key key;
    Value value;
    size_t cost;
  };

  void erase(typename std::list<Entry>::iterator it) {
    if (release_) release_(it->value);
    cost_ -= it->cost;
    index_.erase(it->key);
    entries_.erase(it);
  }

  size_t max_entries_;
  size_t max_cost_;
  Release release_;
  std::list<Entry> entries_;
  std::unordered_map<Key, typename std::list<Entry>::iterator> index_;
  size_t cost_ = 0;
};

}  // namespace ih
