// Kept world poses and look-ups by type: what a query answers after moves, reparenting, scale and
// activation is exactly what a fresh walk up the parent chain gives, and a type's components are
// found through its registered bases as a dynamic_cast would find them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using eng::Quat;
using eng::SceneObject;
using eng::Vec3;

// The pose as computed from the local transforms alone, level by level from the object up.
Vec3 FreshPoint(const SceneObject& o, Vec3 p) {
  // Each turn takes p from q's own space into its parent's: scale first, then rotation, then
  // offset. After the root's turn, p is in world space.
  for (const SceneObject* q = &o; q; q = q->parent()) p = q->localPosition() + q->localRotation() * (q->localScale() * p);
  return p;
}
// An object's own rotation and scale don't move its origin, so the walk starts at the parent with
// the local position as the point. A root has nothing above it, and its local position is the
// answer.
Vec3 FreshPosition(const SceneObject& o) { return o.parent() ? FreshPoint(*o.parent(), o.localPosition()) : o.localPosition(); }
// The recursion reaches the root first and multiplies downwards, so yard / truck / cab gives (yard
// * truck) * cab. Float products are not associative, so another grouping could differ in the last
// bits and fail the exact comparison. Scale plays no part in a rotation.
Quat FreshRotation(const SceneObject& o) {
  return o.parent() ? FreshRotation(*o.parent()) * o.localRotation() : o.localRotation();
}

// Comparing bytes is stricter than == on floats: 0 and -0 differ, and so does a rounding error in
// the last bit. It suits only plain value types without padding.
template <class V>
bool SameBits(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

// The members build the tree in declaration order, the world first and each parent before its
// children, and the constructor body then gives the objects their poses. Keep that order when
// adding an object, and add it to `all` as well, or neither the pose checks nor the stamps will
// cover it.
class Poses : public ::testing::Test {
 public:
  // yard / truck / cab / seat, yard / gate, and a second root.
  Poses() {
    yard.SetLocalPosition({10, 0, -3});
    yard.SetLocalEulerAngles({0, 30, 0});
    truck.SetLocalPosition({1.5f, 0.25f, 7});
    truck.SetLocalEulerAngles({2, 75, 1});
    cab.SetLocalPosition({0, 1.2f, 2.1f});
    // Uneven scale above the seat: it shifts the seat's world position but must leave its rotation
    // alone.
    cab.SetLocalScale({1.1f, 0.9f, 1.3f});
    seat.SetLocalPosition({-0.4f, 0.3f, 0.2f});
    seat.SetLocalEulerAngles({5, 10, 0});
    gate.SetLocalPosition({-8, 0, 4});
    other.SetLocalPosition({100, 2, 100});
  }

  // A query of `o` right now: bit for bit the fresh pose.
  void Look(const SceneObject& o, const std::string& when) {
    EXPECT_TRUE(SameBits(o.position(), FreshPosition(o))) << o.Path() << " position, " << when;
    EXPECT_TRUE(SameBits(o.rotation(), FreshRotation(o))) << o.Path() << " rotation, " << when;
    // No component is zero, so an error in the scale or rotation of any axis shows in the result.
    const Vec3 local(0.3f, -1.0f, 2.5f);
    EXPECT_TRUE(SameBits(o.TransformPoint(local), FreshPoint(o, local))) << o.Path() << " point, " << when;
  }

  // A snapshot keyed by object address, so two of them can be compared object by object even after
  // a reparenting.
  std::map<const SceneObject*, uint64_t> Stamps() const {
    std::map<const SceneObject*, uint64_t> s;
    for (const SceneObject* o : all) s[o] = o->PoseStamp();
    return s;
  }

  eng::World world;
  SceneObject& yard = world.CreateObject("yard");
  SceneObject& truck = world.CreateObject("truck", &yard);
  SceneObject& cab = world.CreateObject("cab", &truck);
  SceneObject& seat = world.CreateObject("seat", &cab);
  SceneObject& gate = world.CreateObject("gate", &yard);
  SceneObject& other = world.CreateObject("other");
  std::vector<const SceneObject*> all{&yard, &truck, &cab, &seat, &gate, &other};
};

// The cases run in order on one fixture, and each starts from the tree the last one left. "The new
// parent moves", for example, needs the cab that the case before hung under `other`. Inserting,
// removing or reordering a case can therefore change the lists of those after it.
TEST_F(Poses, AKeptPoseIsTheFreshPoseAndItsStampMovesWithEverythingAbove) {
  using Look_ = std::function<void(const SceneObject&)>;
  struct Case {
    const char* name;
    // The step gets the look-up as a function so that it can query between two moves, when some
    // poses are kept and others are out of date.
    std::function<void(Poses&, const Look_&)> step;  // moves, with queries in between
    std::vector<const char*> moved;                  // whose stamp changes
  };
  const std::vector<Case> cases = {
      {"nothing moved", [](Poses&, const Look_&) {}, {}},
      {"a parent moved after its child was queried",
       [](Poses& t, const Look_& look) {
         // The query brings the seat's pose up to date just before an object two levels above it
         // moves.
         look(t.seat);
         t.truck.SetLocalPosition({2, 0.25f, 6});
       },
       {"truck", "cab", "seat"}},
      {"a grandparent turned, a child queried between two of its moves",
       [](Poses& t, const Look_& look) {
         t.yard.SetLocalRotation(eng::FromEulerDegrees({0, 45, 0}));
         look(t.cab);  // the seat stays stale under a kept cab
         t.cab.SetLocalPosition({0, 1.3f, 2.0f});
         t.truck.SetLocalPosition({2.5f, 0.25f, 6});
       },
       {"yard", "truck", "cab", "seat", "gate"}},
      {"scale above a child", [](Poses& t, const Look_&) { t.truck.SetLocalScale({2, 1, 0.5f}); },
       {"truck", "cab", "seat"}},
      {"world setters under a parent",
       [](Poses& t, const Look_& look) {
         // The world position has to be turned into a local one through the rotated truck and the
         // unevenly scaled cab. The look afterwards checks that the kept pose agrees with that new
         // local value.
         t.seat.SetPosition({11, 2, 5});
         look(t.seat);
         t.seat.SetRotation(eng::FromEulerDegrees({0, 200, 10}));
       },
       {"seat"}},
      {"reparenting keeps the world pose",
       [](Poses& t, const Look_& look) {
         const Vec3 before = t.cab.position();
         t.cab.SetParent(&t.gate);
         look(t.seat);
         // A tolerance, not equal bits: the local pose is worked out anew under the gate, and
         // going back to world space rounds. The stamps of cab and seat change even though the
         // pose stays put.
         EXPECT_NEAR(glm::distance(before, t.cab.position()), 0.0f, 1e-4f);
       },
       {"cab", "seat"}},
      {"reparenting onto another root without keeping the pose",
       [](Poses& t, const Look_&) { t.cab.SetParent(&t.other, false); }, {"cab", "seat"}},
      {"the new parent moves", [](Poses& t, const Look_&) { t.other.SetLocalEulerAngles({0, 90, 0}); },
       {"other", "cab", "seat"}},
      {"the old parent moves", [](Poses& t, const Look_&) { t.gate.SetLocalPosition({0, 0, 0}); }, {"gate"}},
      {"to the root", [](Poses& t, const Look_&) { t.seat.SetParent(nullptr); }, {"seat"}},
      {"back under a moving parent",
       [](Poses& t, const Look_& look) {
         // The seat was a root until here. The cab is missing from this list because it hangs
         // under `other` by now, out of the yard's reach.
         t.seat.SetParent(&t.truck);
         look(t.seat);
         t.yard.SetLocalPosition({0, 5, 0});
       },
       {"yard", "truck", "seat", "gate"}},
      {"an inactive parent still carries its children",
       [](Poses& t, const Look_& look) {
         t.truck.SetActive(false);
         look(t.seat);
         t.truck.SetLocalPosition({-3, 0, 0});
         look(t.seat);
         t.truck.SetActive(true);
       },
       {"truck", "seat"}},
      {"activation alone moves nothing",
       [](Poses& t, const Look_&) {
         t.yard.SetActive(false);
         t.yard.SetActive(true);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Querying all objects first means that the step starts from kept poses, which are the ones
    // that could go stale.
    for (const SceneObject* o : all) Look(*o, "before");
    const auto before = Stamps();
    c.step(*this, [&](const SceneObject& o) { Look(o, "during"); });
    for (const SceneObject* o : all) Look(*o, "after");
    const auto after = Stamps();
    for (const SceneObject* o : all) {
      const bool moved = std::find(c.moved.begin(), c.moved.end(), o->name()) != c.moved.end();
      // Checked both ways: a stamp that stays when its object moved fails, and so does one that
      // changes when nothing above it did.
      EXPECT_EQ(after.at(o) != before.at(o), moved) << o->name() << "'s stamp";
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Look-ups by type

class Vehicle : public eng::Component {
  ROADHAUL_COMPONENT(Vehicle)
};
class Lorry : public Vehicle {
  ROADHAUL_COMPONENT(Lorry, Vehicle)
};
class Tanker : public Lorry {
  ROADHAUL_COMPONENT(Tanker, Lorry)
};
class Van : public Vehicle {
  ROADHAUL_COMPONENT(Van, Vehicle)
};
// Derived without describing itself: it is a Vehicle to the registry, a Pickup only to C++.
class Pickup : public Vehicle {};
// Not a Component, so the registry can't know it. The virtual destructor makes it polymorphic,
// which the dynamic_cast from a Horn back to a Component needs.
struct Horn {
  virtual ~Horn() = default;
};
// Only Van is named as its base here, so a look-up by Horn has to be answered by the C++ type.
class HornedVan : public Van, public Horn {
  ROADHAUL_COMPONENT(HornedVan, Van)
};
ROADHAUL_REGISTER(Vehicle)
ROADHAUL_REGISTER(Lorry)
ROADHAUL_REGISTER(Tanker)
ROADHAUL_REGISTER(Van)
ROADHAUL_REGISTER(HornedVan)

TEST(TypeLookups, ComponentsAreFoundThroughTheirBasesAsTheyAre) {
  eng::World world;
  SceneObject& depot = world.CreateObject("depot");
  std::vector<eng::Component*> made;
  // `made` keeps the order of adding, and the look-ups below must return their matches in that
  // order.
  auto put = [&](eng::Component& c) { made.push_back(&c); };
  put(depot.Add<Van>());
  put(depot.Add<Tanker>());
  put(depot.AddComponent(Vehicle::StaticType()));
  put(depot.Add<HornedVan>());
  // Each query type against every component: what a dynamic_cast says, and the first match.
  auto check = [&](auto* typed, const char* name) {
    using T = std::remove_pointer_t<decltype(typed)>;
    SCOPED_TRACE(name);
    eng::Component* first = nullptr;
    std::vector<T*> every;
    for (eng::Component* c : made) {
      T* expected = dynamic_cast<T*>(c);
      EXPECT_EQ(eng::As<T>(c), expected);
      if (expected && !first) first = c;
      if (expected) every.push_back(expected);
    }
    // Cast back to Component before comparing, since the Horn part of a HornedVan is a different
    // subobject. With no match both sides are null.
    EXPECT_EQ(dynamic_cast<eng::Component*>(depot.Get<T>()), first);
    std::vector<T*> all;
    depot.GetAllInChildren<T>(all);
    EXPECT_EQ(all, every);
    EXPECT_EQ(world.FindComponents<T>(), every);
  };
  // The null pointers only carry a type into the generic lambda and are not dereferenced. For Van
  // the matches are made[0] and made[3], so `first` is made[0].
  check(static_cast<Vehicle*>(nullptr), "Vehicle");
  check(static_cast<Lorry*>(nullptr), "Lorry");
  check(static_cast<Tanker*>(nullptr), "Tanker");
  check(static_cast<Van*>(nullptr), "Van");
  check(static_cast<HornedVan*>(nullptr), "HornedVan");
  // The depot holds Vehicles but no Pickup, so this must give null and empty lists.
  check(static_cast<Pickup*>(nullptr), "Pickup");
  check(static_cast<Horn*>(nullptr), "Horn");
  EXPECT_EQ(world.FindComponentOfType(Lorry::StaticType()), made[1]);
  EXPECT_EQ(world.FindComponentOfType(Van::StaticType()), made[0]);
  // A component on its way out is no longer found; the next one of the type is.
  world.Destroy(*made[0]);
  // No frame runs after Destroy, so the look-ups must skip the van at once. The next Van is the
  // HornedVan, and the next Vehicle is the Tanker.
  EXPECT_EQ(depot.Get<Van>(), made[3]);
  EXPECT_EQ(depot.Get<Vehicle>(), made[1]);
  EXPECT_EQ(world.FindComponentOfType(Van::StaticType()), made[3]);
}

TEST(Services, EachWorldMakesOneOfATypeOnFirstUseAndKeepsIt) {
  struct Tally : eng::Service {
    int frames = 0;
    void BeginFrame(eng::World&) override { ++frames; }
  };
  struct Gauge : eng::Service {};
  eng::World a;
  Tally& ta = a.service<Tally>();
  EXPECT_EQ(&a.service<Tally>(), &ta);
  eng::World b;
  // This world makes its Gauge before its Tally, so the two worlds create their services in
  // different orders and must still not mix them up.
  Gauge& gb = b.service<Gauge>();  // a type the first world never made
  Tally& tb = b.service<Tally>();
  EXPECT_NE(&tb, &ta);
  EXPECT_EQ(&b.service<Gauge>(), &gb);
  a.Frame(0.1);
  b.Frame(0.1);
  b.Frame(0.1);
  // One frame of `a` and two of `b`: each count comes only from its own world's frames.
  EXPECT_EQ(ta.frames, 1);
  EXPECT_EQ(tb.frames, 2);
}

}  // namespace
