#pragma once
// `look`: what the player sees now: the scene, the game time, the visible interface (buttons
// with the operation they are bound to, texts, text inputs, sliders with their values, images)
// and whatever other modules add (the ads module its banners and full-screen ads on screen, the
// gameplay module the instruction line). A module adds a section from its own .cpp:
//
//   namespace {
//   const app::LookSectionRegistrar kBanners("ads", [](app::Session& s, std::vector<std::string>& lines) {
//     lines.push_back("banner: top, 320x50");
//   });
//   }
//
// Sections come after the interface, in the order of their names; a section that adds nothing
// shows nothing.

#include <functional>
#include <string>
#include <vector>

namespace app {

class Session;

using LookSection = std::function<void(Session&, std::vector<std::string>& lines)>;
void AddLookSection(std::string name, LookSection section);

struct LookSectionRegistrar {
  LookSectionRegistrar(std::string name, LookSection section) { AddLookSection(std::move(name), std::move(section)); }
};

std::string Look(Session& session);

}  // namespace app
