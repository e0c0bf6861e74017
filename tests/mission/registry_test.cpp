// Every registered type of the game names its registered base: the registry's is-a agrees with
// what a made component of that type really is.
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace {

TEST(Registry, EveryTypesDeclaredBaseAgreesWithWhatItsComponentsAre) {
  const auto types = eng::Registry::Global().All();
  ASSERT_GT(types.size(), 20u);
  for (const eng::ComponentType* t : types) {
    if (!t->create) continue;
    std::unique_ptr<eng::Component> made = t->create();
    for (const eng::ComponentType* other : types) {
      if (!other->isInstance) continue;
      EXPECT_EQ(t->IsA(*other), other->isInstance(made.get()))
            << t->name << " as " << other->name << ": name the base in ROADHAUL_COMPONENT(" << t->name << ", Base)";
    }
  }
}

}  // namespace
