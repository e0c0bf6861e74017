// The engine's services as read-only path values, so a script can check what the player would
// hear or see change: `expect value Audio.masterVolume 0.5`, `expect value Time.timeScale 1`.
#include "engine/services/app.h"
#include "engine/services/audio.h"
#include "engine/inspect/field_path.h"
#include "engine/services/input.h"
#include "engine/services/material.h"
#include "engine/services/render.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

// Registration happens during static initialisation, before there is a world to ask. Each entry
// therefore keeps functions that take the world as an argument and look the service up at every
// use.
const bool kRegistered = [] {
  // A tester sets slow motion up: `set Time.timeScale 0.5`.
  AddWorldValue<float>(
      "Time", "timeScale", [](World& w) { return w.timeScale(); },
      [](World& w, const float& s) -> std::string {
        // The negated test also refuses NaN, which compares false with everything. Returning here
        // leaves the old scale in force, and the text tells the script why.
        if (!(s >= 0.0f)) return "a time scale is 0 or more";
        w.SetTimeScale(s);
        return "";
      });
  // Entries without a second function, like this one, can be read but not set.
  AddWorldValue<double>("Time", "gameTime", [](World& w) { return w.gameTime(); });
  AddWorldValue<float>("Time", "deltaTime", [](World& w) { return w.deltaTime(); });
  AddWorldValue<int>("Time", "frame", [](World& w) { return static_cast<int>(w.clock().frame); });
  AddWorldValue<float>("Audio", "masterVolume", [](World& w) { return w.service<Audio>().masterVolume(); });
  // The enum is handed over as its number, so a script compares it with an integer.
  AddWorldValue<int>("AppServices", "reachability",
                     [](World& w) { return static_cast<int>(w.service<AppServices>().reachability()); });
  AddWorldValue<int>("AppServices", "deviceMemoryMB", [](World& w) { return w.service<AppServices>().deviceMemoryMB(); });
  AddWorldValue<int>("AppServices", "sleepTimeout", [](World& w) { return w.service<AppServices>().sleepTimeout(); });
  AddWorldValue<bool>("AppServices", "inBackground", [](World& w) { return w.service<AppServices>().inBackground(); });
  AddWorldValue<bool>("AppServices", "quitRequested", [](World& w) { return w.service<AppServices>().quitRequested(); });
  AddWorldValue<std::string>("AppServices", "applicationId",
                             [](World& w) { return w.service<AppServices>().applicationId(); });
  // One of the writable entries: the colour a script wrote is put into the service's own field,
  // and the empty string reports that it was accepted.
  AddWorldValue<Color>(
      "RenderSettings", "ambientSkyColor", [](World& w) { return w.service<RenderSettings>().ambientSkyColor; },
      [](World& w, const Color& c) {
        w.service<RenderSettings>().ambientSkyColor = c;
        return std::string();
      });
  // Writable too. The Ref type makes this a reference value, so a script names a material instead
  // of giving numbers.
  AddWorldValue<Ref<Material>>(
      "RenderSettings", "skybox", [](World& w) { return w.service<RenderSettings>().skybox; },
      [](World& w, const Ref<Material>& m) {
        w.service<RenderSettings>().skybox = m;
        return std::string();
      });
  AddWorldValue<int>("TouchInput", "touchCount", [](World& w) { return w.service<TouchInput>().touchCount(); });
  return true;
}();

}  // namespace
}  // namespace eng
