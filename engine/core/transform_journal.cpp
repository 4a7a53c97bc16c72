/*
 * Keeps a list of changed transforms, each storing its own slot, so adding and removing take
 * constant time.
 */
#include "engine/core/transform_journal.h"

#include "engine/core/transform.h"

namespace ih {

void TransformJournal::take(std::vector<Transform*>& out) {
  out.clear();
  out.swap(changed_);
  for (Transform* t : out) t->journal_slot_ = -1;
}

void TransformJournal::add(Transform& transform) {
  transform.journal_slot_ = static_cast<int>(changed_.size());
  changed_.push_back(&transform);
}

void TransformJournal::remove(Transform& transform) {
  const auto slot = static_cast<size_t>(transform.journal_slot_);
  Transform* last = changed_.back();
  // The last entry fills the gap, even its own; writing -1 at the end keeps that case right.
  changed_[slot] = last;
  last->journal_slot_ = static_cast<int>(slot);
  changed_.pop_back();
  transform.journal_slot_ = -1;
}

}  // namespace ih
