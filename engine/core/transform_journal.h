#pragma once
// TransformJournal: the transforms whose pose changed since their watcher (the physics world)
// last looked, each listed once, so it refreshes what moved instead of checking everything.
#include <vector>

namespace ih {

class Transform;

class TransformJournal {
 public:
  /// Starts listing changes; nothing is listed while nobody watches.
  void watch() { watching_ = true; }
  bool watching() const { return watching_; }
  /// Hands over the transforms changed since the last take (in the order they first
  /// changed) and starts a fresh list.
  void take(std::vector<Transform*>& out);

 private:
  friend class Transform;
  void add(Transform& transform);
  void remove(Transform& transform);

  bool watching_ = false;
  std::vector<Transform*> changed_;
};

}  // namespace ih
