#pragma once
// What the contact check keeps between physics steps so that it revisits only the volumes that
// moved (engine/scene/physics.cpp): the volumes' tree, the volumes marked since the last step,
// and the bodies whose destruction would change which body a volume belongs to.

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/contact_tree.h"

namespace eng {

class TriggerVolume;
class RigidBody;

struct ContactIndex {
  ContactTree tree;
  std::vector<TriggerVolume*> marked;  // moved or reshaped since the last step (holes: null)
  std::vector<TriggerVolume*> step;    // the ones this step revisits
  std::vector<RigidBody*> bodies;      // created and not yet destroyed
  std::vector<int32_t> leaves;
  uint64_t window = 1;  // counts steps: an object marks its volumes once per step
  // The next step tests every pair afresh: volumes came or went, a body came or went, a script
  // wrote fields, or some bounds were not numbers.
  bool rebuild = true;
  bool volumeHoles = false, bodyHoles = false;  // the registration lists hold gaps
};

}  // namespace eng
