// `look`: the mission's own lines: the level, the instruction line, where the arrow points and
// how the vehicle is doing.
#include <cstdio>
#include <string>
#include <vector>

#include "app/mission/autopilot_mission.h"
#include "app/harness/look.h"
#include "app/harness/session.h"
#include "gameplay/gameplay.h"
#include "gameplay/player.h"
#include "stand_ins/vehicle.h"
#include "state/statics.h"

namespace app {
namespace {

void MissionLines(Session&, std::vector<std::string>& lines) {
  Gameplay* g = LiveGameplay();
  if (!g) return;
  try {
    lines.push_back("mission: level " + std::to_string(statics::LevelNo));
    if (g->Other.Instruction->ActiveInHierarchy()) lines.push_back("instruction: \"" + g->Other.InstructionText->text + "\"");
    char buf[160];
    if (eng::Car* car = DrivenCar(*g)) {
      std::snprintf(buf, sizeof buf, "vehicle: engine %s, %.0f km/h, input %s", car->engineRunning ? "on" : "off",
                    car->speed(), eng::InputModeName(eng::VehicleSettings::inputMode));
      lines.push_back(buf);
      if (eng::SceneObject* m = ActiveMarker(*g)) {
        std::snprintf(buf, sizeof buf, "marker: %s, %.0f m away", m->Path().c_str(),
                      glm::length(m->position() - car->object().position()));
        lines.push_back(buf);
      }
    }
  } catch (const std::exception&) {
    // A level index outside the levels: nothing more to show.
  }
}

const LookSectionRegistrar kMission("mission", MissionLines);

}  // namespace
}  // namespace app
