#include "app/harness/trace.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/harness/chrome_trace.h"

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
  file_ = std::fopen(file.c_str(), "w");
  if (!file_) {
    error = "cannot write the trace file '" + file.string() + "'";
    return false;
  }
  if (format == TraceFormat::Chrome) {
    chrome_ = std::make_unique<ChromeTraceWriter>(file_, fps);
    return true;
  }
  nlohmann::json head = {{"roadhaul_trace", 1}, {"fps", fps}};
  std::fputs((head.dump() + "\n").c_str(), file_);
  return true;
}

Trace::~Trace() {
  if (sink_) eng::Log::RemoveSink(sink_);
  if (chrome_) chrome_->End();
  if (file_) std::fclose(file_);
}

void Trace::Watch(const eng::World* world) {
  world_ = world;
  mainThread_ = std::this_thread::get_id();
}

void Trace::OnEvent(std::string_view kind, std::string_view subject, std::string_view detail) {
  if (!file_ && !kept_) return;
  if (world_ && std::this_thread::get_id() == mainThread_) {
    frame_ = world_->clock().frame;
    time_ = world_->clock().gameTime;
  }
  // Game time to the microsecond: the clock sums float frame times, the rest is noise.
  const double time = std::round(time_.load() * 1e6) / 1e6;
  if (kept_ || chrome_) {
    std::lock_guard lock(mutex_);
    if (kept_) kept_->push_back({frame_.load(), time, std::string(kind), std::string(subject), std::string(detail)});
    if (chrome_) chrome_->Write(frame_.load(), time, kind, subject, detail);
    if (!file_ || chrome_) return;
  }
  nlohmann::json line = {{"frame", frame_.load()}, {"time", time}, {"event", kind}};
  if (!subject.empty()) line["subject"] = subject;
  if (!detail.empty()) line["detail"] = detail;
  // Bytes that are not UTF-8 (a store value can hold any) are replaced rather than refused.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard lock(mutex_);
  std::fputs(text.c_str(), file_);
}

void Trace::Flush() {
  std::lock_guard lock(mutex_);
  if (file_) std::fflush(file_);
}

std::shared_ptr<eng::LogSink> Trace::logSink() {
  if (!sink_) sink_ = std::make_shared<TraceSink>(*this);
  return sink_;
}

}  // namespace app
