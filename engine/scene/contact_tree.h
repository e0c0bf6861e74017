#pragma once
// A tree of boxes over the live trigger volumes, for the contact check: it finds the volumes
// whose world bounds meet a box without looking at the others. Leaves hold each volume's bounds
// as the last physics step saw them; every inner box is the exact union of its two children, so
// the root's box is exactly the bounds of all volumes. A full rebuild splits at medians (balanced);
// a volume that moved is taken out and put back where its box grows the tree least.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class TriggerVolume;

class ContactTree {
 public:
  struct Node {
    Vec3 min{0.0f}, max{0.0f};
    Vec3 roomMin{0.0f}, roomMax{0.0f};  // a leaf: how far it may move before it is re-placed
    int32_t parent = -1;
    int32_t child[2] = {-1, -1};  // none: a leaf
    TriggerVolume* volume = nullptr;
  };

  void Clear();
  // A leaf for `volume`, not yet in the tree (Attach or Build puts it there).
  int32_t NewLeaf(TriggerVolume* volume, const Vec3& min, const Vec3& max);
  // Builds the tree over these leaves (reordered), replacing what it held.
  void Build(std::vector<int32_t>& leaves);
  // Gives a leaf a new box. Within the room it was given the tree only refits the boxes above it;
  // beyond, the leaf is taken out and put back where it grows the tree least.
  void Move(int32_t leaf, const Vec3& min, const Vec3& max);

  bool empty() const { return root_ < 0; }
  const Node& root() const { return nodes_[static_cast<size_t>(root_)]; }
  const Node& node(int32_t id) const { return nodes_[static_cast<size_t>(id)]; }

  // Calls fn(volume) for every leaf whose box meets [min, max] (touching counts).
  template <class F>
  void Query(const Vec3& min, const Vec3& max, F&& fn) {
    if (root_ < 0) return;
    // A depth-first walk never holds more ids than there are nodes (NewNode keeps the room).
    int32_t* stack = stack_.data();
    size_t top = 0;
    stack[top++] = root_;
    while (top > 0) {
      const Node& n = nodes_[static_cast<size_t>(stack[--top])];
      if (n.max.x < min.x || max.x < n.min.x || n.max.y < min.y || max.y < n.min.y || n.max.z < min.z ||
          max.z < n.min.z)
        continue;
      if (n.child[0] < 0) {
        fn(n.volume);
      } else {
        stack[top++] = n.child[0];
        stack[top++] = n.child[1];
      }
    }
  }

 private:
  int32_t NewNode();
  static void GiveRoom(Node& leaf);
  int32_t BuildRange(int32_t* first, int32_t* last);
  void Attach(int32_t leaf);
  void Detach(int32_t leaf);
  void Refit(int32_t id);

  std::vector<Node> nodes_;
  std::vector<int32_t> free_;
  std::vector<int32_t> stack_;
  int32_t root_ = -1;
};

}  // namespace eng
