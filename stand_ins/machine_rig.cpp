/*
 * Measures where the grab stands around the base.
 */
#include "stand_ins/machine_rig.h"

#include <cmath>

namespace eng {

ROADHAUL_REGISTER(MachineRig)

void MachineRig::Describe(TypeBuilder<MachineRig>& t) { t.Field("grab", &MachineRig::grab).Field("swing", &MachineRig::swing); }

float MachineRig::GrabBearing() const {
  const Vec3 d = grab->position() - object().position();
  // Height drops out; results span -180 to 180, so -X gives -90.
  return glm::degrees(std::atan2(d.x, d.z));
}

}  // namespace eng
