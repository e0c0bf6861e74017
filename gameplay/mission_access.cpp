/*
 * Switches on a component known only by its registered type name: the first match on the object is
 * enabled, and a missing type or component raises a fault.
 */
#include "gameplay/mission_access.h"

#include <string>

namespace mission {

void EnableNamed(eng::SceneObject& o, std::string_view type) {
  const eng::ComponentType* t = eng::Registry::Global().Find(type);
  if (!t) eng::RaiseFault("no component type " + std::string(type) + " is registered");
  for (const auto& c : o.components()) {
    if (t->isInstance(c.get())) {
      c->SetEnabled(true);
      return;
    }
  }
  eng::RaiseFault("missing reference to " + std::string(type) + " on '" + o.Path() + "'");
}

}  // namespace mission
