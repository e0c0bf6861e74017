/*
 * Keeps a binary tree of boxes in one array, with nodes linked by index and freed slots reused.
 * Build makes a balanced tree from leaves that NewLeaf created; afterwards Move keeps it current,
 * either by correcting the boxes above a leaf or by taking the leaf out and attaching it
 * elsewhere. Every change ends by restoring the rule that an inner box is the union of its
 * children, since Query skips whole branches on the strength of it. Adding a node may move the
 * array, so references to nodes must not be held across NewNode.
 */
#include "engine/scene/contact_tree.h"

#include <algorithm>

namespace eng {

namespace {

// Half the surface of the box, which is enough for comparing: 1 x 2 x 3 gives 2 + 6 + 3 = 11.
float Area(const Vec3& min, const Vec3& max) {
  const Vec3 d = max - min;
  return d.x * d.y + d.y * d.z + d.z * d.x;
}

}  // namespace

// All leaf ids handed out before become invalid.
void ContactTree::Clear() {
  nodes_.clear();
  free_.clear();
  root_ = -1;
}

int32_t ContactTree::NewNode() {
  if (!free_.empty()) {
    const int32_t id = free_.back();
    free_.pop_back();
    nodes_[static_cast<size_t>(id)] = Node{};
    return id;
  }
  nodes_.emplace_back();
  // Query walks with a raw pointer into this array and no bounds check, so it must stay ahead of
  // the node count. Growing to double keeps resizes rare: 1 node gives 3 places, 3 nodes give 7.
  if (stack_.size() < nodes_.size() + 1) stack_.resize(2 * nodes_.size() + 1);
  return static_cast<int32_t>(nodes_.size() - 1);
}

int32_t ContactTree::NewLeaf(TriggerVolume* volume, const Vec3& min, const Vec3& max) {
  const int32_t id = NewNode();
  Node& n = nodes_[static_cast<size_t>(id)];
  n.min = min;
  n.max = max;
  // Must follow the new bounds, as the room is measured from them.
  GiveRoom(n);
  n.volume = volume;
  return id;
}

void ContactTree::GiveRoom(Node& leaf) {
  // A quarter of its size, and at least a metre, each way.
  const Vec3 room = glm::max(Vec3(1.0f), 0.25f * (leaf.max - leaf.min));
  // A leaf of 8 x 2 x 2 gets 2 of room on each side in x, and the minimum of 1 in y and z.
  leaf.roomMin = leaf.min - room;
  leaf.roomMax = leaf.max + room;
}

void ContactTree::Build(std::vector<int32_t>& leaves) {
  // Inner nodes of an earlier tree go back to the free list; the leaves stay.
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].child[0] >= 0) {
      // Clearing the children marks the slot as no longer inner, so a later Build does not put it
      // on the free list twice.
      nodes_[i].child[0] = nodes_[i].child[1] = -1;
      nodes_[i].volume = nullptr;
      free_.push_back(static_cast<int32_t>(i));
    }
  root_ = leaves.empty() ? -1 : BuildRange(leaves.data(), leaves.data() + leaves.size());
  // BuildRange sets the parents of children only. The top node may be a leaf that still names a
  // parent from the earlier tree, which would send Refit into a freed slot.
  if (root_ >= 0) nodes_[static_cast<size_t>(root_)].parent = -1;
}

// Needs at least one leaf. The range is halved by count, 5 into 2 and 3, so neither half is empty
// and the recursion ends even when all centres coincide.
int32_t ContactTree::BuildRange(int32_t* first, int32_t* last) {
  if (last - first == 1) return *first;
  // Split at the median centre along the axis the centres spread most.
  Vec3 lo(nodes_[static_cast<size_t>(*first)].min + nodes_[static_cast<size_t>(*first)].max), hi(lo);
  for (int32_t* i = first + 1; i != last; ++i) {
    const Node& n = nodes_[static_cast<size_t>(*i)];
    // min + max is twice the centre; the factor changes no comparison, so it is left in.
    lo = glm::min(lo, n.min + n.max);
    hi = glm::max(hi, n.min + n.max);
  }
  const Vec3 spread = hi - lo;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  int32_t* mid = first + (last - first) / 2;
  // Only which half a leaf falls into matters, so a partial ordering does instead of a full sort.
  std::nth_element(first, mid, last, [&](int32_t a, int32_t b) {
    const Node& na = nodes_[static_cast<size_t>(a)];
    const Node& nb = nodes_[static_cast<size_t>(b)];
    return na.min[axis] + na.max[axis] < nb.min[axis] + nb.max[axis];
  });
  const int32_t left = BuildRange(first, mid);
  const int32_t right = BuildRange(mid, last);
  // Taken after both recursive calls, which may themselves move the array.
  const int32_t id = NewNode();
  Node& n = nodes_[static_cast<size_t>(id)];
  n.child[0] = left;
  n.child[1] = right;
  nodes_[static_cast<size_t>(left)].parent = id;
  nodes_[static_cast<size_t>(right)].parent = id;
  n.min = glm::min(nodes_[static_cast<size_t>(left)].min, nodes_[static_cast<size_t>(right)].min);
  n.max = glm::max(nodes_[static_cast<size_t>(left)].max, nodes_[static_cast<size_t>(right)].max);
  return id;
}

void ContactTree::Move(int32_t leaf, const Vec3& min, const Vec3& max) {
  Node& n = nodes_[static_cast<size_t>(leaf)];
  // The room stays where it was while the leaf moves within it. A leaf at 0..1 has room -1..2:
  // moving to 0.9..1.9 only refits, moving to 1.1..2.1 re-places it.
  if (glm::all(glm::greaterThanEqual(min, n.roomMin)) && glm::all(glm::lessThanEqual(max, n.roomMax))) {
    n.min = min;
    n.max = max;
    Refit(n.parent);
    return;
  }
  // Detach frees the leaf's old joint and Attach takes that same slot again, so moving a leaf does
  // not grow the array.
  Detach(leaf);
  Node& m = nodes_[static_cast<size_t>(leaf)];
  m.min = min;
  m.max = max;
  GiveRoom(m);
  Attach(leaf);
}

void ContactTree::Refit(int32_t id) {
  // Up to the root, stopping where a box no longer changes (the ones above depend only on it).
  while (id >= 0) {
    Node& n = nodes_[static_cast<size_t>(id)];
    const Node& a = nodes_[static_cast<size_t>(n.child[0])];
    const Node& b = nodes_[static_cast<size_t>(n.child[1])];
    const Vec3 min = glm::min(a.min, b.min), max = glm::max(a.max, b.max);
    if (min == n.min && max == n.max) return;
    n.min = min;
    n.max = max;
    id = n.parent;
  }
}

void ContactTree::Attach(int32_t leaf) {
  Node& l = nodes_[static_cast<size_t>(leaf)];
  if (root_ < 0) {
    root_ = leaf;
    l.parent = -1;
    return;
  }
  // Copied because NewNode below may move the array and leave `l` dangling.
  const Vec3 min = l.min, max = l.max;
  int32_t at = root_;
  while (nodes_[static_cast<size_t>(at)].child[0] >= 0) {
    const Node& n = nodes_[static_cast<size_t>(at)];
    float cost[2];
    for (int k = 0; k < 2; ++k) {
      const Node& c = nodes_[static_cast<size_t>(n.child[k])];
      // The cost is how much the child's box would grow: stretching 2 x 2 x 2 to 4 x 2 x 2 costs
      // 20 - 12 = 8. On a tie the first child is taken.
      cost[k] = Area(glm::min(c.min, min), glm::max(c.max, max)) - Area(c.min, c.max);
    }
    at = n.child[cost[1] < cost[0] ? 1 : 0];
  }
  const int32_t sibling = at;
  const int32_t oldParent = nodes_[static_cast<size_t>(sibling)].parent;
  const int32_t joint = NewNode();  // may move nodes_: look nodes up by id from here on
  Node& j = nodes_[static_cast<size_t>(joint)];
  j.parent = oldParent;
  j.child[0] = sibling;
  j.child[1] = leaf;
  j.min = glm::min(nodes_[static_cast<size_t>(sibling)].min, min);
  j.max = glm::max(nodes_[static_cast<size_t>(sibling)].max, max);
  nodes_[static_cast<size_t>(sibling)].parent = joint;
  nodes_[static_cast<size_t>(leaf)].parent = joint;
  if (oldParent < 0) {
    root_ = joint;
  } else {
    Node& p = nodes_[static_cast<size_t>(oldParent)];
    p.child[p.child[0] == sibling ? 0 : 1] = joint;
    // The joint's own box is already exact, so the correction starts one level higher.
    Refit(oldParent);
  }
}

// The leaf must be in the tree. Its parent would be left with one child, so the sibling moves up
// into the parent's place and the parent is freed.
void ContactTree::Detach(int32_t leaf) {
  if (leaf == root_) {
    root_ = -1;
    return;
  }
  const int32_t parent = nodes_[static_cast<size_t>(leaf)].parent;
  const Node& p = nodes_[static_cast<size_t>(parent)];
  const int32_t sibling = p.child[p.child[0] == leaf ? 1 : 0];
  const int32_t grand = p.parent;
  nodes_[static_cast<size_t>(sibling)].parent = grand;
  if (grand < 0) {
    root_ = sibling;
  } else {
    Node& g = nodes_[static_cast<size_t>(grand)];
    g.child[g.child[0] == parent ? 0 : 1] = sibling;
    Refit(grand);
  }
  // Reset before it is freed, so that Build does not see an inner node here and free it again.
  nodes_[static_cast<size_t>(parent)] = Node{};
  free_.push_back(parent);
  nodes_[static_cast<size_t>(leaf)].parent = -1;
}

}  // namespace eng
