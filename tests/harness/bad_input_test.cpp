// The program as a user runs it, given bad input: each refusal comes with its exit code and one
// clear line, nothing hangs, and a saved game is never lost without the exit code saying so.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/harness/program.h"
#include "engine/data/store.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
  int code;
  std::string out, err;
};

class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("roadhaul-bad-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    script = (dir / "play.rhs").string();
    Write(script, "key Marker int 7\nstart menu\n");
  }
  void TearDown() override { fs::remove_all(dir); }

  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static std::string Fixture() { return std::string(ROADHAUL_SOURCE_DIR) + "/tests/harness/fixtures/scenes"; }

  // roadhaul WORDS... --scenes <the harness fixture>, as from a shell.
  Ran Main(std::vector<std::string> words, const std::string& scenes = Fixture()) {
    words.insert(words.begin(), "roadhaul");
    if (words.size() > 1 && words[1] != "store") {
      words.push_back("--scenes");
      words.push_back(scenes);
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Ran r;
    r.code = app::Main(static_cast<int>(argv.size()), argv.data());
    r.out = ::testing::internal::GetCapturedStdout();
    r.err = ::testing::internal::GetCapturedStderr();
    return r;
  }
  std::string save() const { return (dir / "save").string(); }
  fs::path storeFile() const { return dir / "save" / "store.json"; }

  fs::path dir;
  std::string script;
};

TEST_F(BadInput, AnyStoreTextTakesTheUnreadablePathAndTheStoreCommandSaysWhy) {
  // Five bytes past what a double holds used to abort every launch, and the file stayed.
  const std::string huge = R"({"roadhaul_store": 1, "entries": [{"key": "TotalCash", "int": 4E586}]})";
  Write(storeFile(), huge);
  Ran shown = Main({"store", "--save", save()});
  EXPECT_EQ(shown.code, 1);
  EXPECT_NE(shown.err.find("cannot read the store '" + storeFile().string() + "': not valid JSON (number overflow"),
            std::string::npos) << shown.err;
  EXPECT_EQ(Read(storeFile()), huge);  // `store` only reads

  Ran played = Main({"run", script, "--save", save()});
  EXPECT_EQ(played.code, 0) << played.err;
  EXPECT_NE(played.err.find("Moved it aside"), std::string::npos) << played.err;
  EXPECT_EQ(eng::PersistentStore::Open(storeFile()).GetInt("Marker"), 7);
  EXPECT_EQ(Main({"store", "--save", save()}).code, 0);

  Ran notAFolder = Main({"store", "--save", script});
  EXPECT_EQ(notAFolder.code, 1);
  EXPECT_NE(notAFolder.err.find("--save '" + script + "' is a regular file, not a folder"), std::string::npos) << notAFolder.err;
  EXPECT_TRUE(notAFolder.out.empty()) << notAFolder.out;
}

// Nothing the game reads or writes is opened before it is known to be a file: a FIFO would hang.
TEST_F(BadInput, AFifoStoreNeitherHangsTheStoreCommandNorARun) {
  ASSERT_EQ(::mkfifo(storeFile().c_str(), 0600), 0);
  Ran shown = Main({"store", "--save", save()});
  EXPECT_EQ(shown.code, 1);
  EXPECT_NE(shown.err.find("it is a FIFO (named pipe), not a regular file"), std::string::npos) << shown.err;
  Ran played = Main({"run", script, "--save", save()});
  EXPECT_EQ(played.code, 3);
  EXPECT_EQ(fs::status(storeFile()).type(), fs::file_type::fifo);
}

// A run whose key writes were not saved is not a success.
TEST_F(BadInput, ARunWhoseStoreCannotBeWrittenExitsThreeWithOneLine) {
  fs::create_directories(storeFile());  // store.json is a folder
  Ran played = Main({"run", script, "--save", save()});
  EXPECT_EQ(played.code, 3);
  EXPECT_NE(played.err.find("roadhaul: the game was not saved: the store '" + storeFile().string() +
                            "' could not be written (the reason is above); what this run changed is lost\n"),
            std::string::npos) << played.err;

  // A failed expect keeps its own code; the lost save is still said.
  Write(script, "key Marker int 7\nstart menu\nexpect scene nowhere\n");
  Ran failed = Main({"run", script, "--save", save()});
  EXPECT_EQ(failed.code, 1);
  EXPECT_NE(failed.err.find("the game was not saved"), std::string::npos) << failed.err;

  Ran onAFile = Main({"run", script, "--save", script});
  EXPECT_EQ(onAFile.code, 1);
  EXPECT_NE(onAFile.err.find("--save '" + script + "' is a regular file, not a folder\n"), std::string::npos) << onAFile.err;
}

TEST_F(BadInput, TheTraceNeverLandsOnAFileTheGameReadsAndItsErrorsAreNotIgnored) {
  eng::PersistentStore saved = eng::PersistentStore::Open(storeFile());
  saved.SetInt("TotalCash", 500);
  ASSERT_TRUE(saved.Flush());
  const std::string scenes = std::string(ROADHAUL_SOURCE_DIR) + "/tests/harness/fixtures/scenes";
  const std::string menu = Read(scenes + "/menu.json");
  struct Case {
    std::string trace;
    int code;
    std::string says;
  };
  const std::vector<Case> cases = {
      {storeFile().string(), 1, "is the store file: writing the trace would destroy the saved game\n"},
      {(dir / "save" / "." / "store.json").string(), 1, "is the store file"},
      {script, 1, "is '" + script + "', which the program reads\n"},
      {scenes + "/menu.json", 1, "is inside the scene folder"},
      {(dir / "no-folder" / "t.jsonl").string(), 1, "cannot write the trace file '" + (dir / "no-folder" / "t.jsonl").string() +
                                                         "': No such file or directory\n"},
      {"/dev/full", 3, "roadhaul: the trace is incomplete: cannot write the trace file '/dev/full': No space left on device\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    Ran r = Main({"run", script, "--save", save(), "--trace", c.trace});
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_EQ(Read(script), "key Marker int 7\nstart menu\n");
  EXPECT_EQ(Read(scenes + "/menu.json"), menu);
  // The saved game survived; only the /dev/full run got as far as playing, and it saved.
  eng::PersistentStore after = eng::PersistentStore::Open(storeFile());
  EXPECT_EQ(after.opened(), eng::StoreOpened::Loaded);
  EXPECT_EQ(after.GetInt("TotalCash"), 500);
  EXPECT_EQ(after.GetInt("Marker"), 7);
}

TEST_F(BadInput, AScriptThatIsNotAFileRunsNothingAndSaysWhatItIs) {
  Ran folder = Main({"run", dir.string(), "--save", save()});
  EXPECT_EQ(folder.code, 2);
  EXPECT_NE(folder.err.find("cannot read the script '" + dir.string() + "': it is a folder, not a regular file\n"),
            std::string::npos) << folder.err;
  Ran missing = Main({"run", (dir / "nope.rhs").string(), "--save", save()});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("nope.rhs': no such file\n"), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists(storeFile()));
}

// A run reads a scene file when it loads that scene: a broken one it never loads does not stop it,
// and one it loads is refused with every error line and ends the run with 1.
TEST_F(BadInput, ABrokenSceneFileIsReportedWhenItsSceneIsLoadedAndTheRunEndsOne) {
  const fs::path scenes = dir / "scenes";
  fs::copy(Fixture(), scenes);
  Write(scenes / "menu.json", R"({"objects": [{"name": "Menu", "colour": 1}]})");
  Write(script, "wait 1\n");
  Ran bootOnly = Main({"run", script, "--fresh", "--save", save()}, scenes.string());
  EXPECT_EQ(bootOnly.code, 0) << bootOnly.err;
  EXPECT_EQ(bootOnly.err.find("menu.json"), std::string::npos) << bootOnly.err;

  Write(script, "start menu\n");
  Ran menu = Main({"run", script, "--fresh", "--save", save()}, scenes.string());
  EXPECT_EQ(menu.code, 1);
  EXPECT_NE(menu.err.find("menu.json: /objects/0/colour: unknown member of an object\n"), std::string::npos) << menu.err;
  EXPECT_NE(menu.err.find("Scene 'menu' cannot be loaded: its scene file has errors (above)"), std::string::npos)
      << menu.err;
}

// A 20 MB line with a NUL and bytes that are not UTF-8 is shown escaped and cut.
TEST_F(BadInput, MessagesAboutAScriptLineAreEscapedAndCut) {
  std::string line = "fly";
  line += std::string("\0\xff\x1b", 3);
  line += std::string(20 << 20, 'x');
  Write(script, "start menu\n" + line + "\n");
  Ran r = Main({"run", script, "--save", save()});
  EXPECT_EQ(r.code, 2);
  EXPECT_LT(r.err.size(), 2000u);
  EXPECT_EQ(r.err.find('\0'), std::string::npos);
  EXPECT_EQ(r.err.find('\xff'), std::string::npos);
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
  EXPECT_NE(r.err.find(":2: fly\\x00\\xFF\\x1Bxxx"), std::string::npos) << r.err.substr(0, 300);
  EXPECT_NE(r.err.find("(20971526 bytes)"), std::string::npos) << r.err.substr(0, 300);
}

}  // namespace
