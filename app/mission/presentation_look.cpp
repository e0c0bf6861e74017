// `look`: the world's presentation in the mission: the phase of the day and the sky, the lights,
// the road's look and whether it rains.
#include <cstdio>
#include <string>
#include <vector>

#include "app/harness/look.h"
#include "app/harness/session.h"
#include "presentation/night_blend.h"
#include "presentation/roading.h"
#include "presentation/skybox_blender.h"
#include "presentation/weather.h"

namespace app {
namespace {

void PresentationLines(Session& s, std::vector<std::string>& lines) {
  Weather* w = Weather::Instance.get();
  if (!w) return;
  try {
    char buf[200];
    const char* phase = w->Phase();
    const eng::Ref<eng::Material>& sky = s.world().service<eng::RenderSettings>().skybox;
    std::snprintf(buf, sizeof buf, "weather: %s, sky %s (blend %.2f)", *phase ? phase : "evening sky before the cycle",
                  sky ? sky->name().c_str() : "none", sky ? sky->GetFloat(SkyboxBlender::kBlend) : 0.0f);
    lines.push_back(buf);
    if (ForNight* night = w->Alltexture.get()) {
      std::snprintf(buf, sizeof buf, "lights: %s (GB %.2f)", night->GB > 0.0f ? "on" : "off", night->GB);
      lines.push_back(buf);
    }
    const eng::List<eng::Ref<eng::SceneObject>>& things = w->freeMode.SkyThings;
    if (things.Count() > 1 && things[1]) lines.push_back(std::string("rain: ") + (things[1]->activeSelf() ? "on" : "off"));
    if (Roading* r = Roading::ins.get(); r && !r->Roads.empty() && r->Roads[0] && r->Roads[0]->shader) {
      const std::string& shader = r->Roads[0]->shader->name();
      const char* look = shader == Roading::kWetShader ? "wet" : shader == Roading::kDryShader ? "dry" : "other";
      lines.push_back("road: " + std::string(look) + " (" + shader + ")");
    }
  } catch (const std::exception&) {
    // A list shorter than the scene should have made it: nothing more to show.
  }
}

const LookSectionRegistrar kPresentation("presentation", PresentationLines);

}  // namespace
}  // namespace app
