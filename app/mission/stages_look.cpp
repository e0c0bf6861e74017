// `look`: the middle stage a player is at: the cars loaded and unloaded, the crane's cylinder and
// the excavator's load, and where the machine's grab is.
#include <cstdio>
#include <string>
#include <vector>

#include "app/harness/look.h"
#include "app/harness/session.h"
#include "app/mission/autopilot_mission.h"
#include "gameplay/gameplay.h"
#include "gameplay/stations.h"
#include "stand_ins/machine_rig.h"
#include "state/statics.h"

namespace app {
namespace {

void GrabLine(const eng::Component& station, std::vector<std::string>& lines) {
  const eng::MachineRig* rig = station.Get<eng::MachineRig>();
  if (!rig || !rig->grab) return;
  const eng::Vec3 p = rig->GrabPosition();
  char buf[120];
  std::snprintf(buf, sizeof buf, "grab: at (%.1f, %.1f, %.1f), bearing %.1f", p.x, p.y, p.z, rig->GrabBearing());
  lines.push_back(buf);
}

void StageLines(Session& s, std::vector<std::string>& lines) {
  Gameplay* g = LiveGameplay();
  if (!g) return;
  char buf[120];
  switch (statics::LevelNo) {
    case 1:
      if (g->Cars > 0 || g->AllLevel[1].Animation[3]->activeSelf()) {
        std::snprintf(buf, sizeof buf, "car carrier: %d of 4 cars loaded, %d of 4 unloaded", std::min(g->Cars, 4),
                      std::max(0, g->Cars - 4));
        lines.push_back(buf);
      }
      break;
    case 3:
      if (const Cylinderaa* crane = s.world().FindComponent<Cylinderaa>()) {
        std::snprintf(buf, sizeof buf, "crane: %d of 3 cylinders loaded", std::min(crane->dropint, 3));
        lines.push_back(buf);
        GrabLine(*crane, lines);
      }
      break;
    case 4:
      if (g->Other.Sandcontrol->activeSelf())
        if (const Soil* soil = s.world().FindComponent<Soil>()) {
          std::snprintf(buf, sizeof buf, "excavator: %d of 3 loads emptied%s", std::min(soil->DropSoil, 3),
                        soil->SoilinCrane->activeSelf() ? ", one in the bucket" : "");
          lines.push_back(buf);
          GrabLine(*soil, lines);
        }
      break;
    default: break;
  }
}

const LookSectionRegistrar kStages("stage", [](Session& s, std::vector<std::string>& lines) {
  try {
    StageLines(s, lines);
  } catch (const std::exception&) {
    // A level index outside the levels, or a scene without the stage: nothing to show.
  }
});

}  // namespace
}  // namespace app
