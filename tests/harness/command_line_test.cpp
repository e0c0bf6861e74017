/*
 * Checks where the program looks for its scene data and how its command line answers. The lookup
 * tests build a throwaway folder tree, add build lists to it step by step and watch the chosen
 * place change, so the order of their steps matters. The command line tests call the program's
 * entry point inside the test process with both output streams captured, then compare the exit
 * code and the text on each stream.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/harness/command_line.h"
#include "app/harness/options.h"
#include "app/harness/program.h"

namespace {

namespace fs = std::filesystem;

// A prefix with an installed program and data, a source tree, a build folder and a working
// folder, each with or without a build list.
class ScenesLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test programs running at the same time out of each
    // other's folders.
    root = fs::temp_directory_path() / ("roadhaul-lookup-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by a run that was cut off could hold build lists
    // this test does not expect.
    fs::remove_all(root);
    for (const char* dir : {"prefix/bin", "src", "src/build", "here"}) fs::create_directories(root / dir);
  }
  void TearDown() override { fs::remove_all(root); }

  // Makes a folder count as a scene folder: the lookup goes by build.json being there, and an
  // empty object is enough for it.
  void BuildList(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "build.json") << "{}";
  }
  // The empty first member means that the environment names no folder; a test that wants one sets
  // env on the result. Only the program's path varies between calls, so a changed answer comes
  // from that path or from the build lists on disk.
  app::ScenesPlaces Places(const fs::path& exe) {
    return {"", root / "here/scenes", exe, root / "src/build", root / "src"};
  }
  fs::path root;
};

TEST_F(ScenesLookup, TakesTheFirstPlaceInOrder) {
  // The installed data is found from the program's own path: prefix/bin/roadhaul leads to
  // prefix/share/roadhaul/scenes.
  const fs::path installed = root / "prefix/share/roadhaul/scenes";
  const fs::path built = root / "src/build/roadhaul";
  BuildList(root / "src/scenes");

  std::string why;
  // A program in its build folder falls back to the source tree; an installed one does not.
  EXPECT_EQ(app::FindScenesDir(Places(built), &why), root / "src/scenes") << why;
  // The source tree has its build list by now, yet the result is the empty path, which means
  // nothing was found: this program lies outside src/build.
  EXPECT_EQ(app::FindScenesDir(Places(root / "prefix/bin/roadhaul"), &why), fs::path());

  BuildList(installed);
  EXPECT_EQ(app::FindScenesDir(Places(root / "prefix/bin/roadhaul"), &why), installed);
  EXPECT_EQ(app::FindScenesDir(Places(built), &why), root / "src/scenes");  // no installed data beside it

  // The installed list is still in place, so this answer shows that the working folder goes before
  // it.
  BuildList(root / "here/scenes");
  EXPECT_EQ(app::FindScenesDir(Places(root / "prefix/bin/roadhaul"), &why), root / "here/scenes");

  app::ScenesPlaces env = Places(root / "prefix/bin/roadhaul");
  env.env = (root / "elsewhere").string();  // taken as given, build list or not
  EXPECT_EQ(app::FindScenesDir(env, &why), root / "elsewhere");
}

TEST_F(ScenesLookup, NothingFoundNamesEveryPlaceLookedAt) {
  fs::create_directories(root / "here/scenes");  // a folder, but no build list
  std::string why;
  EXPECT_EQ(app::FindScenesDir(Places(root / "prefix/bin/roadhaul"), &why), fs::path());
  // The message has to list the places that were passed over too, such as the source tree, which
  // is not open to an installed program.
  for (const std::string& place :
       {std::string("command line"), std::string("$ROADHAUL_SCENES"), (root / "here/scenes").string(),
        (root / "prefix/share/roadhaul/scenes").string(), std::string("source tree"),
        std::string("--scenes DIR")})
    EXPECT_NE(why.find(place), std::string::npos) << place << " in:\n" << why;

  // Without a place to start from, check says so and fails.
  BuildList(root / "src/scenes");
  // Without its own path the program cannot be placed in the build folder, so even the source
  // tree's build list, written just above, is not used.
  EXPECT_EQ(app::FindScenesDir(Places(""), &why), fs::path());
  EXPECT_NE(why.find("own path is unknown"), std::string::npos) << why;
}

struct Printed {
  int code;
  std::string out, err;
};

// Runs the program as a shell would, with its name as the first word: {"run", "--help"} becomes
// three arguments. The pointers in argv lead into the strings of words, so words must not grow or
// change once they are collected.
Printed Invoke(std::vector<std::string> words) {
  words.insert(words.begin(), "roadhaul");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  Printed p;
  p.code = app::Main(static_cast<int>(argv.size()), argv.data());
  p.out = ::testing::internal::GetCapturedStdout();
  p.err = ::testing::internal::GetCapturedStderr();
  return p;
}

TEST(CommandLine, UsageErrorsNameTheWordAtFaultAndExitTwo) {
  // Each text is a fragment that must occur in the error output, so the wording around it is free
  // to change. The empty word list stands for the bare program name.
  const struct {
    std::vector<std::string> words;
    std::string said;
  } cases[] = {
      {{}, "a subcommand is required (check, store, run, play"},
      {{"bogus"}, "unknown subcommand 'bogus' (the subcommands: check, store, run, play"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"run"}, "roadhaul run: SCRIPT is required"},
      {{"run", "x.rhs", "--bogus"}, "roadhaul run: The following argument was not expected: --bogus"},
      {{"store", "--fps", "0"}, "roadhaul store: --fps: Value 0 not in range"},
      {{"check", "a", "b"}, "roadhaul check: The following argument was not expected: b"},
  };
  for (const auto& c : cases) {
    Printed p = Invoke(c.words);
    EXPECT_EQ(p.code, app::kUsageError) << c.said;
    EXPECT_NE(p.err.find(c.said), std::string::npos) << p.err;
    // A refusal goes to the error stream alone, so whatever reads the normal output gets nothing.
    EXPECT_TRUE(p.out.empty()) << p.out;
  }
}

TEST(CommandLine, VersionAndHelpExitZero) {
  Printed version = Invoke({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, app::VersionText() + "\n");
  EXPECT_TRUE(version.out.starts_with("roadhaul ")) << version.out;

  Printed help = Invoke({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("Exit status:"), std::string::npos) << help.out;
  Printed sub = Invoke({"run", "--help"});
  EXPECT_EQ(sub.code, 0);
  EXPECT_NE(sub.out.find("Usage: roadhaul run"), std::string::npos) << sub.out;
  EXPECT_EQ(sub.out.find("Exit status:"), std::string::npos) << "the closing notes are the top level's only";
}

// A subcommand's options are built only when it is named on the command line: its help and its
// parse must still see every one of them, whichever subcommands stand beside it.
TEST(CommandLine, EachSubcommandHasItsOptionsWhenNamed) {
  const struct {
    std::vector<std::string> words;
    std::vector<std::string> options;
  } cases[] = {
      {{"check", "--help"}, {"DIR", "--scenes"}},
      {{"store", "--help"}, {"--save", "--fresh", "--fps", "--trace", "--trace-extra", "--scenes"}},
      {{"run", "--help"}, {"SCRIPT", "--save", "--fresh", "--realtime", "--picture", "--report", "Script commands"}},
      {{"play", "--help"}, {"--save", "--fresh", "--trace-format", "Commands (help at the prompt"}},
      {{"run", "store", "--help"}, {"SCRIPT", "--report"}},  // a script named like a subcommand
  };
  for (const auto& c : cases) {
    Printed p = Invoke(c.words);
    EXPECT_EQ(p.code, 0) << c.words.front() << ": " << p.err;
    // Looks at the help on the normal output; the error stream is only shown when the exit code is
    // wrong.
    for (const std::string& o : c.options) EXPECT_NE(p.out.find(o), std::string::npos) << o << " in:\n" << p.out;
  }
  Printed top = Invoke({"--help"});
  // The line break, the two spaces and the space after the name tie it to the start of its own
  // row, so a mention elsewhere in the help does not count.
  for (const char* sub : {"check", "store", "run", "play", "report"})
    EXPECT_NE(top.out.find(std::string("\n  ") + sub + " "), std::string::npos) << sub << " in:\n" << top.out;
}

}  // namespace
