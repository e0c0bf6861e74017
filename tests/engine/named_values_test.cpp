// What paths reach beyond registered fields: computed values of timelines, animators and
// materials, writable engine values, and enums by name.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/inspect/field_path.h"
#include "engine/services/animation.h"
#include "engine/services/render.h"

namespace {

enum class Light3 : int32_t { Red, Amber, Green };

}  // namespace

// An explicit specialisation must stand in a namespace that encloses the template, so the unnamed
// namespace is closed for it and opened again below.
template <>
struct eng::EnumNames<Light3> {
  // Names are found by position, so their order must follow the enumerators: index 1 is "Amber",
  // the value of Light3::Amber.
  static constexpr const char* names[] = {"Red", "Amber", "Green"};
};

namespace {

class Signal : public eng::Component {
  ROADHAUL_COMPONENT(Signal)
 public:
  static void Describe(eng::TypeBuilder<Signal>& t) { t.Field("light", &Signal::light); }
  Light3 light = Light3::Amber;
};
ROADHAUL_REGISTER(Signal)

class PathValues : public ::testing::Test {
 protected:
  // Builds one object for each kind of path the tests read. The catalogue takes ownership of the
  // textures and the material, so the fixture keeps plain pointers to compare with. The timeline
  // asset stays owned by the fixture, and the player is handed its address.
  void SetUp() override {
    auto& assets = world.service<eng::AssetCatalogue>();
    auto texture = [&](const char* name) {
      auto t = std::make_unique<eng::Texture>(4, 4);
      t->SetName(name);
      return static_cast<eng::Texture*>(&assets.Add(std::move(t)));
    };
    paint0 = texture("Paint0");
    paint1 = texture("Paint1");
    auto made = std::make_unique<eng::Material>("Body");
    made->SetMainTexture(paint0);
    made->SetFloat("_Blend", 0.25f);
    made->SetColor("_EmissionColor", eng::Color{1, 0.5f, 0, 1});
    made->EnableKeyword("_EMISSION");
    body = static_cast<eng::Material*>(&assets.Add(std::move(made)));
    world.CreateObject("Truck").Add<eng::Renderer>().materials.push_back(eng::Ref<eng::Material>(body));
    auto& opening = world.CreateObject("Opening").Add<eng::TimelinePlayer>();
    timeline = std::make_unique<eng::TimelineAsset>("Opening0", 5.0);
    opening.timeline = timeline.get();
    player = &opening;
    animator = &world.CreateObject("Gate").Add<eng::Animator>();
    signal = &world.CreateObject("Signal").Add<Signal>();
    // Has no Renderer, which the tests need for the error of a material path that leads nowhere.
    world.CreateObject("Box");
  }

  // Folds a failed lookup into the returned text, so one string comparison covers both values and
  // error messages.
  std::string Read(const std::string& path) {
    std::string error;
    auto v = eng::ResolvePath(world, path, error);
    return v ? eng::FormatValue(*v) : "error: " + error;
  }
  // False means either that the path did not resolve or that the value differs. Numbers may be off
  // by 1e-4.
  bool Matches(const std::string& path, const std::string& want) {
    std::string error;
    auto v = eng::ResolvePath(world, path, error);
    return v && eng::ValueMatches(*v, want, 1e-4);
  }
  // An empty result means success; a failed lookup and a refused write both report through the
  // same string.
  std::string Write(const std::string& path, const std::string& text) {
    std::string error;
    auto v = eng::ResolvePath(world, path, error);
    if (v) eng::WriteValue(world, *v, text, error);
    return error;
  }

  eng::World world;
  eng::Texture *paint0 = nullptr, *paint1 = nullptr;
  eng::Material* body = nullptr;
  std::unique_ptr<eng::TimelineAsset> timeline;
  eng::TimelinePlayer* player = nullptr;
  eng::Animator* animator = nullptr;
  Signal* signal = nullptr;
};

TEST_F(PathValues, AMaterialReadsByItsPropertiesFromTheRendererOrTheSky) {
  EXPECT_EQ(Read("Truck:Material.mainTexture"), "@Texture/Paint0");
  // A reference reads back with its type in front, yet the bare asset name matches it too.
  EXPECT_TRUE(Matches("Truck:Material.mainTexture", "Paint0"));
  EXPECT_TRUE(Matches("Truck:Renderer.materials[0]._Blend", "0.25"));
  EXPECT_TRUE(Matches("Truck:Material._EmissionColor", "1, 0.5, 0, 1"));
  // A property that was never set compares equal to 0, whereas the unknown name "shine" further
  // down is an error.
  EXPECT_TRUE(Matches("Truck:Material._NeverSet", "0"));
  EXPECT_EQ(Read("Truck:Material.keywords"), "_EMISSION");
  EXPECT_EQ(Read("Truck:Material.name"), "Body");
  EXPECT_EQ(Write("RenderSettings.skybox", "Body"), "");
  // The sky now refers to the same material as the truck, so the path through it finds the 0.25
  // given in SetUp.
  EXPECT_TRUE(Matches("RenderSettings.skybox._Blend", "0.25"));
  EXPECT_EQ(Read("Truck:Material.shine"), "error: 'Truck:Material.shine': a Material has no value 'shine'");
  EXPECT_EQ(Read("Box:Material._Blend"), "error: 'Box:Material._Blend': 'Box' has no Renderer");
}

TEST_F(PathValues, SetWritesComputedValuesBackAndRefusesWhatTheyCannotHold) {
  EXPECT_EQ(Write("Truck:Material._Blend", "0.75"), "");
  EXPECT_FLOAT_EQ(body->GetFloat("_Blend"), 0.75f);
  EXPECT_EQ(Write("RenderSettings.skybox", "Body"), "");
  // Written through the sky and checked on body, which shows that the path changes the shared
  // material and not a copy. "_Fade" had no value until this write.
  EXPECT_EQ(Write("RenderSettings.skybox._Fade", "0.5"), "");
  EXPECT_FLOAT_EQ(body->GetFloat("_Fade"), 0.5f);
  EXPECT_EQ(Write("Truck:Material.mainTexture", "Paint1"), "");
  EXPECT_EQ(body->mainTexture().get(), paint1);
  EXPECT_EQ(Write("Truck:Material.keywords", "_WIPE _EMISSION"), "");
  // Keywords read back in a different order from the one they were written in, so the expected
  // text is not the written text.
  EXPECT_EQ(Read("Truck:Material.keywords"), "_EMISSION _WIPE");
  EXPECT_NE(Write("Truck:Material._Blend", "much"), "");
  // A refused write must leave the previous value in place; the same is checked for the time scale
  // below.
  EXPECT_FLOAT_EQ(body->GetFloat("_Blend"), 0.75f);
  EXPECT_EQ(Write("Truck:Material.name", "Chassis"), "this value is read-only (it is computed from the game)");

  EXPECT_EQ(Write("Time.timeScale", "0.5"), "");
  EXPECT_FLOAT_EQ(world.timeScale(), 0.5f);
  EXPECT_EQ(Write("Time.timeScale", "-1"), "a time scale is 0 or more");
  EXPECT_FLOAT_EQ(world.timeScale(), 0.5f);
  EXPECT_EQ(Write("RenderSettings.ambientSkyColor", "1, 0, 0"), "");
  // Three components are enough for a colour: the missing alpha becomes 1.
  EXPECT_TRUE(Matches("RenderSettings.ambientSkyColor", "1, 0, 0, 1"));
}

TEST_F(PathValues, TimelinesAndAnimatorsReadAndPlayByName) {
  EXPECT_EQ(Read("Opening:TimelinePlayer.playing"), "false");
  EXPECT_EQ(Write("Opening:TimelinePlayer.playing", "true"), "");
  EXPECT_TRUE(player->isPlaying());
  world.RunFor(1.0, 0.1);
  // Ten frames of 0.1 need not add up to exactly 1, so the time is compared with a tolerance and
  // not as text.
  EXPECT_TRUE(Matches("Opening:TimelinePlayer.time", "1"));
  EXPECT_EQ(Write("Opening:TimelinePlayer.time", "4"), "");
  EXPECT_TRUE(Matches("Opening:TimelinePlayer.time", "4"));
  EXPECT_TRUE(Matches("Opening:TimelinePlayer.duration", "5"));

  EXPECT_EQ(Read("Gate:Animator.Open"), "false");
  // "Open" was never declared: reading it gave false, and writing it makes it a parameter, the
  // single one counted below.
  EXPECT_EQ(Write("Gate:Animator.Open", "true"), "");
  EXPECT_TRUE(animator->GetBool("Open"));
  EXPECT_EQ(Read("Gate:Animator.parameters.Count"), "1");  // fields come before parameters
}

TEST_F(PathValues, NamedEnumsReadWriteAndCompareByNameAndRefuseOthers) {
  EXPECT_EQ(Read("Signal.light"), "Amber");
  EXPECT_TRUE(Matches("Signal.light", "Amber"));
  // The underlying number is accepted as well as the name: Amber is 1.
  EXPECT_TRUE(Matches("Signal.light", "1"));
  EXPECT_FALSE(Matches("Signal.light", "Green"));
  EXPECT_EQ(Write("Signal.light", "Green"), "");
  EXPECT_EQ(signal->light, Light3::Green);
  EXPECT_EQ(Write("Signal.light", "0"), "");
  EXPECT_EQ(signal->light, Light3::Red);
  EXPECT_EQ(Write("Signal.light", "3"), "'3' is not one of Red, Amber, Green (or 0 to 2)");
  EXPECT_EQ(Write("Signal.light", "Blue"), "'Blue' is not one of Red, Amber, Green (or 0 to 2)");
  // Both refused writes, one just past the last value and one an unknown name, leave the Red set
  // by "0".
  EXPECT_EQ(signal->light, Light3::Red);
}

}  // namespace
