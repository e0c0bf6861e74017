/*
 * Checks that component fields survive the trip between scene JSON, live values and text, and that
 * derived component types take on what their base describes. Small components declare their fields
 * and operations in Describe, and the tests reach them through those names. Load parses a scene,
 * installs the assets, launches a world and hands back its Yard. The codec tests build on it, one
 * writing a loaded Yard out and loading it again, the other setting fields by path from script
 * text. The registry test parses its own scenes with a Rig and a Tipper derived from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/scene_file.h"
#include "engine/data/value_codec.h"
#include "engine/engine.h"
#include "engine/inspect/field_path.h"
#include "engine/services/audio.h"

namespace {

class Post : public eng::Component {
  ROADHAUL_COMPONENT(Post)
 public:
  // The onOpen binding in the scene names its operation by this string, "Ring", together with the
  // Post that has it.
  static void Describe(eng::TypeBuilder<Post>& t) { t.Op("Ring", &Post::Ring); }
  int rung = 0;
  void Ring(int n) { rung = n; }
};
ROADHAUL_REGISTER(Post)

struct Slot {
  int number = 0;
  eng::Ref<eng::SceneObject> at;
  static void Describe(eng::RecordBuilder<Slot>& r) { r.Field("number", &Slot::number).Field("at", &Slot::at); }
};

// One field of every kind.
class Yard : public eng::Component {
  ROADHAUL_COMPONENT(Yard)
 public:
  // One byte wide, so a number above 255 has to be refused before it is narrowed: 300 would
  // otherwise wrap to 44.
  enum class Gate : uint8_t { Shut, Open };
  static void Describe(eng::TypeBuilder<Yard>& t) {
    // These strings are the keys in scene files and the last part of paths such as Yard.count.
    // They need not match the member: "post" is stored in postObject.
    t.Field("count", &Yard::count)
        .Field("gate", &Yard::gate)
        .Field("speed", &Yard::speed)
        .Field("lit", &Yard::lit)
        .Field("label", &Yard::label)
        .Field("size", &Yard::size)
        .Field("at", &Yard::at)
        .Field("facing", &Yard::facing)
        .Field("tint", &Yard::tint)
        .Field("post", &Yard::postObject)
        .Field("ring", &Yard::ring)
        .Field("horn", &Yard::horn)
        .Field("slot", &Yard::slot)
        .Field("slots", &Yard::slots)
        .Field("onOpen", &Yard::onOpen);
  }
  int count = 0;
  Gate gate = Gate::Shut;
  float speed = 0;
  bool lit = false;
  std::string label;
  eng::Vec2 size{0.0f};
  eng::Vec3 at{0.0f};
  eng::Quat facing = eng::kIdentity;
  eng::Color tint;
  eng::Ref<eng::SceneObject> postObject;
  eng::Ref<Post> ring;
  eng::Ref<eng::AudioClip> horn;
  Slot slot;
  eng::List<Slot> slots;
  eng::Binding onOpen;
};
ROADHAUL_REGISTER(Yard)

const char* kAssets = R"({ "assets": [ { "kind": "AudioClip", "name": "Horn", "length": 1.5 } ] })";

// A yard with every field set, and the post it points at.
nlohmann::json YardScene(const nlohmann::json& fields) {
  // Works on a copy, and adds the type afterwards, so callers pass nothing but field values. An
  // empty object gives a Yard with its defaults.
  nlohmann::json yard = fields;
  yard["type"] = "Yard";
  return {{"objects",
           {{{"name", "Yard"},
             {"components", {yard}},
             {"children", {{{"name", "Post"}, {"components", {{{"type", "Post"}}}}}}}}}}};
}

// yard points into world, so it is good for as long as this struct lives and the scene stays
// loaded.
struct Loaded {
  eng::World world;
  Yard* yard = nullptr;
};

// Fills an out parameter because the ASSERT macros need a function returning void. A failed ASSERT
// leaves just this function, so callers must check HasFatalFailure before they use yard.
void Load(Loaded& out, const nlohmann::json& scene) {
  eng::LoadErrors errors;
  auto assets = eng::AssetFile::Parse(kAssets, "assets.json", errors);
  // The assets are parsed first because the scene is checked against them: "Horn" has to be known
  // when the horn field is read.
  auto file = eng::SceneFile::Parse(scene.dump(), "yard.json", &*assets, errors);
  ASSERT_TRUE(file) << eng::ToString(errors);
  ASSERT_TRUE(assets->Install(out.world.service<eng::AssetCatalogue>(), errors));
  out.world.AddToBuild("yard", file);
  ASSERT_TRUE(out.world.Launch());
  out.yard = out.world.FindObject("Yard")->Get<Yard>();
  ASSERT_NE(out.yard, nullptr);
}

TEST(ValueCodec, EveryKindWrittenOutAsJsonReadsBackToTheSameValue) {
  // Values differ from the defaults, so a field dropped on the way would show. The quotes in the
  // label test escaping.
  Loaded first;
  Load(first, YardScene({{"count", -7}, {"gate", 1}, {"speed", 2.5}, {"lit", true}, {"label", "North \"gate\""},
                         {"size", {1, 2}}, {"at", {1, 2, 3}}, {"facing", {0, 90, 0}}, {"tint", "#FF000080"},
                         {"post", "Yard/Post"}, {"ring", "Yard/Post"}, {"horn", "Horn"},
                         {"slot", {{"number", 4}, {"at", "Yard"}}},
                         {"slots", {{{"number", 1}}, {{"number", 2}, {"at", "Yard/Post"}}}},
                         {"onOpen", {{"target", "Yard/Post:Post"}, {"op", "Ring"}, {"arg", 3}}}}));
  if (HasFatalFailure()) return;

  const eng::ComponentType& type = Yard::StaticType();
  nlohmann::json again = nlohmann::json::object();
  // Walks the described fields rather than a list of its own, so a field added to Describe is
  // covered here as well.
  for (const eng::FieldInfo& f : type.fields) again[f.name] = eng::FieldJson(*f.type(), f.address(first.yard));
  Loaded second;
  Load(second, YardScene(again));
  if (HasFatalFailure()) return;
  // Text is compared because the two yards live in separate worlds: their references point to
  // different objects, yet print the same path.
  for (const eng::FieldInfo& f : type.fields)
    EXPECT_EQ(eng::FieldText(*f.type(), f.address(second.yard)), eng::FieldText(*f.type(), f.address(first.yard)))
        << f.name << " written out as " << again[f.name].dump();
  // Compared with fixed text, since an error made alike in both loads would pass the loop above.
  // Alpha 80 hex is 128, and 128 / 255 is 0.501961.
  EXPECT_EQ(eng::FieldText(*type.Find("tint")->type(), &first.yard->tint), "(1, 0, 0, 0.501961)");
}

TEST(ValueCodec, ScriptTextTakesTheFormsASceneFileTakes) {
  Loaded w;
  Load(w, YardScene(nlohmann::json::object()));
  if (HasFatalFailure()) return;
  struct Case {
    const char* path;
    const char* text;
    const char* shows;  // nullptr: refused, and the error says `says`
    const char* says;
  };
  // The cases share one world, so a value written by one is still there for the next. Colours
  // without alpha get 1, and 40 hex gives 64 / 255 = 0.25098. A whole number may be written as
  // 3.0, but 2.5 is refused rather than rounded. 1e39 is beyond the largest float, about 3.4e38.
  // An object path given to a component field finds the fitting component, so Yard/Post reads back
  // as Yard/Post:Post.
  const Case cases[] = {
      {"Yard.tint", "#FF8000", "(1, 0.501961, 0, 1)", nullptr},
      {"Yard.tint", "#00FF0040", "(0, 1, 0, 0.25098)", nullptr},
      {"Yard.tint", "0.5, 0.5, 0.5", "(0.5, 0.5, 0.5, 1)", nullptr},
      {"Yard.tint", "#GG0000", nullptr, "is not a colour"},
      {"Yard.count", "3.0", "3", nullptr},
      {"Yard.count", "2.5", nullptr, "is not an integer"},
      {"Yard.gate", "300", nullptr, "is not in range"},
      {"Yard.at", "[1 2 3]", "(1, 2, 3)", nullptr},
      {"Yard.size", "1,2,3", nullptr, "is not two numbers"},
      {"Yard.speed", "1e39", nullptr, "is not a number"},
      {"Yard.horn", "@AudioClip/Horn", "@AudioClip/Horn", nullptr},
      {"Yard.horn", "Siren", nullptr, "is not a AudioClip of the catalogue"},
      {"Yard.ring", "Yard/Post", "Yard/Post:Post", nullptr},
      {"Yard.ring", "/Yard", nullptr, "is not a fitting component"},
      {"Yard.ring", "Yard", nullptr, "is not of the field's type"},  // the live Yard component
      {"Yard.post", "none", "none", nullptr},
      {"Yard.slots", "1", nullptr, "cannot be set as a whole"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto v = eng::ResolvePath(w.world, c.path, error);
    ASSERT_TRUE(v) << error;
    const bool wrote = eng::WriteValue(w.world, *v, c.text, error);
    if (c.shows) {
      EXPECT_TRUE(wrote) << c.path << " " << c.text << ": " << error;
      EXPECT_EQ(eng::FormatValue(*v), c.shows) << c.path << " " << c.text;
    } else {
      EXPECT_FALSE(wrote) << c.path << " " << c.text;
      // Looks for a part of the message, so the wording around it may change.
      EXPECT_NE(error.find(c.says), std::string::npos) << c.path << " " << c.text << ": " << error;
    }
  }
}

// A base type and one derived from it: the derived one has the base's members without naming them.
class Rig : public eng::Component {
  ROADHAUL_COMPONENT(Rig)
 public:
  static void Describe(eng::TypeBuilder<Rig>& t) {
    // The path name is "name" while the member is label; Tipper.name below reads this same field
    // through the derived type.
    t.Field("speed", &Rig::speed).Field("name", &Rig::label);
    t.Op("Honk", &Rig::Honk);
    t.Op("Stop", &Rig::Stop);
  }
  float speed = 0;
  std::string label = "rig";
  std::string heard;
  void Honk() { heard = "rig honk"; }
  void Stop() { heard = "stop"; }
};
ROADHAUL_REGISTER(Rig)

class Tipper : public Rig {
  ROADHAUL_COMPONENT(Tipper, Rig)
 public:
  static void Describe(eng::TypeBuilder<Tipper>& t) {
    t.Field("load", &Tipper::load);
    // Takes the base's operation name for a method with another name. Both write heard, so the
    // test can tell which one ran.
    t.Op("Honk", &Tipper::TipperHonk);  // its own wins over the base's
  }
  int load = 0;
  void TipperHonk() { heard = "tipper honk"; }
};
ROADHAUL_REGISTER(Tipper)

class Lot : public eng::Component {
  ROADHAUL_COMPONENT(Lot)
 public:
  // Two fields of one type, so a scene can fill one by component name and the other by object
  // alone.
  static void Describe(eng::TypeBuilder<Lot>& t) { t.Field("rig", &Lot::rig).Field("any", &Lot::any); }
  eng::Ref<Rig> rig;
  eng::Ref<Rig> any;
};
ROADHAUL_REGISTER(Lot)

TEST(Registry, ADerivedTypeHasItsBasesMembersAndIsItForReferencesAndPaths) {
  const eng::ComponentType& tipper = Tipper::StaticType();
  EXPECT_EQ(tipper.base, &Rig::StaticType());
  EXPECT_EQ(Rig::StaticType().base, nullptr);
  std::vector<std::string> fields;
  for (const auto& f : tipper.fields) fields.push_back(f.name);
  // The base's fields come first, in their own order, then the derived type's.
  EXPECT_EQ(fields, (std::vector<std::string>{"speed", "name", "load"}));
  EXPECT_TRUE(tipper.IsA(Rig::StaticType()));
  EXPECT_FALSE(Rig::StaticType().IsA(tipper));
  EXPECT_FALSE(tipper.IsA(Lot::StaticType()));

  // A scene file puts a Tipper into a Rig field, by type name or as the first that fits.
  eng::LoadErrors errors;
  // Bay holds a Tipper and a Lot. "Bay:Tipper" names the component, while plain "Bay" has to pass
  // over the Lot, which is no Rig.
  auto file = eng::SceneFile::Parse(
      R"({"objects":[{"name":"Bay","components":[{"type":"Tipper","speed":4,"load":2},
                                                  {"type":"Lot","rig":"Bay:Tipper","any":"Bay"}]}]})",
      "lot.json", nullptr, errors);
  ASSERT_TRUE(file) << eng::ToString(errors);
  eng::World world;
  world.AddToBuild("lot", file);
  ASSERT_TRUE(world.Launch());
  auto* t = world.FindObject("Bay")->Get<Tipper>();
  auto* d = world.FindObject("Bay")->Get<Lot>();
  ASSERT_TRUE(t && d);
  EXPECT_EQ(d->rig.get(), t);
  EXPECT_EQ(d->any.get(), t);
  EXPECT_FLOAT_EQ(t->speed, 4.0f);  // the base's field, through the derived type's description

  std::string error;
  ASSERT_TRUE(eng::CallOperation(world, "Tipper.Honk", std::nullopt, error)) << error;
  EXPECT_EQ(t->heard, "tipper honk");
  // Tipper describes no Stop, so this call reaches the one from Rig.
  ASSERT_TRUE(eng::CallOperation(world, "Tipper.Stop", std::nullopt, error)) << error;
  EXPECT_EQ(t->heard, "stop");
  auto v = eng::ResolvePath(world, "Tipper.name", error);
  ASSERT_TRUE(v) << error;
  EXPECT_EQ(eng::FormatValue(*v), "rig");

  // A type that is not a Rig is refused by name.
  errors.clear();
  EXPECT_FALSE(eng::SceneFile::Parse(
      R"({"objects":[{"name":"Bay","components":[{"type":"Lot","rig":"Bay:Lot"}]}]})", "lot.json", nullptr, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "a Lot is not a Rig");
}

}  // namespace
