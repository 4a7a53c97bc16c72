#pragma once
// Private to engine/physics: what ray casts and overlap tests search. Most colliders of a
// level never move, so they sit in a flat tree laid out in one array (cheap to walk, no
// pointer chasing); whatever moved lately and every character sits in a small dynamic tree
// of its layer, so a query skips the crowds on layers it does not look at; rigid bodies
// (whose colliders may be on several layers) share one more. A collider that stays still
// for a while is moved into the flat tree by the next rebuild, which waits until enough of
// them have gathered.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/layer_mask.h"

namespace ih::physics_detail {

struct ColliderRecord;
struct BodyRecord;

/// A leaf found by a search: a standalone collider or a rigid body (its compound).
struct TreeLeaf {
  ColliderRecord* collider = nullptr;
  BodyRecord* body = nullptr;
};

/// A ray prepared for box tests.
struct TreeRay {
  TreeRay(const btVector3& from, const btVector3& dir) {
    for (int i = 0; i < 3; ++i) {
      inverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
      near_max[i] = inverse[i] < 0;
      offset[i] = -from[i] * inverse[i];
    }
  }
  /// Where the ray enters the box (0 when it starts inside), or -1 for a miss or an entry
  /// beyond `limit`.
  btScalar enter(const btScalar* lo, const btScalar* hi, btScalar limit) const {
    btScalar t0 = 0;
    btScalar t1 = limit;
    for (int i = 0; i < 3; ++i) {
      const btScalar near_plane = near_max[i] ? hi[i] : lo[i];
      const btScalar far_plane = near_max[i] ? lo[i] : hi[i];
      t0 = std::max(t0, near_plane * inverse[i] + offset[i]);
      t1 = std::min(t1, far_plane * inverse[i] + offset[i]);
    }
    return t0 <= t1 ? t0 : btScalar(-1);
  }

  btScalar inverse[3];
  btScalar offset[3];  // -from / dir: a plane is crossed at plane * inverse + offset
  bool near_max[3];    // per axis: the ray meets a box's max plane first
};

/// A box swept along a ray (a shape cast): boxes are grown by its half size before the test.
struct TreeSweep {
  TreeSweep(const btVector3& from, const btVector3& dir, const btVector3& half_size) : ray(from, dir) {
    for (int i = 0; i < 3; ++i) grow[i] = half_size[i];
  }
  btScalar enter(const btScalar* lo, const btScalar* hi, btScalar limit) const {
    const btScalar glo[3] = {lo[0] - grow[0], lo[1] - grow[1], lo[2] - grow[2]};
    const btScalar ghi[3] = {hi[0] + grow[0], hi[1] + grow[1], hi[2] + grow[2]};
    return ray.enter(glo, ghi, limit);
  }

  TreeRay ray;
  btScalar grow[3];
};

class QueryTree {
 public:
  QueryTree() = default;
  QueryTree(const QueryTree&) = delete;
  QueryTree& operator=(const QueryTree&) = delete;

  /// A standalone collider entered the world (its Bullet object placed and shaped) at
  /// fixed step `step`.
  void insert(ColliderRecord& record, int step);
  void erase(ColliderRecord& record);
  /// A standalone collider moved or changed shape, at fixed step `step`.
  void moved(ColliderRecord& record, int step);
  void insert(BodyRecord& record);
  void erase(BodyRecord& record);
  void moved(BodyRecord& record);
  /// Rebuilds the flat tree when enough still colliders wait outside it or enough of its
  /// entries went stale. `step` is the fixed step count (quiet time is measured in steps).
  void maintain(int step);
  /// True when so many new colliders wait that the next query should rebuild first.
  bool wants_rebuild() const;

  /// Visits leaves whose boxes the ray crosses within `visitor.best`, nearest box first
  /// within each tree; the visitor may shorten `best` as it finds hits. Moving colliders on
  /// layers outside `layers` are not visited (everything else is: the visitor filters).
  template <class Ray, class Visitor>
  void ray(const Ray& r, Visitor& visitor, uint32_t layers);
  /// Visits leaves whose boxes overlap the box, leaving out moving colliders on layers
  /// outside `layers`.
  template <class Visitor>
  void overlap(const btVector3& lo, const btVector3& hi, Visitor& visitor, uint32_t layers);

  /// True when the box of a moving collider on `layers`, or of any rigid body, overlaps the box.
  bool dynamic_overlap(const btVector3& lo, const btVector3& hi, uint32_t layers);

  size_t flat_count() const { return flat_live_; }

 private:
  struct FlatNode {
    btScalar lo[3];
    uint32_t first;  // leaf: first item; inner: index of the second child
    btScalar hi[3];
    uint32_t count;  // leaf: number of items; inner: 0 (the first child follows the node)
  };
  struct Item {
    ColliderRecord* record;  // null once it left the flat tree
    btScalar lo[3];
    btScalar hi[3];
    btScalar center[3];
  };

  void rebuild(int step);
  uint32_t build(uint32_t begin, uint32_t end);
  /// Orders items [begin, end) into two groups and returns where the second starts.
  uint32_t split(uint32_t begin, uint32_t end, const btScalar* c_lo, const btScalar* c_hi);
  void add_mover(ColliderRecord& record);
  void remove_mover(ColliderRecord& record);
  /// Moves colliders whose object changed layer into the tree of their new layer.
  void follow_layer_changes();
  template <class Ray, class Visitor>
  void ray_dynamic(const btDbvt& tree, const Ray& r, Visitor& visitor);
  static constexpr int k_layers = LayerMask::k_count;
  static btDbvtVolume volume_of(const ColliderRecord& record);
  static btDbvtVolume volume_of(const BodyRecord& record);

  std::vector<FlatNode> nodes_;
  std::vector<Item> items_;
  size_t flat_live_ = 0;
  size_t flat_dead_ = 0;
  std::array<btDbvt, k_layers> movers_;       // moving standalone colliders, by layer
  btDbvt bodies_;                             // rigid bodies
  uint64_t layer_changes_seen_ = 0;
  std::vector<ColliderRecord*> mover_list_;  // standalone colliders in the dynamic trees
  size_t waiting_new_ = 0;                     // never-moved colliders in the dynamic tree
  std::vector<std::pair<uint32_t, btScalar>> flat_stack_;
  std::vector<std::pair<const btDbvtNode*, btScalar>> mover_stack_;
};

// ---- Searches ----------------------------------------------------------------------------

template <class Ray, class Visitor>
void QueryTree::ray(const Ray& r, Visitor& visitor, uint32_t layers) {
  // The flat tree first: it usually holds the nearest wall, which then prunes the rest.
  if (!nodes_.empty()) {
    auto& stack = flat_stack_;
    stack.clear();
    const btScalar t_root = r.enter(nodes_[0].lo, nodes_[0].hi, visitor.best);
    if (t_root >= 0) stack.emplace_back(0u, t_root);
    while (!stack.empty()) {
      auto [index, t] = stack.back();
      stack.pop_back();
      if (t > visitor.best) continue;
      for (;;) {
        const FlatNode& node = nodes_[index];
        if (node.count > 0) {
          for (uint32_t i = node.first; i < node.first + node.count; ++i) {
            const Item& item = items_[i];
            if (item.record && r.enter(item.lo, item.hi, visitor.best) >= 0) {
              visitor.visit(TreeLeaf{item.record, nullptr});
            }
          }
          break;
        }
        uint32_t a = index + 1;
        uint32_t b = node.first;
        const btScalar ta = r.enter(nodes_[a].lo, nodes_[a].hi, visitor.best);
        const btScalar tb = r.enter(nodes_[b].lo, nodes_[b].hi, visitor.best);
        if (ta >= 0 && tb >= 0) {
          if (tb < ta) {
            stack.emplace_back(a, ta);
            index = b;
          } else {
            stack.emplace_back(b, tb);
            index = a;
          }
        } else if (ta >= 0) {
          index = a;
        } else if (tb >= 0) {
          index = b;
        } else {
          break;
        }
      }
    }
  }
  follow_layer_changes();
  for (int layer = 0; layer < k_layers; ++layer) {
    if ((layers >> layer) & 1u) ray_dynamic(movers_[static_cast<size_t>(layer)], r, visitor);
  }
  ray_dynamic(bodies_, r, visitor);
}

template <class Ray, class Visitor>
void QueryTree::ray_dynamic(const btDbvt& tree, const Ray& r, Visitor& visitor) {
  if (!tree.m_root) return;
  auto& stack = mover_stack_;
  stack.clear();
  auto enter = [&](const btDbvtNode* n) {
    return r.enter(&n->volume.Mins()[0], &n->volume.Maxs()[0], visitor.best);
  };
  const btScalar t_root = enter(tree.m_root);
  if (t_root >= 0) stack.emplace_back(tree.m_root, t_root);
  while (!stack.empty()) {
    auto [node, t] = stack.back();
    stack.pop_back();
    if (t > visitor.best) continue;
    while (node) {
      if (node->isleaf()) {
        visitor.visit(*static_cast<const TreeLeaf*>(node->data));
        break;
      }
      const btDbvtNode* a = node->childs[0];
      const btDbvtNode* b = node->childs[1];
      const btScalar ta = enter(a);
      const btScalar tb = enter(b);
      if (ta >= 0 && tb >= 0) {
        if (tb < ta) std::swap(a, b);
        stack.emplace_back(b, std::max(ta, tb));
        node = a;
      } else if (ta >= 0) {
        node = a;
      } else if (tb >= 0) {
        node = b;
      } else {
        node = nullptr;
      }
    }
  }
}

template <class Visitor>
void QueryTree::overlap(const btVector3& lo, const btVector3& hi, Visitor& visitor, uint32_t layers) {
  auto touches = [&](const btScalar* a_lo, const btScalar* a_hi) {
    return a_lo[0] <= hi[0] && a_hi[0] >= lo[0] && a_lo[1] <= hi[1] && a_hi[1] >= lo[1] &&
           a_lo[2] <= hi[2] && a_hi[2] >= lo[2];
  };
  if (!nodes_.empty()) {
    auto& stack = flat_stack_;
    stack.clear();
    stack.emplace_back(0u, btScalar(0));
    while (!stack.empty()) {
      const uint32_t index = stack.back().first;
      stack.pop_back();
      const FlatNode& node = nodes_[index];
      if (!touches(node.lo, node.hi)) continue;
      if (node.count > 0) {
        for (uint32_t i = node.first; i < node.first + node.count; ++i) {
          const Item& item = items_[i];
          if (item.record && touches(item.lo, item.hi)) visitor.visit(TreeLeaf{item.record, nullptr});
        }
        continue;
      }
      stack.emplace_back(index + 1, btScalar(0));
      stack.emplace_back(node.first, btScalar(0));
    }
  }
  struct Collect : btDbvt::ICollide {
    explicit Collect(Visitor& v) : visitor(v) {}
    void Process(const btDbvtNode* leaf) override {
      visitor.visit(*static_cast<const TreeLeaf*>(leaf->data));
    }
    Visitor& visitor;
  } collect(visitor);
  const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  follow_layer_changes();
  for (int layer = 0; layer < k_layers; ++layer) {
    const btDbvt& tree = movers_[static_cast<size_t>(layer)];
    if (((layers >> layer) & 1u) && tree.m_root) tree.collideTV(tree.m_root, box, collect);
  }
  if (bodies_.m_root) bodies_.collideTV(bodies_.m_root, box, collect);
}

}  // namespace ih::physics_detail
