// The day cycle: its timeline on the shipped mission scene, and its transitions and fades on
// small objects of their own.
#include <gtest/gtest.h>

#include <map>

#include "presentation/night_blend.h"
#include "presentation/roading.h"
#include "presentation/skybox_blender.h"
#include "presentation/weather.h"
#include "tests/gameplay/mission_fixture.h"

namespace {

using missionfix::kFrame;

// What the cycle shows, frame by frame.
struct Look {
  std::string sky;
  // Taken from single witnesses: `wet` from the first road alone, the night and rain objects from
  // the first two SkyThings.
  bool blending, fadeToOne, nightObjects, truckLights, rainObjects, raining, wet;
  float gb;
  // Two while one ambient loop gives way to the next, one otherwise.
  int ambientSources;
};

struct WeatherCycle : missionfix::Mission {
  // Reads the components through their static instances, so the mission must have been started
  // first. The values are given by position: two flags swapped here or in Look would still compile
  // and report the wrong event.
  Look Now() {
    Weather& w = *Weather::Instance;
    const auto& sky = world.service<eng::RenderSettings>().skybox;
    int sources = 0;
    for (const auto& c : w.object().components()) sources += dynamic_cast<eng::AudioSource*>(c.get()) != nullptr;
    return Look{sky ? sky->name() : "none",
                w.freeMode.Materials->isBlending,
                Ui_Fade::instance->FadeToOne,
                w.freeMode.SkyThings[0]->activeSelf(),
                P().Light->activeSelf(),
                w.freeMode.SkyThings[1]->activeSelf(),
                w.Rain->GetBool("1"),
                Roading::ins->Roads[0]->shader->name() == Roading::kWetShader,
                w.Alltexture->GB,
                sources};
  }
};

TEST_F(WeatherCycle, EachEventOfTheCycleComesAtItsSecondWithinOneFrame) {
  Start(0);
  const double t0 = world.gameTime();  // the start step ran in this frame
  Look before = Now();
  EXPECT_EQ(before.sky, "SkyEvening");
  EXPECT_EQ(world.service<eng::RenderSettings>().ambientSkyColor, Weather::Instance->freeMode.skyboxColors[2]);

  // The first second each change was seen, after the start step.
  std::multimap<std::string, double> seen;
  // Notes the event with its time since the start step. A name may come several times; equal keys
  // keep the order they were added in, so the times under one name ascend.
  auto saw = [&](const std::string& what) { seen.emplace(what, world.gameTime() - t0); };
  // One full cycle of five 60 s phases and a little more: the first blend comes at 60 and Evening
  // is back at 330. The end at 335 stays clear of the next blend.
  while (world.gameTime() - t0 < 335.0) {
    world.Frame(kFrame);
    const Look now = Now();
    if (now.sky != before.sky) saw("sky " + now.sky);
    // Only the start of a blend is an event; its end is not noted.
    if (now.blending && !before.blending) saw("blend");
    if (now.fadeToOne != before.fadeToOne) saw(now.fadeToOne ? "fade 1" : "fade 0");
    if (now.nightObjects != before.nightObjects) saw(now.nightObjects ? "night on" : "night off");
    if (now.truckLights != before.truckLights) saw(now.truckLights ? "lights on" : "lights off");
    // Only reaching an end counts. The values on the way, between the night objects at 130 and the
    // full blend at 131, give no event.
    if (now.gb == 1.0f && before.gb < 1.0f) saw("GB 1");
    if (now.gb == 0.0f && before.gb > 0.0f) saw("GB 0");
    if (now.rainObjects != before.rainObjects) saw(now.rainObjects ? "rain objects on" : "rain objects off");
    if (now.raining != before.raining) saw(now.raining ? "raining" : "dry weather");
    if (now.wet != before.wet) saw(now.wet ? "wet road" : "dry road");
    if (now.ambientSources != before.ambientSources) saw("sources " + std::to_string(now.ambientSources));
    before = now;
  }
  EXPECT_EQ(world.faultCount(), 0u);

  // The old loop goes at the end of the frame that finds the 2 s transition over.
  const std::multimap<std::string, double> want = {
      {"sky SkyMidNight", 90},  {"sky SkyMorning", 150},  {"sky SkyRain", 210},  {"sky SkyAfterNoon", 270},
      {"sky SkyEvening", 330},  {"blend", 60},            {"blend", 120},        {"blend", 180},
      {"blend", 240},           {"blend", 300},           {"fade 1", 120},       {"fade 0", 180},
      {"night on", 130},        {"night off", 190},       {"lights on", 130},    {"lights off", 190},
      {"GB 1", 131},            {"GB 0", 191},            {"rain objects on", 240}, {"rain objects off", 300},
      {"raining", 240},         {"dry weather", 300},     {"wet road", 240},     {"dry road", 330},
      {"sources 2", 60},        {"sources 1", 62 + kFrame},        {"sources 2", 120},    {"sources 1", 122 + kFrame},
      {"sources 2", 180},       {"sources 1", 182 + kFrame},       {"sources 2", 240},    {"sources 1", 242 + kFrame},
      {"sources 2", 300},       {"sources 1", 302 + kFrame},
  };
  // Must stop the test on a mismatch, because the loop below steps both maps together and would
  // run past the end of the shorter one.
  ASSERT_EQ(seen.size(), want.size());
  // Both maps sort by name and then by order of adding, so the nth "blend" seen meets the nth one
  // wanted.
  for (auto s = seen.cbegin(), w = want.cbegin(); w != want.cend(); ++s, ++w) {
    EXPECT_EQ(s->first, w->first);
    EXPECT_NEAR(s->second, w->second, kFrame + 1e-6) << w->first;
  }
}

TEST_F(WeatherCycle, ANewPhaseResetsItsSkyBlendAndOneAmbientLoopRemainsAfterATransition) {
  Start(0);
  Weather& w = *Weather::Instance;
  // One second short of the change to midnight at 90.
  Seconds(89.0);  // the Evening blend is long done
  EXPECT_FLOAT_EQ(w.freeMode.Evening->GetFloat("_Blend"), 1.0f);
  // 89 + 241.5 = 330.5, half a second after Evening returned.
  Seconds(241.5);  // into the second Evening
  EXPECT_EQ(world.service<eng::RenderSettings>().skybox.get(), w.freeMode.Evening.get());
  EXPECT_FLOAT_EQ(w.freeMode.Evening->GetFloat("_Blend"), 0.0f);

  std::vector<eng::AudioSource*> sources;
  for (const auto& c : w.object().components())
    if (auto* a = dynamic_cast<eng::AudioSource*>(c.get())) sources.push_back(a);
  // The last sound transition began at 300 and took 2 s, so its old loop is long gone.
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0], w.freeMode.audioSource.get());
  EXPECT_EQ(sources[0]->clip.get(), w.freeMode.audioClips[2].get());  // the AfterNoon look's loop
  EXPECT_TRUE(sources[0]->clipPlaying());
  EXPECT_TRUE(sources[0]->loop);
  // The new loop eases toward 0.3 and is expected to stop just short of it, hence the bounds on
  // both sides.
  EXPECT_GT(sources[0]->volume, 0.28f);
  EXPECT_LT(sources[0]->volume, 0.3f);
}

// A Weather of its own: a sun, two looks, a blender, and the companions it finds.
struct Transition : ::testing::Test {
  void SetUp() override {
    statics::ResetStatics();
    auto& sun = world.CreateObject("Sun");
    light = &sun.Add<eng::Light>();
    auto& o = world.CreateObject("Weather");
    blender = &o.Add<SkyboxBlender>();
    weather = &o.Add<Weather>();
    old = &o.Add<eng::AudioSource>();
    // A volume unlike the new loop's 0.3, so the fade out and the fade in can be told apart
    // halfway.
    old->volume = 0.8f;
    FreeMode& f = weather->freeMode;
    f.directionalLight = light;
    f.Materials = blender;
    f.audioSource = old;
    // Entry n of each list belongs to look n; the tests go to look 1, whose values differ from the
    // starting ones set below.
    f.skyboxColors = {eng::Color{0, 0, 0, 1}, eng::Color{1, 0.5f, 0, 1}};
    f.directionalColors = {eng::Color{0, 0, 0, 1}, eng::Color{0, 0, 1, 1}};
    f.lightRotations = {eng::kIdentity, eng::FromEulerDegrees({0, 90, 0})};
    f.audioClips = {&clips[0], &clips[1]};
    f.transitionDuration = 2.0f;
    // Only the timeline is held back: a sequence can still be started by name on the disabled
    // component, which the tests rely on.
    weather->SetEnabled(false);  // the cycle itself is not under test here
    world.service<eng::RenderSettings>().ambientSkyColor = eng::Color{0, 0, 0, 1};
    light->color = eng::Color{1, 1, 1, 1};
  }
  void TearDown() override { statics::ResetStatics(); }
  int Sources() {
    int n = 0;
    for (const auto& c : weather->object().components()) n += dynamic_cast<eng::AudioSource*>(c.get()) != nullptr;
    return n;
  }
  eng::World world;
  eng::AudioClip clips[2] = {eng::AudioClip("Calm", 10), eng::AudioClip("Storm", 10)};
  eng::Light* light = nullptr;
  SkyboxBlender* blender = nullptr;
  Weather* weather = nullptr;
  eng::AudioSource* old = nullptr;
};

TEST_F(Transition, SkyLightAndSoundEaseIntoTheLookAndTheNewLoopTakesOver) {
  ASSERT_TRUE(weather->StartSequence("SmoothChange", eng::OpArg::Int(1)));
  // The second source is there at once, before any frame has run.
  EXPECT_EQ(Sources(), 2);
  // 60 frames are 1 s of the 2 s transition, so the sky's red has gone from 0 to 0.5 and the
  // light's from 1 to 0.5. One frame moves them by 1 / 120, within the tolerance of 0.01.
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);  // about halfway
  const eng::Color mid = world.service<eng::RenderSettings>().ambientSkyColor;
  EXPECT_NEAR(mid.r, 0.5f, 0.01f);
  EXPECT_NEAR(light->color.r, 0.5f, 0.01f);
  EXPECT_NEAR(old->volume, 0.4f, 0.01f);
  eng::AudioSource* next = nullptr;
  for (const auto& c : weather->object().components())
    if (auto* a = dynamic_cast<eng::AudioSource*>(c.get()); a && a != old) next = a;
  ASSERT_NE(next, nullptr);
  EXPECT_NEAR(next->volume, 0.15f, 0.01f);

  // 122 frames in all, two more than the 120 of the transition, since the old loop goes only at
  // the end of the frame that finds it over. From here on the old source is not read again.
  for (int i = 0; i < 62; ++i) world.Frame(kFrame);
  EXPECT_EQ(Sources(), 1);
  EXPECT_EQ(weather->freeMode.audioSource.get(), next);
  EXPECT_EQ(world.service<eng::RenderSettings>().ambientSkyColor, (eng::Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(light->color, (eng::Color{0, 0, 1, 1}));
  // A quaternion and its negative are the same turn, so the sign of the dot product is dropped.
  EXPECT_NEAR(std::abs(glm::dot(light->object().rotation(), eng::FromEulerDegrees({0, 90, 0}))), 1.0f, 1e-6f);
  EXPECT_EQ(next->clip.get(), &clips[1]);
  EXPECT_TRUE(next->clipPlaying());
}

TEST_F(Transition, ALookIndexBeyondAnyListChangesNothing) {
  // Look 1 still has its colours and rotation, so this shows that one short list stops the whole
  // change and not just the sound. Index 5 lies beyond every list.
  weather->freeMode.audioClips = {&clips[0]};  // look 1 has no clip
  for (int index : {1, 5}) {
    ASSERT_TRUE(weather->StartSequence("SmoothChange", eng::OpArg::Int(index)));
    // 2.5 s, longer than the transition would take, so a late change would show too.
    for (int i = 0; i < 150; ++i) world.Frame(kFrame);
    EXPECT_EQ(Sources(), 1);
    EXPECT_EQ(weather->freeMode.audioSource.get(), old);
    EXPECT_EQ(world.service<eng::RenderSettings>().ambientSkyColor, (eng::Color{0, 0, 0, 1}));
    EXPECT_EQ(light->color, (eng::Color{1, 1, 1, 1}));
  }
  EXPECT_EQ(world.faultCount(), 0u);
}

TEST(SkyboxBlender, WithoutAMaterialItSaysSoAtStartAndAtEachBlendAndBlendsNothing) {
  statics::ResetStatics();
  eng::ScopedCapture log;
  {
    // The world lives in this block and ends before the capture does.
    eng::World world;
    auto& blender = world.CreateObject("Sky").Add<SkyboxBlender>();
    world.Frame(kFrame);
    blender.StartBlend();
    world.Frame(kFrame);
    EXPECT_FALSE(blender.isBlending);
    int lines = 0;
    for (const eng::LogLine& l : log->Lines())
      lines += l.level == eng::LogLevel::Error && l.text == SkyboxBlender::kMissing;
    // One from the first frame and one from StartBlend; the frame after it adds none.
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(world.faultCount(), 0u);

    // With one: a blend runs 0 to 1 over blendDuration and stops there.
    eng::Material sky{"Sky"};
    blender.skyboxBlendMaterial = &sky;
    blender.blendDuration = 0.5f;
    blender.StartBlend();
    // 15 frames are 0.25 s, half of blendDuration. The 30 that follow go 0.25 s beyond its end,
    // which shows that the value holds at 1.
    for (int i = 0; i < 15; ++i) world.Frame(kFrame);
    EXPECT_NEAR(sky.GetFloat("_Blend"), 0.5f, 0.01f);
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    EXPECT_FLOAT_EQ(sky.GetFloat("_Blend"), 1.0f);
    EXPECT_FALSE(blender.isBlending);
  }
}

TEST(NightFades, TheFadeNeverOvershootsAndMissingMaterialsAreSkipped) {
  statics::ResetStatics();
  eng::World world;
  eng::Material glow{"Glow"}, walls{"Walls"};
  auto& o = world.CreateObject("Weather");
  auto& fade = o.Add<Ui_Fade>();
  auto& night = o.Add<ForNight>();
  // The gap comes before the real material here and after it in the list below, so a missing entry
  // must neither end the loop nor fault.
  fade.FadeUi = {nullptr, &glow};
  night.ForNightBuilding = {&walls, nullptr};
  fade.FadeToOne = true;
  fade.fadeSpeed = 5.0f;
  night.GB = 0.25f;
  // 0.1 s at speed 5 covers half the way from 0 to 1.
  world.Frame(0.1);
  EXPECT_EQ(Ui_Fade::instance.get(), &fade);
  EXPECT_NEAR(fade.currentFade, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(glow.GetFloat("_Fade"), fade.currentFade);
  EXPECT_FLOAT_EQ(walls.GetFloat("_Blend"), 0.25f);
  world.Frame(0.3);  // frame time x speed above 1: exactly the target, never past it
  EXPECT_FLOAT_EQ(fade.currentFade, 1.0f);
  EXPECT_EQ(world.faultCount(), 0u);
  // The statics still refer to components of this world, so they are cleared before it goes out of
  // scope.
  statics::ResetStatics();
}

}  // namespace
