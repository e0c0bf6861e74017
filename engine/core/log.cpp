/*
 * Delivers log lines to the attached sinks, holding one process-wide mutex for the whole delivery.
 * Adding and removing sinks takes the same mutex, so the list cannot change under a running Write.
 * That mutex is not recursive: a sink must not log, or add or remove sinks, from its own Write.
 * CaptureSink has a second mutex because its readers do not hold the first.
 */
#include "engine/core/log.h"

#include "engine/core/printable.h"

#include <algorithm>

namespace eng {
namespace {

struct Sinks {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> list;
};

// Built on first use, so static initialisers in other files can log whatever order they run in.
Sinks& TheSinks() {
  static Sinks sinks;
  return sinks;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  Sinks& sinks = TheSinks();
  std::lock_guard lock(sinks.mutex);
  // Leaves before the text is copied, so a line without listeners costs no string.
  if (sinks.list.empty()) return;
  LogLine line{level, std::string(text)};
  // Levels compare in enum order: a sink whose least is Warning skips Info and takes Warning and
  // Error.
  for (const auto& sink : sinks.list)
    if (level >= sink->least()) sink->Write(line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  Sinks& sinks = TheSinks();
  std::lock_guard lock(sinks.mutex);
  sinks.list.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  Sinks& sinks = TheSinks();
  std::lock_guard lock(sinks.mutex);
  // Compares pointers: a sink added twice loses both entries, and an unknown one changes nothing.
  std::erase(sinks.list, sink);
}

void Log::ClearSinks() {
  Sinks& sinks = TheSinks();
  std::lock_guard lock(sinks.mutex);
  sinks.list.clear();
}

void StderrSink::Write(const LogLine& line) {
  // Game text can hold a player's bytes (a name, a store value): escaped and cut for the terminal.
  const std::string text = Printable(line.text, 16 * 1024, /*keepNewlines=*/true);
  std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level), text.c_str());
}

FileSink::FileSink(const std::string& path, LogLevel least) : LogSink(least) {
  file_ = std::fopen(path.c_str(), "a");
}

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

void FileSink::Write(const LogLine& line) {
  // A file that could not be opened drops its lines silently; ok() tells the owner.
  if (!file_) return;
  std::fprintf(file_, "[%s] %s\n", LogLevelName(line.level), line.text.c_str());
  std::fflush(file_);
}

void CaptureSink::Write(const LogLine& line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

std::vector<LogLine> CaptureSink::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

size_t CaptureSink::Count() const {
  std::lock_guard lock(mutex_);
  return lines_.size();
}

// Passing an earlier Count() as `from` limits the search to lines written since; a `from` past the
// end finds nothing.
bool CaptureSink::Contains(std::string_view text, size_t from) const {
  std::lock_guard lock(mutex_);
  for (size_t i = from; i < lines_.size(); ++i)
    if (lines_[i].text.find(text) != std::string::npos) return true;
  return false;
}

bool CaptureSink::Contains(LogLevel level, std::string_view text, size_t from) const {
  std::lock_guard lock(mutex_);
  for (size_t i = from; i < lines_.size(); ++i)
    if (lines_[i].level == level && lines_[i].text.find(text) != std::string::npos) return true;
  return false;
}

void CaptureSink::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace eng
