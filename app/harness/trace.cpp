/*
 * Turns events into lines of a trace file, as JSON Lines or through a Chrome trace writer, and can
 * copy them into a list held in memory. World events and log lines meet in OnEvent, which stamps
 * them with the watched world's frame and time. One mutex guards the file and the kept list, since
 * log lines can come from other threads. The first write error closes the file and stays in
 * error_, which makes Close return false.
 */
#include "app/harness/trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "app/harness/chrome_trace.h"
#include "engine/core/printable.h"

namespace app {

namespace {
class TraceSink : public eng::LogSink {
 public:
  explicit TraceSink(Trace& trace) : trace_(trace) {}
  void Write(const eng::LogLine& line) override { trace_.OnEvent("log", eng::LogLevelName(line.level), line.text); }

 private:
  Trace& trace_;
};
}  // namespace

bool Trace::Open(const std::filesystem::path& file, int fps, std::string& error, TraceFormat format) {
  path_ = file;
  file_ = std::fopen(file.c_str(), "w");
  if (!file_) {
    error = "cannot write the trace file '" + eng::Printable(file.string()) + "': " + std::strerror(errno);
    return false;
  }
  if (format == TraceFormat::Chrome) {
    // file_ stays owned by Trace: Close ends this writer first and closes the file after it.
    chrome_ = std::make_unique<ChromeTraceWriter>(file_, fps);
    return true;
  }
  nlohmann::json head = {{"roadhaul_trace", 1}, {"fps", fps}};
  std::fputs((head.dump() + "\n").c_str(), file_);
  return true;
}

Trace::~Trace() {
  // The sink holds a reference to this Trace, so it leaves the log before the members go.
  if (sink_) eng::Log::RemoveSink(sink_);
  Close();
}

// With the mutex held.
void Trace::NoteWriteError() {
  if (!file_ || !std::ferror(file_) || !error_.empty()) return;
  error_ = "cannot write the trace file '" + eng::Printable(path_.string()) + "': " +
           std::strerror(errno ? errno : EIO);
  std::fclose(file_);  // what is lost is lost; stop trying
  file_ = nullptr;
  chrome_.reset();
}

bool Trace::Close() {
  std::lock_guard lock(mutex_);
  if (chrome_) chrome_->End();
  chrome_.reset();
  if (file_) {
    // Cleared so that an errno left by an earlier call is not reported; if it is still 0 after a
    // failure, the message falls back to EIO.
    errno = 0;
    if (std::fflush(file_) != 0) NoteWriteError();
  }
  if (file_) {
    errno = 0;
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!ok && error_.empty())
      error_ = "cannot write the trace file '" + eng::Printable(path_.string()) + "': " + std::strerror(errno ? errno : EIO);
  }
  return error_.empty();
}

// Must be called on the thread that runs the world, because that thread becomes the one allowed to
// read the clock.
void Trace::Watch(const eng::World* world) {
  world_ = world;
  mainThread_ = std::this_thread::get_id();
}

void Trace::OnEvent(std::string_view kind, std::string_view subject, std::string_view detail) {
  if (world_ && std::this_thread::get_id() == mainThread_) {
    frame_ = world_->clock().frame;
    time_ = world_->clock().gameTime;
  }
  // Game time to the microsecond: the clock sums float frame times, the rest is noise.
  const double time = std::round(time_.load() * 1e6) / 1e6;
  // Without Chrome the kept copy is not the end: control falls through to the JSON line, which
  // takes the mutex again.
  if (kept_ || chrome_) {
    std::lock_guard lock(mutex_);
    if (kept_) kept_->push_back({frame_.load(), time, std::string(kind), std::string(subject), std::string(detail)});
    if (chrome_) {
      errno = 0;
      chrome_->Write(frame_.load(), time, kind, subject, detail);
      NoteWriteError();
      return;
    }
  }
  nlohmann::json line = {{"frame", frame_.load()}, {"time", time}, {"event", kind}};
  if (!subject.empty()) line["subject"] = subject;
  if (!detail.empty()) line["detail"] = detail;
  // Bytes that are not UTF-8 (a store value can hold any) are replaced rather than refused.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard lock(mutex_);
  if (!file_) return;
  errno = 0;
  if (std::fputs(text.c_str(), file_) == EOF) NoteWriteError();
}

void Trace::Flush() {
  std::lock_guard lock(mutex_);
  if (!file_) return;
  errno = 0;
  if (std::fflush(file_) != 0) NoteWriteError();
}

std::shared_ptr<eng::LogSink> Trace::logSink() {
  if (!sink_) sink_ = std::make_shared<TraceSink>(*this);
  return sink_;
}

}  // namespace app
