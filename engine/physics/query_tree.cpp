/*
 * Sorts colliders and bodies into bounding-box trees so that queries need to look at few of them.
 * A standalone collider is held either by a dynamic tree for its layer or by one packed array with
 * flat nodes over it; bodies have a dynamic tree of their own. New colliders start as movers, a
 * rebuild packs those that have stayed quiet, and a later move takes a packed one out again,
 * leaving an empty item behind. Counts of new, live and dead entries decide when rebuilding pays.
 * The trees hold pointers into the records, so a record must be erased before it is freed.
 */
#include "engine/physics/query_tree.h"

#include "engine/core/object.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/shape_tests.h"

namespace ih::physics_detail {

namespace {
// A collider counts as still once it has not moved for this many fixed steps (half a second).
constexpr int k_quiet_steps = 25;
// Rebuilds wait for at least this many changes, and for a fair share of the flat tree.
constexpr size_t k_min_batch = 16;
// Ranges of this many items or fewer become leaves of the flat tree.
constexpr uint32_t k_leaf_size = 2;
// Moving boxes are kept this much larger, so small moves do not reshape the dynamic tree.
constexpr btScalar k_mover_margin = btScalar(0.05);

/// The tree a layer's colliders go in; out-of-range layers count as layer 0, as filters do.
int tree_layer(const ColliderRecord& record) {
  // The result indexes movers_, so a layer of -1 must become 0 rather than reach outside it.
  const int layer = record.object->layer();
  return layer >= 0 && layer < LayerMask::k_count ? layer : 0;
}
}  // namespace

// Reads the pose from the collider's own Bullet object, so it works only for standalone records
// and only after that object has its new transform.
btDbvtVolume QueryTree::volume_of(const ColliderRecord& record) {
  btVector3 lo, hi;
  geometry_aabb(record.geometry, record.object_bt->getWorldTransform(), lo, hi);
  return btDbvtVolume::FromMM(lo, hi);
}

btDbvtVolume QueryTree::volume_of(const BodyRecord& record) {
  btVector3 lo, hi;
  record.body->getCollisionShape()->getAabb(record.body->getWorldTransform(), lo, hi);
  return btDbvtVolume::FromMM(lo, hi);
}

void QueryTree::add_mover(ColliderRecord& record) {
  // Remembers the tree chosen here, because the object's layer can change later and the node must
  // still be removed from the tree that holds it.
  record.mover_layer = tree_layer(record);
  record.mover = movers_[static_cast<size_t>(record.mover_layer)].insert(volume_of(record), &record.leaf);
  record.mover_slot = mover_list_.size();
  mover_list_.push_back(&record);
}

void QueryTree::remove_mover(ColliderRecord& record) {
  movers_[static_cast<size_t>(record.mover_layer)].remove(record.mover);
  record.mover = nullptr;
  // Fills the gap with the last entry, which must learn its new slot. When the record is itself
  // the last entry, both assignments change nothing.
  mover_list_[record.mover_slot] = mover_list_.back();
  mover_list_[record.mover_slot]->mover_slot = record.mover_slot;
  mover_list_.pop_back();
  // waiting_new_ counts the movers whose ever_moved is false, so one that has moved already left
  // the count.
  if (!record.ever_moved) --waiting_new_;
}

void QueryTree::insert(ColliderRecord& record, int step) {
  record.leaf = TreeLeaf{&record, nullptr};
  record.flat_slot = -1;
  record.ever_moved = false;
  record.created_step = step;
  add_mover(record);
  ++waiting_new_;
}

void QueryTree::erase(ColliderRecord& record) {
  if (record.flat_slot >= 0) {
    // The item stays as a hole because the nodes refer to items by position; the next rebuild
    // drops it.
    items_[static_cast<size_t>(record.flat_slot)].record = nullptr;
    record.flat_slot = -1;
    --flat_live_;
    ++flat_dead_;
  } else if (record.mover) {
    remove_mover(record);
  }
}

void QueryTree::moved(ColliderRecord& record, int step) {
  if (record.flat_slot >= 0) {
    items_[static_cast<size_t>(record.flat_slot)].record = nullptr;
    record.flat_slot = -1;
    --flat_live_;
    ++flat_dead_;
    // Set before the record joins the movers, since this one is not new and waiting_new_ is not
    // raised for it.
    record.ever_moved = true;
    record.moved_step = step;
    add_mover(record);
    return;
  }
  if (!record.mover) return;
  // Placing a collider in the step it was made (a builder setting its pose) is no move.
  if (!record.ever_moved && step != record.created_step) {
    // A collider made in step 40 and placed in step 40 remains new; a move in step 41 ends that,
    // and it then has to stay still until step 66 to count as quiet.
    record.ever_moved = true;
    --waiting_new_;
  }
  record.moved_step = step;
  btDbvtVolume volume = volume_of(record);
  // Bullet leaves the tree alone while the stored box still contains the new one; otherwise it
  // grows the new box by the margin and reinserts the leaf.
  movers_[static_cast<size_t>(record.mover_layer)].update(record.mover, volume, k_mover_margin);
}

void QueryTree::follow_layer_changes() {
  // A counter shared by all objects makes the usual case one comparison; the movers are walked
  // only after some layer has changed.
  if (Object::layer_changes() == layer_changes_seen_) return;
  layer_changes_seen_ = Object::layer_changes();
  for (ColliderRecord* record : mover_list_) {
    const int layer = tree_layer(*record);
    if (layer == record->mover_layer) continue;
    movers_[static_cast<size_t>(record->mover_layer)].remove(record->mover);
    record->mover_layer = layer;
    // The new node replaces the old pointer, while mover_list_ keeps its order, so the loop can go
    // on.
    record->mover = movers_[static_cast<size_t>(layer)].insert(volume_of(*record), &record->leaf);
  }
}

// Tests boxes only, and mover boxes may carry the margin, so true means something may be near, not
// that shapes touch. Packed colliders are not looked at, and bodies count whatever `layers` says.
bool QueryTree::dynamic_overlap(const btVector3& lo, const btVector3& hi, uint32_t layers) {
  struct Any : btDbvt::ICollide {
    void Process(const btDbvtNode*) override { found = true; }
    bool found = false;
  } any;
  const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  follow_layer_changes();
  for (int layer = 0; layer < k_layers && !any.found; ++layer) {
    const btDbvt& tree = movers_[static_cast<size_t>(layer)];
    if (((layers >> layer) & 1u) && tree.m_root) tree.collideTV(tree.m_root, box, any);
  }
  if (!any.found && bodies_.m_root) bodies_.collideTV(bodies_.m_root, box, any);
  return any.found;
}

void QueryTree::insert(BodyRecord& record) {
  // Exactly one of the leaf's two pointers is set, which tells a body from a collider.
  record.leaf = TreeLeaf{nullptr, &record};
  record.mover = bodies_.insert(volume_of(record), &record.leaf);
}

void QueryTree::erase(BodyRecord& record) {
  if (!record.mover) return;
  bodies_.remove(record.mover);
  record.mover = nullptr;
}

void QueryTree::moved(BodyRecord& record) {
  if (!record.mover) return;
  btDbvtVolume volume = volume_of(record);
  bodies_.update(record.mover, volume, k_mover_margin);
}

bool QueryTree::wants_rebuild() const {
  // With 800 live packed colliders, 100 new ones are needed; with 100 or fewer, the minimum batch
  // of 16 decides.
  return waiting_new_ >= k_min_batch && waiting_new_ * 8 >= flat_live_;
}

void QueryTree::maintain(int step) {
  size_t quiet = 0;
  for (const ColliderRecord* r : mover_list_) {
    // Colliders that never moved are quiet at once, without the waiting time; those with settles
    // false never are.
    if (r->settles && (!r->ever_moved || step - r->moved_step >= k_quiet_steps)) ++quiet;
  }
  const bool gather = quiet >= k_min_batch && quiet * 8 >= flat_live_;
  // Holes cost less to leave than movers: 400 live items tolerate 99 dead ones before this asks
  // for a rebuild.
  const bool compact = flat_dead_ >= k_min_batch && flat_dead_ * 4 >= flat_live_;
  if (gather || compact) rebuild(step);
}

void QueryTree::rebuild(int step) {
  std::vector<ColliderRecord*> keep;
  keep.reserve(flat_live_ + mover_list_.size());
  for (const Item& item : items_) {
    if (item.record) keep.push_back(item.record);
  }
  // Works on a copy because remove_mover reorders and shortens mover_list_ during the loop.
  const std::vector<ColliderRecord*> movers = mover_list_;
  for (ColliderRecord* r : movers) {
    if (r->settles && (!r->ever_moved || step - r->moved_step >= k_quiet_steps)) {
      remove_mover(*r);
      keep.push_back(r);
    }
  }
  items_.clear();
  items_.reserve(keep.size());
  for (ColliderRecord* r : keep) {
    const btDbvtVolume v = volume_of(*r);
    Item item{};
    item.record = r;
    for (int i = 0; i < 3; ++i) {
      item.lo[i] = v.Mins()[i];
      item.hi[i] = v.Maxs()[i];
      item.center[i] = (item.lo[i] + item.hi[i]) / 2;
    }
    items_.push_back(item);
  }
  nodes_.clear();
  nodes_.reserve(items_.size());
  // An empty range must not reach build: its leaf would have count 0, which marks an inner node.
  if (!items_.empty()) build(0, static_cast<uint32_t>(items_.size()));
  // Slots are given out only now, since build reorders items_ while splitting.
  for (size_t i = 0; i < items_.size(); ++i) items_[i].record->flat_slot = static_cast<int>(i);
  flat_live_ = items_.size();
  flat_dead_ = 0;
}

// Reorders items_ within [begin, end) and returns a position strictly between the two, so both
// children get items and the recursion ends. It needs at least two items.
uint32_t QueryTree::split(uint32_t begin, uint32_t end, const btScalar* c_lo, const btScalar* c_hi) {
  // Binned surface-area heuristic: the split whose two boxes a random ray is least likely to
  // have to open, weighted by what they hold.
  constexpr int k_bins = 12;
  struct Bin {
    btScalar lo[3] = {BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
    btScalar hi[3] = {-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
    uint32_t count = 0;
    void grow(const btScalar* a, const btScalar* b) {
      for (int i = 0; i < 3; ++i) {
        lo[i] = std::min(lo[i], a[i]);
        hi[i] = std::max(hi[i], b[i]);
      }
    }
    btScalar area() const {
      // An empty bin's box is inside out, and its huge negative sides would multiply into a huge
      // positive area.
      if (count == 0) return 0;
      const btScalar x = hi[0] - lo[0], y = hi[1] - lo[1], z = hi[2] - lo[2];
      // Half the surface area is enough, as costs are only compared. A 1x1x1 box gives 3 and a
      // 2x1x1 box 5, so three items in the first and two in the second cost 3*3 + 5*2 = 19.
      return x * y + y * z + z * x;
    }
  };
  btScalar best_cost = BT_LARGE_FLOAT;
  int best_axis = -1;
  int best_bin = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar extent = c_hi[axis] - c_lo[axis];
    // Centres this close cannot be told apart along the axis, and the scale below would divide by
    // almost zero.
    if (extent <= btScalar(1e-6)) continue;
    Bin bins[k_bins];
    const btScalar scale = k_bins / extent;
    auto bin_of = [&](const Item& item) {
      // With centres from 0 to 6 the scale is 2: a centre at 2.5 goes in bin 5, and one at 6 gives
      // 12, which is clamped to bin 11.
      return std::min(k_bins - 1, static_cast<int>((item.center[axis] - c_lo[axis]) * scale));
    };
    for (uint32_t i = begin; i < end; ++i) {
      Bin& bin = bins[bin_of(items_[i])];
      bin.grow(items_[i].lo, items_[i].hi);
      ++bin.count;
    }
    // Costs of splitting after bin b, sweeping from both ends.
    btScalar left_cost[k_bins];
    Bin acc;
    for (int b = 0; b < k_bins - 1; ++b) {
      acc.grow(bins[b].lo, bins[b].hi);
      acc.count += bins[b].count;
      left_cost[b] = acc.area() * static_cast<btScalar>(acc.count);
    }
    acc = Bin();
    for (int b = k_bins - 1; b > 0; --b) {
      acc.grow(bins[b].lo, bins[b].hi);
      acc.count += bins[b].count;
      // Bins 0 to b - 1 go left and b to 11 go right, matching the `< best_bin` test below.
      const btScalar cost = left_cost[b - 1] + acc.area() * static_cast<btScalar>(acc.count);
      if (cost < best_cost) {
        best_cost = cost;
        best_axis = axis;
        best_bin = b;
      }
    }
  }
  if (best_axis >= 0) {
    const int axis = best_axis;
    const btScalar scale = k_bins / (c_hi[axis] - c_lo[axis]);
    auto goes_left = [&](const Item& item) {
      // Must be the same formula as bin_of, or items would land on another side than the one
      // costed.
      return std::min(k_bins - 1, static_cast<int>((item.center[axis] - c_lo[axis]) * scale)) < best_bin;
    };
    const auto middle = std::partition(items_.begin() + begin, items_.begin() + end, goes_left);
    const uint32_t mid = static_cast<uint32_t>(middle - items_.begin());
    if (mid > begin && mid < end) return mid;
  }
  // All centres in one place (or one bin): halve by count.
  int axis = 0;
  for (int a = 1; a < 3; ++a) {
    if (c_hi[a] - c_lo[a] > c_hi[axis] - c_lo[axis]) axis = a;
  }
  const uint32_t mid = begin + (end - begin) / 2;
  // Only the order around mid matters, so a full sort is not needed; equal centres still divide
  // evenly.
  std::nth_element(items_.begin() + begin, items_.begin() + mid, items_.begin() + end,
                   [axis](const Item& a, const Item& b) { return a.center[axis] < b.center[axis]; });
  return mid;
}

uint32_t QueryTree::build(uint32_t begin, uint32_t end) {
  // Kept as an index, not a reference, because the recursive calls append to nodes_ and may move
  // its storage.
  const uint32_t index = static_cast<uint32_t>(nodes_.size());
  nodes_.push_back({});
  btScalar lo[3] = {BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
  btScalar hi[3] = {-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
  btScalar c_lo[3] = {BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
  btScalar c_hi[3] = {-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
  for (uint32_t i = begin; i < end; ++i) {
    const Item& item = items_[i];
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], item.lo[a]);
      hi[a] = std::max(hi[a], item.hi[a]);
      // Bounds of the centres, kept apart from the boxes because split bins items by centre.
      c_lo[a] = std::min(c_lo[a], item.center[a]);
      c_hi[a] = std::max(c_hi[a], item.center[a]);
    }
  }
  auto finish = [&](uint32_t first, uint32_t count) {
    FlatNode& node = nodes_[index];
    std::copy(lo, lo + 3, node.lo);
    std::copy(hi, hi + 3, node.hi);
    node.first = first;
    node.count = count;
  };
  if (end - begin <= k_leaf_size) {
    finish(begin, end - begin);
    return index;
  }
  const uint32_t mid = split(begin, end, c_lo, c_hi);
  build(begin, mid);  // lands at index + 1
  const uint32_t second = build(mid, end);
  // An inner node stores its second child in `first` and has count 0; a leaf stores its first item
  // and a count of at least 1. Five items halved by count give node 0 with children 1 and 2, and
  // node 2 with children 3 and 4.
  finish(second, 0);
  return index;
}

}  // namespace ih::physics_detail
