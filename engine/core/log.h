#pragma once
// The engine log: information, warning and error lines, written to every attached sink.
//
// Process-wide, like a device's system log. Writing is safe from any thread (a mutex guards the
// sink list and each write); sinks see lines in the order they were written. With no sink
// attached a line goes nowhere. Lines carry no formatting of their own: callers pass final text.

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  explicit LogSink(LogLevel least = LogLevel::Info) : least_(least) {}
  virtual ~LogSink() = default;
  LogLevel least() const { return least_; }
  virtual void Write(const LogLine& line) = 0;

 private:
  LogLevel least_;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  static void ClearSinks();
};

// "[error] text" lines on stderr.
class StderrSink : public LogSink {
 public:
  using LogSink::LogSink;
  void Write(const LogLine& line) override;
};

// Appends "[level] text" lines to a file, flushed per line so a crash keeps what was written.
class FileSink : public LogSink {
 public:
  explicit FileSink(const std::string& path, LogLevel least = LogLevel::Info);
  ~FileSink() override;
  bool ok() const { return file_ != nullptr; }
  void Write(const LogLine& line) override;

 private:
  std::FILE* file_ = nullptr;
};

// Keeps every line in memory: for tests and for the script runner's `expect log`.
class CaptureSink : public LogSink {
 public:
  using LogSink::LogSink;
  void Write(const LogLine& line) override;
  std::vector<LogLine> Lines() const;
  size_t Count() const;
  // True when a line at or after `from` contains `text`.
  bool Contains(std::string_view text, size_t from = 0) const;
  bool Contains(LogLevel level, std::string_view text, size_t from = 0) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

// Attaches a capture sink for the lifetime of the guard (tests).
class ScopedCapture {
 public:
  ScopedCapture() : sink_(std::make_shared<CaptureSink>()) { Log::AddSink(sink_); }
  ~ScopedCapture() { Log::RemoveSink(sink_); }
  CaptureSink& operator*() const { return *sink_; }
  CaptureSink* operator->() const { return sink_.get(); }

 private:
  std::shared_ptr<CaptureSink> sink_;
};

}  // namespace eng
