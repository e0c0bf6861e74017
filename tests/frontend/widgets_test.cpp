// The menu widgets on objects of their own: the counter, the gift, the button pulse and the
// camera census.
#include "frontend/widgets.h"
#include "tests/frontend/frontend_fixture.h"

namespace {

using frontfix::Frontend;
using frontfix::kFrame;

class Widgets : public Frontend {
 protected:
  // An object of the scene now loaded, carrying a new component of type T.
  template <class T>
  T& Make(const std::string& name) {
    return world.CreateObject(name).Add<T>();
  }
  void Menuless() {
    world.AddToBuild("Bench", std::make_shared<eng::FunctionSceneSource>([](eng::World&, eng::Scene&) {}));
    ASSERT_TRUE(world.LoadSceneNow("Bench"));
  }
  CountingScript& Counter(int target, float speed) {
    eng::SceneObject& o = world.CreateObject("Counter");
    o.Add<eng::Text>().text = "scene text";
    auto& clip = o.Add<eng::AudioSource>();
    clip.clip = eng::Ref<eng::AudioClip>(&coin);
    auto& c = o.Add<CountingScript>();
    c.targetNumber = target;
    c.countSpeed = speed;
    return c;
  }
  eng::AudioClip coin{"Coin", 0.3f};
};

TEST_F(Widgets, CounterCountsUpToItsTargetWithACoinSoundOnlyInFramesThatStepMoreThanHalf) {
  Menuless();
  struct Case {
    int target;
    float speed;      // units per second at 60 frames a second
    int frames;
    const char* text;  // what the label shows after them
    int sounds;
  };
  const Case cases[] = {
      {100, 120, 30, "60", 30},    // two a frame: a coin sound in every frame
      {100, 120, 60, "100", 50},   // stops exactly at the target, and no sound once there
      {10, 24, 60, "0", 0},        // 0.4 a frame: truncated back every frame, so it never gets going
      {5, 0, 10, "0", 0},          // no speed: shows 0 in every frame, never a sound
      {0, 120, 10, "scene text", 0},   // nothing to count: the label keeps the scene's text
      {-3, 120, 10, "scene text", 0},
      {50, -60, 10, "0", 0},       // a negative speed counts nothing
  };
  for (const Case& c : cases) {
    CountingScript& counter = Counter(c.target, c.speed);
    Frames(c.frames);
    EXPECT_EQ(counter.countingText->text, c.text) << c.target << " at " << c.speed;
    EXPECT_EQ(counter.coinSound->timesStarted(), c.sounds) << c.target << " at " << c.speed;
    world.Destroy(counter.object());
    Frames(1);
  }
}

TEST_F(Widgets, CounterNeverCountsDown) {
  Menuless();
  CountingScript& counter = Counter(10, 600);
  Frames(3);
  ASSERT_EQ(counter.currentNumber, 10);
  counter.targetNumber = 4;
  Frames(3);
  EXPECT_EQ(counter.currentNumber, 10);
  EXPECT_EQ(counter.countingText->text, "10");
}

TEST_F(Widgets, EveryShowingOfTheGiftAddsOneHundredCash) {
  Menuless();
  store().SetInt(keys::kTotalCash, 5);
  eng::SceneObject& gift = Make<coins>("Gift").object();
  for (int i = 0; i < 2; ++i) {
    gift.SetActive(false);
    gift.SetActive(true);
  }
  EXPECT_EQ(Cash(), 305);
}

TEST_F(Widgets, PulseGrowsThenShrinksInTwoFramesEachAndEndsAtScaleOne) {
  Menuless();
  eng::SceneObject& o = world.CreateObject("Button");
  auto& image = o.Add<eng::Image>();
  auto& pulse = o.Add<buttonanim>();
  pulse.targetImage = &image;
  o.SetLocalScale({3, 3, 3});
  Frames(1);
  pulse.StartScaleEffect();  // between frames: its first step runs at once
  EXPECT_NEAR(o.localScale().x, 1.0f + 0.1f * 40.0f * static_cast<float>(kFrame), 1e-4f);
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    seen.push_back(o.localScale().x);
  }
  EXPECT_FLOAT_EQ(seen[0], 1.1f);
  EXPECT_GT(seen[1], 1.0f);
  EXPECT_LT(seen[1], 1.1f);
  EXPECT_FLOAT_EQ(seen[2], 1.0f);
  EXPECT_EQ(pulse.RunningSequences(), 0);
  EXPECT_EQ(o.localScale(), eng::Vec3(1, 1, 1));
}

TEST_F(Widgets, CameraCensusSplitsAt3500MegabytesAndStaysAcrossLoads) {
  struct Case {
    int memory;
    float farClip;
    bool content;
  };
  for (Case c : {Case{3499, 180, false}, Case{3500, 600, true}, Case{1024, 180, false}}) {
    world.service<eng::AppServices>().SetDeviceMemoryMB(c.memory);
    Menu();
    for (const char* camera : {"Main Camera", "GarageCamera"}) {
      EXPECT_FLOAT_EQ(Obj(camera).Get<eng::Camera>()->farClip, c.farClip) << c.memory;
      EXPECT_TRUE(Obj(camera).Get<eng::Camera>()->hdr);
    }
    EXPECT_EQ(Obj("Sky").activeSelf(), c.content) << c.memory;
    EXPECT_EQ(Obj("MenuTraffic").activeSelf(), c.content) << c.memory;
  }
  // Each menu visit keeps its census: all three are still there.
  EXPECT_EQ(world.FindComponents<CameraCounter>(true).size(), 3u);
}

}  // namespace
