// Pictures of the game: the wipe mask of level 0 written as a PNG by a play script and by the
// program's --picture option, and a script kept from writing anywhere but its picture folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/harness/script.h"
#include "app/harness/session.h"

#include "tests/engine/png_file.h"

namespace {

namespace fs = std::filesystem;

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("roadhaul-pictures-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    options.scenesDir = std::string(ROADHAUL_SOURCE_DIR) + "/scenes";
    options.saveDir = dir / "save";
    options.fresh = true;
  }
  void TearDown() override { fs::remove_all(dir); }

  int Play(const std::string& script) {
    app::Session session(options);
    std::ostringstream o, e;
    const int code = app::RunScript(session, script, "pictures.rh", o, e);
    out = o.str();
    err = e.str();
    return code;
  }

  // The share of white pixels in a PNG, or -1 when it cannot be read.
  static double WhiteShare(const fs::path& png, int& w, int& h, bool& centreBlack) {
    const testpng::Image img = testpng::Read(png);
    w = img.w;
    h = img.h;
    if (img.empty()) return -1;
    long white = 0;
    for (int i = 0; i < w * h; ++i) white += img.px[i * 4] > 200;
    centreBlack = img.At(w / 2, h / 2)[0] < 50;
    return static_cast<double>(white) / (w * h);
  }

  fs::path dir;
  app::Options options;
  std::string out, err;
};

TEST_F(Pictures, TheWipeMaskAfterTheWiperHasSweptShowsItsBand) {
  options.picturesDir = dir / "pictures";
  options.pictures = {"WiperOnMesh.wipeMask=" + (dir / "at-end.png").string()};
  const std::string script = "start 5_GamePlay level 0\nframes 1\npicture WipeMask first\nwait 3\npicture WipeMask wiped.png\n";
  ASSERT_EQ(Play(script), 0) << err;

  int w = 0, h = 0;
  bool centreBlack = false;
  EXPECT_LT(WhiteShare(dir / "pictures" / "first.png", w, h, centreBlack), 0.01);  // one stamp
  const double swept = WhiteShare(dir / "pictures" / "wiped.png", w, h, centreBlack);
  EXPECT_EQ(w, 128);
  EXPECT_EQ(h, 128);
  EXPECT_GT(swept, 0.05);  // an arc of brush width across the glass
  EXPECT_LT(swept, 0.5);
  EXPECT_TRUE(centreBlack);  // inside the arc the glass was never wiped
  EXPECT_GE(WhiteShare(dir / "at-end.png", w, h, centreBlack), swept);  // written as the run ended
}

TEST_F(Pictures, AScriptNamesOnlyAPlainFileInItsFolderAndOnlyTextures) {
  options.picturesDir = dir / "pictures";
  EXPECT_EQ(Play("start 5_GamePlay level 0\npicture WipeMask ../outside\n"), 2);  // refused before it runs
  EXPECT_NE(err.find("picture name"), std::string::npos) << err;
  EXPECT_EQ(Play("start 5_GamePlay level 0\npicture WipeMask .hidden\n"), 2);
  EXPECT_EQ(Play("start 5_GamePlay level 0\npicture Gameplay.Level mask\n"), 1);
  EXPECT_NE(err.find("not a texture reference"), std::string::npos) << err;
  EXPECT_EQ(Play("start 5_GamePlay level 0\npicture NoSuchTexture mask\n"), 1);
  EXPECT_FALSE(fs::exists(dir / "outside.png"));
  EXPECT_FALSE(fs::exists(dir / "pictures" / "mask.png"));

  // A picture never takes the place of the saved game.
  options.pictures = {"WipeMask=" + options.storeFile().string()};
  EXPECT_EQ(Play("start 5_GamePlay level 0\n"), 1);
  EXPECT_NE(err.find("store file"), std::string::npos) << err;
  options.pictures.clear();

  // Without a folder nothing is written, and the script says so.
  options.picturesDir.clear();
  EXPECT_EQ(Play("start 5_GamePlay level 0\npicture WipeMask mask\n"), 0) << err;
  EXPECT_NE(out.find("not written"), std::string::npos) << out;
}

}  // namespace
