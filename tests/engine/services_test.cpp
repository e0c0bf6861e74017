/*
 * Tests the services a world offers to components: widgets, audio, timelines, drawing, touch
 * input, camera projection, materials and the app's pause handling. Most tests build a few objects
 * in a fresh world, act on a component or service, step frames by hand and compare the state with
 * values worked out in advance. A probe component stands at the receiving end of widget bindings
 * and pause messages and lists what reached it. Game time and touch phases move only when a frame
 * is stepped, so the order of input, frame and check matters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <utility>

#include "engine/engine.h"
#include "engine/services/services.h"
#include "engine/data/store.h"

#include "png_file.h"

namespace {

// Records what the widgets call on it.
class WidgetProbe : public eng::Component {
  ROADHAUL_COMPONENT(WidgetProbe)
 public:
  static void Describe(eng::TypeBuilder<WidgetProbe>& t) {
    // Bindings name their target operation as text, so an operation has to be registered here
    // before a widget can reach it.
    t.Op("Take", &WidgetProbe::Take).Op("Ping", &WidgetProbe::Ping).Op("Pick", &WidgetProbe::Pick).Op("Boom", &WidgetProbe::Boom);
  }
  void Take(float v) { calls.push_back("Take " + eng::OpArg::Float(v).ToString()); }
  void Ping() { calls.push_back("Ping"); }
  void Pick(int i) { calls.push_back("Pick " + std::to_string(i)); }
  void Boom() {
    eng::List<int> none;
    calls.push_back("Boom");
    // The list is empty, so this faults and leaves the operation early. The entry above it is
    // already recorded, which shows that the call was made; the one below never is.
    none[3] = 1;
    calls.push_back("after the fault");
  }
  void OnAppPause(bool paused) override {
    pauses.push_back(paused);
    // Writing during the pause message lets a test check that the store is flushed after the
    // handlers have run, not before.
    world().store().SetInt("PausedAt", paused ? 1 : 0);
  }
  std::vector<std::string> calls;
  std::vector<bool> pauses;
};
ROADHAUL_REGISTER(WidgetProbe)

eng::Binding Bind(WidgetProbe& l, std::string op, eng::OpArg arg = {}) {
  // The binding refers to the component through a Ref rather than owning it. Without an explicit
  // argument it carries an empty OpArg.
  return eng::Binding{eng::Ref<eng::Component>(&l), std::move(op), std::move(arg)};
}

struct ServicesTest : ::testing::Test {
  eng::World world;
  eng::SceneObject& Make(const char* name) { return world.CreateObject(name); }
};

TEST_F(ServicesTest, SliderChangeFiresEachBindingWithTheNewValueWhereItTakesOne) {
  auto& l = Make("WidgetProbe").Add<WidgetProbe>();
  auto& slider = Make("Sound").Add<eng::Slider>();
  slider.minValue = 0;
  slider.maxValue = 2;
  // Take accepts a float, so it is given the slider's new value, even in the last binding, where a
  // fixed 9 is stored. Pick takes an int and keeps its fixed 7, and Ping takes nothing.
  slider.onValueChanged = {Bind(l, "Take"), Bind(l, "Ping"), Bind(l, "Pick", eng::OpArg::Int(7)),
                           Bind(l, "Take", eng::OpArg::Float(9))};

  slider.SetValue(1.5f);
  EXPECT_EQ(l.calls, (std::vector<std::string>{"Take 1.5", "Ping", "Pick 7", "Take 1.5"}));

  l.calls.clear();
  slider.SetValue(5.0f);  // clamped to the maximum
  EXPECT_EQ(slider.value, 2.0f);
  slider.SetValue(3.0f);  // clamps to the same value: no change, no calls
  slider.SetValueWithoutNotify(0.25f);
  // The four calls all come from the jump from 1.5 to 2. The set to 3 clamps to 2 again, and the
  // silent set changes the value without calling the bindings.
  EXPECT_EQ(l.calls.size(), 4u);
  EXPECT_EQ(slider.value, 0.25f);

  slider.interactable = false;
  // A widget that is not interactable refuses the drag, reports false and keeps its value.
  EXPECT_FALSE(slider.DragTo(1.0f));
  EXPECT_EQ(slider.value, 0.25f);
}

TEST_F(ServicesTest, ButtonFiresInOrderAndAFaultInOneLeavesTheNextRunning) {
  eng::ScopedCapture log;
  auto& l = Make("WidgetProbe").Add<WidgetProbe>();
  auto& button = Make("Canvas").Add<eng::Button>();
  // The faulting operation sits in the middle, so the entry after it shows that a fault is
  // contained within its own binding.
  button.onClick = {Bind(l, "Ping"), Bind(l, "Boom"), Bind(l, "Pick", eng::OpArg::Int(2))};

  EXPECT_TRUE(button.Press());
  EXPECT_EQ(l.calls, (std::vector<std::string>{"Ping", "Boom", "Pick 2"}));
  EXPECT_TRUE(log->Contains(eng::LogLevel::Error, "Fault in WidgetProbe on 'WidgetProbe' (operation Boom)"));

  l.calls.clear();
  button.interactable = false;
  EXPECT_FALSE(button.Press());
  button.interactable = true;
  // The button is interactable again at this point, so only the inactive object can be the reason
  // for the refusal.
  button.object().SetActive(false);
  EXPECT_FALSE(button.Press());
  EXPECT_TRUE(l.calls.empty());
}

TEST_F(ServicesTest, OneShotsAndNonLoopingClipsEndAfterTheirLengthInGameSeconds) {
  eng::AudioClip horn("Horn", 0.5f), loop("Rain", 0.2f);
  auto& source = Make("Car").Add<eng::AudioSource>();
  source.PlayOneShot(eng::Ref<eng::AudioClip>(&horn));
  EXPECT_TRUE(source.isPlaying());
  world.Frame(0.3);
  EXPECT_TRUE(source.isPlaying());
  // 0.6 s in total is past the horn's 0.5 s, whereas the 0.3 s after the first frame was not.
  world.Frame(0.3);
  EXPECT_FALSE(source.isPlaying());

  source.clip = eng::Ref<eng::AudioClip>(&loop);
  source.Play();
  source.loop = true;  // read as the clip plays
  // Five times the clip's 0.2 s length: only looping can keep the source playing this long.
  world.RunFor(1.0);
  EXPECT_TRUE(source.isPlaying());
  // One start for the one-shot and one for Play(). Repeats of the loop do not add to the count.
  EXPECT_EQ(source.timesStarted(), 2);

  source.SetEnabled(false);  // disabling stops, and a disabled source plays nothing
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.timesStarted(), 2);
}

TEST_F(ServicesTest, TimelineTimeFollowsGameTimeUnderTheTimeScaleAndHoldsAtTheEnd) {
  eng::TimelineAsset start("Start", 2.0);
  auto& player = Make("Cutscene").Add<eng::TimelinePlayer>();
  player.timeline = eng::Ref<eng::TimelineAsset>(&start);
  player.Play();
  world.Frame(0.25);
  EXPECT_DOUBLE_EQ(player.time(), 0.25);
  world.SetTimeScale(0.5f);
  // At half scale this frame adds 0.125 s to the 0.25 s already played, giving 0.375 s.
  world.Frame(0.25);
  EXPECT_DOUBLE_EQ(player.time(), 0.375);
  EXPECT_TRUE(player.isPlaying());
  world.SetTimeScale(1.0f);
  // Would carry the time to 3.375 s, past the asset's 2 s, so the player stops and holds at 2.
  world.RunFor(3.0, 0.25);
  EXPECT_DOUBLE_EQ(player.time(), 2.0);
  EXPECT_FALSE(player.isPlaying());

  player.object().SetActive(false);  // deactivation stops and rewinds
  EXPECT_DOUBLE_EQ(player.time(), 0.0);
}

TEST_F(ServicesTest, DrawTextureUnderAPixelMatrixBlendsRealPixelsAndClips) {
  eng::RenderTexture mask(16, 8, eng::Color{0, 0, 0, 1});
  eng::Texture brush(2, 2, eng::Color{1, 1, 1, 1});
  brush.filterMode = eng::FilterMode::Point;
  // Only the texel at column 1, row 1 is half-transparent; the other three stay opaque white. That
  // makes it possible to tell which texel a target pixel was drawn from.
  brush.SetPixel(1, 1, eng::Color{1, 0, 0, 0.5f});
  auto& g = world.service<eng::Graphics>();

  g.SetRenderTarget(&mask);
  g.PushMatrix();
  g.LoadPixelMatrix(0, 16, 8, 0);  // y grows downward from the top row
  // The rectangle spans x 2.6 to 6.6. Pixel 2 has its centre at 2.5 and is left out, while pixel 6
  // at 6.5 is covered. Each texel spreads over two pixels each way.
  g.DrawTexture(eng::Rect{2.6f, 1.0f, 4.0f, 4.0f}, brush);  // pixel centres 3..6 x 1..4
  g.DrawTexture(eng::Rect{14.0f, 6.0f, 4.0f, 4.0f}, brush);  // half outside: clipped
  g.PopMatrix();
  g.SetRenderTarget(nullptr);

  auto at = [&](int x, int y) { return mask.GetPixel(x, y); };
  EXPECT_EQ(at(2, 1), (eng::Color{0, 0, 0, 1}));
  EXPECT_EQ(at(3, 1), (eng::Color{1, 1, 1, 1}));
  // The pixel centre (6.5, 4.5) lies 0.975 across and 0.875 down the rectangle, which falls in the
  // half-transparent red texel. Blending gives 1 * 0.5 + 0 * 0.5 = 0.5 red.
  const eng::Color half = at(6, 4);  // half-transparent red over black
  EXPECT_NEAR(half.r, 0.5f, 0.01f);
  EXPECT_EQ(half.g, 0.0f);
  EXPECT_EQ(at(7, 1), (eng::Color{0, 0, 0, 1}));
  EXPECT_EQ(at(3, 5), (eng::Color{0, 0, 0, 1}));
  // The second rectangle starts at (14, 6), so this pixel's centre is 1.5 of 4 units in, or 0.375
  // both ways, which picks the white first texel.
  EXPECT_EQ(at(15, 7), (eng::Color{1, 1, 1, 1}));  // the clipped stamp's visible corner
  EXPECT_EQ(g.drawCount(), 2u);
  // The one pushed matrix has been popped already, so another pop has nothing to restore and
  // faults.
  EXPECT_THROW(g.PopMatrix(), eng::Fault);
}

// A draw repeated over pixels it can no longer change is skipped; whatever changes the pixels
// under it or the texture it draws must make the next repeat draw again. Each case meddles after
// the repeat and compares the next draw with the same draw made afresh on a copy.
TEST_F(ServicesTest, ARepeatedDrawIsSkippedOnlyWhileNothingUnderItChanged) {
  using eng::Color;
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, black{0, 0, 0, 1};
  const eng::Rect box{4.0f, 4.0f, 6.0f, 6.0f};
  // The drawn pointer names the target that the final draw goes to, and so the one whose bytes are
  // compared. It points into the struct itself, so a copied Scene would still refer to the
  // original's target.
  struct Scene {
    eng::RenderTexture target{32, 32, Color{0, 0, 0, 1}};
    eng::RenderTexture other{32, 32, Color{0, 0, 0, 1}};
    eng::RenderTexture* drawn = &target;
    eng::Texture brush{2, 2};
    eng::Texture ink{1, 1, Color{1, 1, 1, 1}};
    eng::Graphics g;
  };
  struct Case {
    const char* what;
    void (*meddle)(Scene&);
  };
  // The box covers pixels 4 to 9 each way, and each brush texel covers 3 by 3 of them, the black
  // one pixels 7 to 9. The byte case writes at (8 * 32 + 8) * 4 = 1056, the first of the four
  // bytes of column 8, row 8. The corner draw covers 8 to 11, so it overlaps the black quarter.
  const Case cases[] = {
      {"nothing", [](Scene&) {}},
      {"a target pixel set", [](Scene& s) { s.target.SetPixel(6, 6, Color{0, 0, 0, 1}); }},
      {"the target filled", [](Scene& s) { s.target.Fill(Color{0, 0, 0, 1}); }},
      {"target bytes written", [](Scene& s) { s.target.bytes()[(8 * 32 + 8) * 4] = 200; }},
      {"another draw over a corner (white over the black quarter)",
       [](Scene& s) { s.g.DrawTexture(eng::Rect{8, 8, 4, 4}, s.ink); }},
      {"the same draw into another target",
       [](Scene& s) {
         s.drawn = &s.other;
         s.g.SetRenderTarget(&s.other);
       }},
      {"a brush texel changed", [](Scene& s) { s.brush.SetPixel(1, 1, Color{1, 1, 0, 0.5f}); }},
      {"the brush filter changed", [](Scene& s) { s.brush.filterMode = eng::FilterMode::Bilinear; }},
  };
  for (const Case& c : cases) {
    Scene s;
    // With point sampling and four opaque texels, a second identical draw writes the pixels that
    // are already there. That is the condition under which skipping it cannot show.
    s.brush.filterMode = eng::FilterMode::Point;
    s.brush.SetPixel(0, 0, red);
    s.brush.SetPixel(1, 0, green);
    s.brush.SetPixel(0, 1, blue);
    s.brush.SetPixel(1, 1, black);
    s.g.SetRenderTarget(&s.target);
    s.g.LoadPixelMatrix(0, 32, 32, 0);
    s.g.DrawTexture(box, s.brush);
    s.g.DrawTexture(box, s.brush);  // changes nothing: remembered
    c.meddle(s);

    eng::RenderTexture copy(32, 32);
    copy.bytes() = std::as_const(*s.drawn).bytes();  // reading only: the memory of draws stays
    // A new Graphics has no earlier draw to remember, so it really draws. The copy is taken after
    // the meddling, so both draws start from the same pixels, and any difference means that the
    // repeat was wrongly skipped.
    eng::Graphics fresh;
    fresh.SetRenderTarget(&copy);
    fresh.LoadPixelMatrix(0, 32, 32, 0);
    fresh.DrawTexture(box, s.brush);

    s.g.DrawTexture(box, s.brush);
    EXPECT_EQ(std::as_const(*s.drawn).bytes(), std::as_const(copy).bytes()) << c.what;
  }
}

TEST_F(ServicesTest, SavePngWritesAPictureThatReadsBack) {
  eng::Texture t(3, 2, eng::Color{0, 0, 1, 1});
  t.SetPixel(2, 0, eng::Color{1, 0, 0, 1});
  // The process id in the name keeps test processes that run at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() / ("services_test_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(eng::Graphics::SavePng(t, path.string()));
  const testpng::Image img = testpng::Read(path);
  ASSERT_FALSE(img.empty());
  EXPECT_EQ(img.w, 3);
  EXPECT_EQ(img.h, 2);
  const uint8_t* px = img.px.data();
  // Four bytes per pixel, rows from the top: column 2 of row 0 starts at byte 8, and the first
  // pixel of row 1 at byte 3 * 4 = 12.
  EXPECT_EQ(std::vector<int>(px + 8, px + 12), (std::vector<int>{255, 0, 0, 255}));  // top row, last column
  EXPECT_EQ(std::vector<int>(px + 12, px + 16), (std::vector<int>{0, 0, 255, 255}));
  std::filesystem::remove(path);

  eng::ScopedCapture log;
  EXPECT_FALSE(eng::Graphics::SavePng(t, "/nonexistent-folder/x.png"));
  EXPECT_TRUE(log->Contains(eng::LogLevel::Error, "could not be written"));
}

TEST_F(ServicesTest, TouchPhasesAdvanceAtFrameBoundaries) {
  auto& input = world.service<eng::TouchInput>();
  using P = eng::TouchPhase;
  input.Press(0, {100, 100});
  input.MoveTo(0, {130, 100});  // shows in the frame after the Began
  // Input is queued until a frame is stepped, so neither the press nor the move shows yet.
  EXPECT_EQ(input.touchCount(), 0);

  struct Step {
    P phase;
    eng::Vec2 delta;
  };
  // Each frame advances the finger by at most one phase. The press and the move were queued
  // together, yet Began comes alone with no delta, and the move from x 100 to 130 follows as a
  // delta of 30.
  const Step steps[] = {{P::Began, {0, 0}}, {P::Moved, {30, 0}}, {P::Stationary, {0, 0}}};
  for (const Step& s : steps) {
    world.Frame(1.0 / 60);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, s.phase);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, s.delta);
  }
  // Released and pressed again within one frame: Ended must still be seen by itself, so the new
  // Began appears a frame later.
  input.Release(0);
  input.Press(0, {5, 5});  // a new touch of the same finger waits for the old one to end
  world.Frame(1.0 / 60);
  EXPECT_EQ(input.GetTouch(0).phase, P::Ended);
  world.Frame(1.0 / 60);
  EXPECT_EQ(input.GetTouch(0).phase, P::Began);
  EXPECT_EQ(input.GetTouch(0).position, eng::Vec2(5, 5));
  // There is a single touch, at index 0, so index 1 is out of range and faults.
  EXPECT_THROW(input.GetTouch(1), eng::Fault);
}

TEST_F(ServicesTest, ATouchThatBeginsOnAButtonIsOverTheInterface) {
  auto& button = Make("Pause").Add<eng::Button>();
  // Holds the first finger's point (50, 25) but not the second's (500, 500).
  button.screenRect = eng::Rect{0, 0, 100, 50};
  auto& input = world.service<eng::TouchInput>();
  auto& ui = world.service<eng::UiInput>();
  input.Press(0, {50, 25});
  input.Press(1, {500, 500});
  world.Frame(1.0 / 60);
  EXPECT_TRUE(ui.IsPointerOverUi(0));
  EXPECT_FALSE(ui.IsPointerOverUi(1));
  // The flag can also be set by hand for a finger that touches no widget.
  ui.SetPointerOverUi(1, true);
  EXPECT_TRUE(ui.IsPointerOverUi(1));
  input.MoveTo(0, {600, 600});  // dragging off the button keeps it over the interface
  world.Frame(1.0 / 60);
  EXPECT_TRUE(ui.IsPointerOverUi(0));
}

TEST_F(ServicesTest, CameraViewportProjectionFollowsTheCameraPose) {
  auto& obj = Make("Camera");
  auto& cam = obj.Add<eng::Camera>();
  cam.fieldOfView = 90;  // half height = depth
  cam.aspect = 2;
  obj.SetPosition({10, 0, 0});
  obj.SetEulerAngles({0, 90, 0});  // looks along +X
  struct Case {
    eng::Vec3 world, viewport;
  };
  // With a 90 degree field of view the half height equals the depth, so at depth 5 the view
  // reaches 5 up and, at aspect 2, 10 sideways. A point 5 up is therefore at y = 1.0 and one 10 to
  // the right at x = 1.0, with 0.5 as the centre.
  const Case cases[] = {
      {{15, 0, 0}, {0.5f, 0.5f, 5}},    // straight ahead
      {{15, 5, 0}, {0.5f, 1.0f, 5}},    // top edge
      {{15, 0, -10}, {1.0f, 0.5f, 5}},  // right edge (right of +X is -Z)
      {{5, 0, 0}, {0.5f, 0.5f, -5}},    // behind: negative depth
  };
  for (const Case& c : cases) {
    const eng::Vec3 v = cam.WorldToViewport(c.world);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
    EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
  }
}

TEST_F(ServicesTest, MaterialEntriesBuildAndPrivateCopiesLiveWithTheirRenderer) {
  auto& cat = world.service<eng::AssetCatalogue>();
  std::string error;
  // Builds one asset from a JSON entry by way of the builder for its kind. On success the
  // catalogue takes ownership and a plain pointer comes back; on failure the result is null and
  // the reason is in error. Order matters, since a material finds its shader and texture in the
  // catalogue by name.
  auto make = [&](const char* text) -> eng::Asset* {
    const auto j = nlohmann::json::parse(text);
    auto made = (*eng::AssetCatalogue::FindKind(j["kind"].get<std::string>()))(j, cat, error);
    return made ? &cat.Add(std::move(made)) : nullptr;
  };
  ASSERT_TRUE(make(R"({"kind":"Shader","name":"Standard"})"));
  ASSERT_TRUE(make(R"({"kind":"Texture","name":"Paint0","width":2,"height":2,"color":[1,0,0]})"));
  EXPECT_FALSE(make(R"({"kind":"Material","name":"Bad","shader":"Nope"})"));
  EXPECT_NE(error.find("shader 'Nope'"), std::string::npos);
  EXPECT_FALSE(make(R"({"kind":"Texture","name":"Big","width":0,"height":2})"));
  // Floats and colours that are not numbers, or do not fit a float, are refused by name.
  const std::pair<const char*, const char*> refused[] = {
      {R"({"kind":"Material","name":"Far","shader":"Standard","floats":{"_Blend":1e39}})", "'floats'._Blend must be"},
      {R"({"kind":"Material","name":"Far","shader":"Standard","colors":{"_Color":[1,-1e300,0]}})",
       "'colors'._Color[1] must be"},
      {R"({"kind":"Material","name":"Far","shader":"Standard","floats":{"_Blend":"half"}})", "'floats'._Blend must be a number"},
  };
  for (const auto& [text, says] : refused) {
    // Emptied for each entry, so a message left by an earlier refusal cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(make(text)) << text;
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
  auto* body = static_cast<eng::Material*>(make(
      R"({"kind":"Material","name":"Body","shader":"Standard","mainTexture":"Paint0",
          "floats":{"_Blend":0.5},"keywords":["_EMISSION"],"globalIlluminationFlags":4})"));
  ASSERT_NE(body, nullptr) << error;
  EXPECT_EQ(body->GetTexture("_MainTex").get(), cat.Find<eng::Texture>("Paint0"));
  EXPECT_EQ(body->GetFloat("_Blend"), 0.5f);
  EXPECT_TRUE(body->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(body->globalIlluminationFlags, eng::GlobalIlluminationFlags::EmissiveIsBlack);
  EXPECT_EQ(eng::Shader::Find("Standard"), body->shader.get());

  auto& obj = Make("Bus");
  auto& renderer = obj.Add<eng::Renderer>();
  renderer.materials = {eng::Ref<eng::Material>(body)};
  // The first call makes a copy for this renderer and puts it in the slot of the shared material,
  // which is why sharedMaterial() returns the copy as well from then on. The catalogue's own
  // material keeps 0.5 when the copy is set to 1.
  eng::Ref<eng::Material> own = renderer.material();
  own->SetFloat("_Blend", 1);
  EXPECT_EQ(renderer.material(), own);  // made once
  EXPECT_EQ(body->GetFloat("_Blend"), 0.5f);
  EXPECT_EQ(renderer.sharedMaterial(), own);
  world.Destroy(obj);
  world.Frame(0.01);
  // The copy goes with its renderer, and the Ref then compares equal to null instead of dangling.
  EXPECT_EQ(own, nullptr);
}

TEST(AppServices, GoingToTheBackgroundTellsLiveComponentsAndFlushesTheStore) {
  const auto file = std::filesystem::temp_directory_path() / ("services_store_" + std::to_string(::getpid()) + ".json");
  std::filesystem::remove(file);
  eng::PersistentStore store = eng::PersistentStore::Open(file);
  eng::World world;  // goes before the store it uses
  world.AttachStore(&store);
  auto& live = world.CreateObject("Live").Add<WidgetProbe>();
  auto& off = world.CreateObject("Off").Add<WidgetProbe>();
  off.SetEnabled(false);
  auto& app = world.service<eng::AppServices>();

  app.SetInBackground(true);
  app.SetInBackground(true);  // no change: no second call
  app.SetInBackground(false);
  EXPECT_EQ(live.pauses, (std::vector<bool>{true, false}));
  // A disabled component is not told about the pause.
  EXPECT_TRUE(off.pauses.empty());
  // Reads the file while the store is still open, so the text can only be there because going to
  // the background flushed it.
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("PausedAt"), std::string::npos);  // written by the handler, then flushed

  app.OpenAddress("https://example.com/store/apps/details?id=" + app.applicationId());
  // Only records the request, so the test carries on and can check it.
  app.Quit();
  EXPECT_TRUE(app.quitRequested());
  EXPECT_EQ(app.openedAddresses().size(), 1u);
  std::filesystem::remove(file);
}

}  // namespace
