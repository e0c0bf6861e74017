#pragma once
// The trace: one JSON object a line (JSON Lines) for everything a player or QA could see change.
//
//   {"roadhaul_trace":1,"fps":60}                                   first line
//   {"frame":12,"time":0.2,"event":"object.active","subject":"Canvas/Panel","detail":"true"}
// "frame" and "time" (game seconds) are the world's clock when the change happened. The events
// are the world's observer events (object.active, scene.load, scene.loaded, time.scale,
// ui.text, ui.slider, ui.click, audio.play, audio.stop, app.*, ads ...), the store's
// ("store.set": subject the key, detail the value; "store.flush": detail the file) and every
// log line ("log": subject the level, detail the text). The README lists them all.

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "app/harness/chrome_trace.h"
#include "app/harness/trace_record.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace app {

class Trace : public eng::WorldObserver {
 public:
  // False (with `error`) when the file cannot be written.
  bool Open(const std::filesystem::path& file, int fps, std::string& error,
            TraceFormat format = TraceFormat::JsonLines);
  // Also every line into `into`, with or without a file.
  void Keep(TraceRecords* into) { kept_ = into; }
  ~Trace() override;

  void OnEvent(std::string_view kind, std::string_view subject, std::string_view detail) override;
  // The clock lines carry: read from the world on its own thread, else the last one seen there.
  void Watch(const eng::World* world);
  void Flush();  // once a frame, so a crash keeps what came before
  // Flushes and closes the file. False when any line could not be written (a full disk,
  // /dev/full): `error()` says why.
  bool Close();
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // A sink that writes every log line into the trace.
  std::shared_ptr<eng::LogSink> logSink();

 private:
  void NoteWriteError();
  std::FILE* file_ = nullptr;
  std::unique_ptr<ChromeTraceWriter> chrome_;  // --trace-format chrome: writes file_
  TraceRecords* kept_ = nullptr;
  std::mutex mutex_;  // log lines may come from another thread
  std::atomic<uint64_t> frame_{0};
  std::atomic<double> time_{0};
  std::shared_ptr<eng::LogSink> sink_;
  const eng::World* world_ = nullptr;
  std::thread::id mainThread_;
  std::filesystem::path path_;
  std::string error_;  // the first write error; writing stops there
};

}  // namespace app
