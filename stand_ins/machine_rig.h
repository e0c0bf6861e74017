#pragma once
// A loading machine's rig (crane, excavator): a kinematic body at its base, the part that swings
// and the grab at the end of the arm. The rig's parts move by the game's slider followers; the
// rig only carries them, so that the grab's trigger volume reports its contacts to the station
// component on the base. `GrabPosition` is where the player sees the grab.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace eng {

class MachineRig : public Component {
  ROADHAUL_COMPONENT(MachineRig)
 public:
  static void Describe(TypeBuilder<MachineRig>& t);

  Ref<SceneObject> grab;
  Ref<SceneObject> swing;

  Vec3 GrabPosition() const { return grab->position(); }
  // The grab's bearing around the base, degrees (0 along +Z, 90 along +X).
  float GrabBearing() const;
};

}  // namespace eng
