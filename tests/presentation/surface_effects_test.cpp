// The wipe mask, the road looks and the shader transition, on small hand-made objects.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/services/services.h"
#include "presentation/roading.h"
#include "presentation/start_shader_transition.h"
#include "presentation/wiper_on_mesh.h"
#include "state/statics.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A glass whose mask starts black, a blade to move and a camera that turns the blade's position
// into a place on the mask. The tests either stamp directly or let a frame do it.
struct Wiper : ::testing::Test {
  void SetUp() override {
    statics::ResetStatics();
    mask = std::make_unique<eng::RenderTexture>(512, 512, eng::Color{0, 0, 0, 1});
    // One white texel, so a stamp turns what it covers fully white and counting pixels measures
    // its area.
    brush = std::make_unique<eng::Texture>(1, 1, eng::Color{1, 1, 1, 1});
    brush->filterMode = eng::FilterMode::Point;
    auto& cam = world.CreateObject("UvCamera");
    camera = &cam.Add<eng::Camera>();
    camera->aspect = 1;
    camera->fieldOfView = 90;  // the view is 2 x 2 at depth 1
    blade = &world.CreateObject("Blade");
    auto& glass = world.CreateObject("Glass");
    wiper = &glass.Add<WiperOnMesh>();
    wiper->uvCamera = camera;
    wiper->glassMaterial = &glassMaterial;
    wiper->wipeMask = mask.get();
    wiper->brushTexture = brush.get();
    wiper->wiper = blade;
  }
  // Counts over the whole mask, so a stray stamp anywhere shows up and not only one at the
  // expected place.
  int Painted() const {
    int n = 0;
    for (int y = 0; y < 512; ++y)
      for (int x = 0; x < 512; ++x) n += mask->GetPixel(x, y).r > 0.5f;
    return n;
  }
  bool White(int x, int y) const { return mask->GetPixel(x, y).r > 0.5f; }

  eng::World world;
  eng::Material glassMaterial{"Glass"};
  std::unique_ptr<eng::RenderTexture> mask;
  std::unique_ptr<eng::Texture> brush;
  eng::Camera* camera = nullptr;
  eng::SceneObject* blade = nullptr;
  WiperOnMesh* wiper = nullptr;
};

TEST_F(Wiper, AStampIsABrushSizedSquareCornerAtTheTruncatedPixelLessHalfAStamp) {
  const eng::Rect r = wiper->StampRect({0.3f, 0.6f}, 512, 512);
  EXPECT_FLOAT_EQ(r.x, 153.0f - 12.8f);  // trunc(153.6) - 0.05 * 512 / 2
  EXPECT_FLOAT_EQ(r.y, 307.0f - 12.8f);
  EXPECT_FLOAT_EQ(r.width, 25.6f);
  EXPECT_FLOAT_EQ(r.height, 25.6f);

  // Pixel centres in [140.2, 165.8) by [294.2, 319.8), rows from the mask's top edge.
  wiper->PaintAt({0.3f, 0.6f});
  // Columns 140 to 165 have their centres, 140.5 to 165.5, inside the stamp, and so do rows 294 to
  // 319: 26 each way, though the side is 25.6. The four checks for black below take the pixel just
  // beyond each edge.
  EXPECT_EQ(Painted(), 26 * 26);
  EXPECT_TRUE(White(140, 294));
  EXPECT_TRUE(White(165, 319));
  EXPECT_FALSE(White(139, 300));
  EXPECT_FALSE(White(166, 300));
  EXPECT_FALSE(White(150, 293));
  EXPECT_FALSE(White(150, 320));

  // At u = 1 the stamp is centred on column 512: half of it falls outside the mask.
  mask->Fill({0, 0, 0, 1});
  wiper->PaintAt({1.0f, 0.5f});
  EXPECT_TRUE(White(511, 256));
  EXPECT_TRUE(White(499, 256));
  EXPECT_FALSE(White(498, 256));
  // The stamp starts at 512 - 12.8 = 499.2, so columns 499 to 511 remain, 13 of them, at the full
  // 26 rows.
  EXPECT_EQ(Painted(), 13 * 26);
}

TEST_F(Wiper, PaintsEachFrameTheBladeIsInViewAndKeepsWhatItWiped) {
  world.Frame(kFrame);
  EXPECT_EQ(glassMaterial.GetTexture(WiperOnMesh::kWipeMask).get(), mask.get());

  struct Case {
    eng::Vec3 blade;
    bool paints;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, 1.0f}, true},     // straight ahead: uv (0.5, 0.5)
      {{0.5f, 0.5f, 2.0f}, true},     // uv (0.625, 0.625), another place
      {{0.0f, 0.0f, -1.0f}, false},   // behind the camera: uv (0.5, 0.5) but depth below 0
      {{3.0f, 0.0f, 1.0f}, false},    // beside the view
      {{0.0f, 0.0f, 0.0f}, false},    // in the camera's plane
  };
  int before = Painted();
  // A stamp on pixels already white would not raise the count, so the second case needs a new
  // place: uv 0.625 is 64 pixels from 0.5, well over the 25.6 of a stamp.
  for (const Case& c : cases) {
    blade->SetPosition(c.blade);
    world.Frame(kFrame);
    const int now = Painted();
    EXPECT_EQ(now > before, c.paints) << c.blade.x << "," << c.blade.y << "," << c.blade.z;
    EXPECT_GE(now, before);  // never cleared
    before = now;
  }
}

struct Roads : ::testing::Test {
  void SetUp() override {
    statics::ResetStatics();
    auto& catalogue = world.service<eng::AssetCatalogue>();
    // The catalogue takes ownership; the plain pointers only serve to compare shaders. The casts
    // hold because the objects were made as shaders on the same line.
    dry = static_cast<eng::Shader*>(&catalogue.Add(std::make_unique<eng::Shader>(Roading::kDryShader)));
    wet = static_cast<eng::Shader*>(&catalogue.Add(std::make_unique<eng::Shader>(Roading::kWetShader)));
    roading = &world.CreateObject("Streets").Add<Roading>();
    roading->Roads = {&road, &lines};
  }
  // Roading::ins refers to a component of this fixture's world, so it is cleared while that world
  // still exists.
  void TearDown() override { statics::ResetStatics(); }
  eng::World world;
  eng::Shader* dry = nullptr;
  eng::Shader* wet = nullptr;
  eng::Material road{"Road"}, lines{"Lines"};
  Roading* roading = nullptr;
};

TEST_F(Roads, RainGivesTheWetLookAndOtherRestoresTheDiffuseShaderButLeavesTheEmission) {
  // Switched on beforehand, so that finding it off later shows that Rain did it.
  road.EnableKeyword("_EMISSION");
  world.Frame(kFrame);
  EXPECT_EQ(Roading::ins.get(), roading);
  EXPECT_EQ(road.shader.get(), dry);

  // The second pass shows that rain on a road already wet changes nothing more.
  for (int twice = 0; twice < 2; ++twice) {
    roading->Rain();
    for (eng::Material* m : {&road, &lines}) {
      EXPECT_EQ(m->shader.get(), wet);
      EXPECT_EQ(m->GetColor("_EmissionColor"), (eng::Color{1, 1, 1, 1}));
      EXPECT_FALSE(m->IsKeywordEnabled("_EMISSION"));
      EXPECT_EQ(m->globalIlluminationFlags, eng::GlobalIlluminationFlags::EmissiveIsBlack);
    }
  }
  roading->Other();
  EXPECT_EQ(road.shader.get(), dry);
  EXPECT_EQ(lines.shader.get(), dry);
  EXPECT_EQ(road.GetColor("_EmissionColor"), (eng::Color{1, 1, 1, 1}));
  EXPECT_FALSE(road.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(road.globalIlluminationFlags, eng::GlobalIlluminationFlags::EmissiveIsBlack);
}

TEST(ShaderTransition, EachComponentCopiesItsMaterialAndStartsTheTransitionASecondLater) {
  eng::World world;
  eng::Material a{"A"}, b{"B"};
  auto& o = world.CreateObject("Logo");
  auto& renderer = o.Add<eng::Renderer>();
  renderer.materials = {&a, &b};
  auto& first = o.Add<StartShaderTransition>();
  auto& second = o.Add<StartShaderTransition>();
  auto& other = o.Add<StartShaderTransition>();
  // Set before the first frame, because that frame makes the copies.
  for (StartShaderTransition* s : {&first, &second, &other}) s->targetRenderer = &renderer;
  other.materialIndex = 1;
  world.Frame(kFrame);

  // The same index twice: the second copy replaces the first in the renderer's list.
  EXPECT_EQ(renderer.materials[0].get(), second.runtimeMaterial.get());
  EXPECT_NE(first.runtimeMaterial.get(), second.runtimeMaterial.get());
  EXPECT_EQ(renderer.materials[1].get(), other.runtimeMaterial.get());
  // The replaced copy has left the material list but still belongs to the renderer, so the pointer
  // in the first component stays good.
  EXPECT_TRUE(renderer.Owns(first.runtimeMaterial.get()));
  EXPECT_EQ(first.runtimeMaterial->name(), "A (Instance)");

  // The value is checked before each frame, so it must hold at 0 for as long as the clock is below
  // one second.
  while (world.gameTime() < 1.0) {
    EXPECT_EQ(second.runtimeMaterial->GetFloat("_StartTransition"), 0.0f);
    world.Frame(kFrame);
  }
  world.Frame(kFrame);
  world.Frame(kFrame);
  for (StartShaderTransition* s : {&first, &second, &other}) {
    EXPECT_EQ(s->runtimeMaterial->GetFloat("_StartTransition"), 1.0f);
    // The start time is the clock's value when the wait ended, not a flat 1. One and a half frames
    // either way allows 0.992 to 1.042.
    EXPECT_NEAR(s->runtimeMaterial->GetFloat("_StartTime"), 1.0f + kFrame, 1.5 * kFrame);
  }
  EXPECT_FALSE(a.HasProperty("_StartTransition"));  // the shared material is untouched
}

}  // namespace
