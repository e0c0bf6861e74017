// `look` in the main menu: the panel on show, the cash, the paint and rim selected in the garage
// with their price or owned state, the level buttons with their locks, and the stored profile.
#include <cstdio>
#include <string>
#include <vector>

#include "app/harness/look.h"
#include "app/harness/session.h"
#include "engine/data/store.h"
#include "engine/engine.h"
#include "engine/services/services.h"
#include "frontend/level_selection.h"
#include "frontend/main_menu.h"
#include "state/keys.h"
#include "state/statics.h"

namespace app {
namespace {

// Ownership is tested before the price, so an owned item without a price entry still reads
// "owned". With 3 prices, index 3 gives "no price".
std::string Item(eng::PersistentStore& store, const std::string& ownedKey, const eng::List<int>& prices, int i) {
  if (store.GetInt(ownedKey) == 1) return "owned";
  if (i < 0 || static_cast<size_t>(i) >= prices.size()) return "no price";
  return "price " + std::to_string(prices.items()[i]);
}

// Adds nothing when there is no main menu. Otherwise it reads the live menu objects for what is on
// show and the store for cash, ownership and the profile.
void MenuLines(Session& s, std::vector<std::string>& lines) {
  Main_Menu* menu = Main_Menu::ins.get();
  if (!menu) return;
  eng::PersistentStore& store = s.world().store();
  std::string panel = "none";
  // Runs to the end of the list, so if several panels are active the last one is reported.
  for (size_t i = 0; i < menu->Pannel.size(); ++i) {
    const eng::SceneObject* p = menu->Pannel.items()[i].get();
    if (p && p->activeSelf()) panel = "Pannel[" + std::to_string(i) + "] " + p->name();
  }
  lines.push_back("menu: " + panel + ", cash " + std::to_string(store.GetInt(keys::kTotalCash)));
  // The selection lives in static members of the menu; the store is asked only whether the
  // selected item is owned.
  const int paint = Main_Menu::textureIndex, rim = Main_Menu::Rimindex;
  lines.push_back("garage: paint " + std::to_string(paint) + " (" +
                  Item(store, keys::OwnedPaint(paint), menu->TexturePrice, paint) + "), rim " + std::to_string(rim) +
                  " (" + Item(store, keys::OwnedRim(rim), menu->RimPrice, rim) + ")");
  // Every level button beside the lockable ones (the first level's stands outside the list).
  auto* levels = s.world().FindComponent<LevelSelection>(true);
  // The parent is reached through the first lockable button, so each link is checked, and the
  // whole line is left out if one is missing.
  if (levels && !levels->LevelButton.empty() && levels->LevelButton.items()[0] && levels->LevelButton.items()[0]->parent()) {
    std::string line = "levels:";
    for (const eng::SceneObject* b : levels->LevelButton.items()[0]->parent()->children()) {
      const eng::Button* button = b->Get<eng::Button>();
      // Siblings count as level buttons only if their first click handler calls SelectLevel; other
      // children of the same parent are passed over. Later handlers are not looked at.
      if (!button || button->onClick.empty() || button->onClick.items()[0].operation != "SelectLevel") continue;
      line += " " + b->name() + (button->interactable ? " open" : " locked");
    }
    lines.push_back(line + " (level " + std::to_string(LevelSelection::LevelNo) + " chosen)");
  }
  char buf[256];
  // snprintf stops at the buffer's size, so a very long name cuts off the end of the line instead
  // of overrunning. The string behind c_str() lasts until the call is finished.
  std::snprintf(buf, sizeof buf, "profile: \"%s\", age %d, avatar %d, flag %d, gender %d, input %d, sound %.2f%s",
                store.GetString(keys::kName).c_str(), store.GetInt(keys::kTextValue), store.GetInt(keys::kAvator),
                store.GetInt(keys::kFlag), store.GetInt(keys::kGender), store.GetInt(keys::kControl),
                store.GetFloat(keys::kSound), store.GetInt(keys::kCompPro) == 1 ? ", completed" : "");
  lines.push_back(buf);
}

// Registers during static initialisation; MenuLines itself runs later, with the session it is
// given.
const LookSectionRegistrar kMenu("menu", MenuLines);

}  // namespace
}  // namespace app
