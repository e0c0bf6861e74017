/*
 * Checks the command that prints a saved game's store, above all that it reads without changing
 * anything. Each test sets up a save folder in some state (absent, good, broken, or with a folder
 * in the store file's place), prints it through the program's own function with both streams
 * captured, and compares the exit code, the text and what is left on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/harness/program.h"

namespace {

namespace fs = std::filesystem;

struct Printed {
  int code;
  std::string out, err;
};

class StoreCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    options.saveDir = fs::temp_directory_path() / ("roadhaul-program-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears the folder but does not create it, because the first test needs to see that printing
    // leaves it absent. Write makes it when a test needs a file.
    fs::remove_all(options.saveDir);
  }
  void TearDown() override { fs::remove_all(options.saveDir); }

  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // Prints with the fixture's current options, so a test changes the files on disk between calls
  // and not the call itself.
  Printed Print() {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Printed p;
    p.code = app::PrintStore(options);
    p.out = ::testing::internal::GetCapturedStdout();
    p.err = ::testing::internal::GetCapturedStderr();
    return p;
  }
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(options.saveDir)) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  app::Options options;
};

TEST_F(StoreCommand, PrintsTheFileOrTheEmptyStoreWhenThereIsNone) {
  Printed none = Print();
  EXPECT_EQ(none.code, 0) << none.err;
  EXPECT_NE(none.out.find("\"entries\": []"), std::string::npos) << none.out;
  EXPECT_FALSE(fs::exists(options.saveDir));  // only reads: not even the folder is made

  Write(options.storeFile(), R"({"roadhaul_store": 1, "entries": [{"key": "TotalCash", "int": 500}]})");
  Printed some = Print();
  EXPECT_EQ(some.code, 0) << some.err;
  EXPECT_NE(some.out.find("\"TotalCash\""), std::string::npos) << some.out;
  EXPECT_NE(some.out.find("500"), std::string::npos) << some.out;
}

// A game may be flushing beside it: its temporary file and a broken store stay as they are.
TEST_F(StoreCommand, ABrokenStoreIsAnErrorAndNothingIsMovedOrDeleted) {
  // This is valid JSON with text where a number belongs, so the refusal comes from checking the
  // entry and not from parsing.
  const std::string broken = R"({"roadhaul_store": 1, "entries": [{"key": "TotalCash", "int": "lots"}]})";
  Write(options.storeFile(), broken);
  Write(options.saveDir / "store.json.tmp-game", "half written");
  Printed p = Print();
  EXPECT_EQ(p.code, 1);
  EXPECT_TRUE(p.out.empty()) << p.out;
  EXPECT_NE(p.err.find("cannot read the store '" + options.storeFile().string() + "': "), std::string::npos) << p.err;
  // Exactly these two names may remain: a store moved aside would show up under a new name, and a
  // cleaned-up temporary file would be absent.
  EXPECT_EQ(Files(), (std::vector<std::string>{"store.json", "store.json.tmp-game"}));
  std::ifstream in(options.storeFile(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken);

  fs::remove(options.storeFile());
  // The path exists but holds a folder, which must give an error and not pass for a missing store,
  // which prints as empty with exit code 0.
  fs::create_directories(options.storeFile());  // not a file at all
  Printed dir = Print();
  EXPECT_EQ(dir.code, 1);
  EXPECT_NE(dir.err.find("not a regular file"), std::string::npos) << dir.err;
}

}  // namespace
