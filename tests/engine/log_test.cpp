/*
 * Sends four lines through eng::Log and checks that a capture sees them all, while a file sink
 * keeps those at Warning or above written before its removal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace {

TEST(Log, SinksSeeLinesAtOrAboveTheirLevelInOrder) {
  // The process id keeps test runs at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() / ("roadhaul-log-" + std::to_string(::getpid()) + ".txt");
  std::filesystem::remove(path);
  auto file = std::make_shared<eng::FileSink>(path.string(), eng::LogLevel::Warning);
  ASSERT_TRUE(file->ok());
  eng::ScopedCapture all;
  eng::Log::AddSink(file);
  eng::Log::Info("engine started");
  eng::Log::Warning("slow frame");
  eng::Log::Error("Scene 'x' cannot be loaded");
  eng::Log::RemoveSink(file);
  eng::Log::Error("after removal");
  // Gives up the test's hold on the sink before the file is read.
  file.reset();

  EXPECT_EQ(all->Count(), 4u);
  EXPECT_TRUE(all->Contains(eng::LogLevel::Info, "engine started"));
  EXPECT_FALSE(all->Contains(eng::LogLevel::Error, "engine started"));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[warning] slow frame\n[error] Scene 'x' cannot be loaded\n");
  std::filesystem::remove(path);
}

}  // namespace
