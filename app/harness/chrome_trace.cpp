/*
 * Turns a stream of trace events into one JSON array, written piece by piece to a file the caller
 * has opened. The constructor writes the opening bracket and names the fixed threads, Write sorts
 * each event into a duration, a counter or an instant, and End closes whatever is still running.
 * The elements go through Emit, which places the commas. State kept between calls ties an end to
 * its begin: open_ by sequence id, laneFreedAt_ by lane, scene_ for the current scene.
 */
#include "app/harness/chrome_trace.h"

#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace app {

namespace {
constexpr int kPid = 1;
// Thread ids in the viewer. Sequence lanes count up without a bound from 10, so a new fixed thread
// needs an id below that.
constexpr int kEvents = 1, kScenes = 2, kLog = 3, kPositions = 4, kFirstSequenceLane = 10;

nlohmann::json Event(const char* ph, std::string_view name, double ts, int tid) {
  return {{"ph", ph}, {"name", name}, {"ts", ts}, {"pid", kPid}, {"tid", tid}};
}

// "12 StartWait" -> 12, "StartWait"; "12" -> 12, "".
uint64_t SequenceId(std::string_view detail, std::string_view& name) {
  const size_t space = detail.find(' ');
  name = space == std::string_view::npos ? std::string_view() : detail.substr(space + 1);
  return std::strtoull(std::string(detail.substr(0, space)).c_str(), nullptr, 10);
}
}  // namespace

ChromeTraceWriter::ChromeTraceWriter(std::FILE* file, int fps) : file_(file) {
  std::fputs("[\n", file_);
  nlohmann::json process = Event("M", "process_name", 0, kEvents);
  process["args"] = {{"name", "roadhaul"}, {"fps", fps}, {"roadhaul_trace", 1}};
  Emit(process.dump());
  NameThread(kEvents, "events");
  NameThread(kScenes, "scenes");
  NameThread(kLog, "log");
  NameThread(kPositions, "positions");
}

void ChromeTraceWriter::NameThread(int tid, const std::string& name) {
  nlohmann::json m = Event("M", "thread_name", 0, tid);
  m["args"] = {{"name", name}};
  Emit(m.dump());
  nlohmann::json order = Event("M", "thread_sort_index", 0, tid);
  order["args"] = {{"sort_index", tid}};
  Emit(order.dump());
}

void ChromeTraceWriter::Emit(const std::string& json) {
  // The comma goes before each element but the first, so the array has no trailing comma whenever
  // it is closed.
  if (!first_) std::fputs(",\n", file_);
  first_ = false;
  std::fputs(json.c_str(), file_);
}

// The lowest lane with nothing running, that did not come free at this very timestamp (a viewer
// may sort an end and a begin of equal time either way).
int ChromeTraceWriter::SequenceLane(double ts) {
  for (size_t k = 0; k < laneFreedAt_.size(); ++k) {
    // The comparison is strict: a lane freed at 2000 is refused to a sequence starting at 2000 and
    // taken by one starting at 2001.
    if (laneFreedAt_[k] >= 0 && laneFreedAt_[k] < ts) {
      laneFreedAt_[k] = -1;
      return static_cast<int>(k);
    }
  }
  laneFreedAt_.push_back(-1);
  const int lane = static_cast<int>(laneFreedAt_.size()) - 1;
  // The thread is named before its first begin is written; lane 0 is thread 10, shown as
  // "sequences 1".
  NameThread(kFirstSequenceLane + lane, "sequences " + std::to_string(lane + 1));
  return lane;
}

void ChromeTraceWriter::Write(uint64_t frame, double time, std::string_view event, std::string_view subject,
                              std::string_view detail) {
  if (ended_) return;
  // Seconds become whole microseconds, 1.5 giving 1500000, so SequenceLane compares rounded
  // values.
  const double ts = std::round(time * 1e6);
  last_ = std::max(last_, ts);
  const auto dump = [](const nlohmann::json& j) {
    // By default dump throws on text that is not valid UTF-8; this handler puts a replacement
    // character there instead.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  if (event == "sequence.start" || event == "sequence.end") {
    std::string_view name;
    const uint64_t id = SequenceId(detail, name);
    if (event == "sequence.start") {
      const int lane = SequenceLane(ts);
      const std::string shown(name.empty() ? std::string_view("sequence") : name);
      open_[id] = {lane, shown};
      nlohmann::json b = Event("B", shown, ts, kFirstSequenceLane + lane);
      b["cat"] = "sequence";
      b["args"] = {{"component", subject}, {"frame", frame}, {"id", id}};
      Emit(dump(b));
    } else if (auto it = open_.find(id); it != open_.end()) {
      // The end takes its name and lane from the stored start. An end whose id is not open is
      // dropped.
      Emit(dump(Event("E", it->second.name, ts, kFirstSequenceLane + it->second.lane)));
      laneFreedAt_[it->second.lane] = ts;
      open_.erase(it);
    }
    return;
  }
  if (event == "scene.loaded") {
    if (sceneOpen_) Emit(dump(Event("E", scene_, ts, kScenes)));
    scene_ = subject;
    nlohmann::json b = Event("B", subject, ts, kScenes);
    b["cat"] = "scene";
    b["args"] = {{"build index", detail}, {"frame", frame}};
    Emit(dump(b));
    // There is no return here: a scene load goes on to be written as an instant event as well.
    sceneOpen_ = true;
  }
  if (event == "sample.speed" || event == "time.scale") {
    nlohmann::json c = Event("C", event == "time.scale" ? "time scale" : std::string(subject) + " speed", ts, kEvents);
    const double value = std::strtod(std::string(detail).c_str(), nullptr);
    c["args"] = {{event == "time.scale" ? "scale" : "km/h", value}};
    Emit(dump(c));
    return;
  }
  const int tid = event == "log" ? kLog : event.starts_with("sample.") ? kPositions : kEvents;
  nlohmann::json i = Event("i", event, ts, tid);
  i["s"] = "t";
  // The category is the part before the first dot, "audio" for "audio.play"; without a dot it is
  // the whole name.
  i["cat"] = event.substr(0, event.find('.'));
  i["args"] = {{"frame", frame}};
  if (!subject.empty()) i["args"]["subject"] = subject;
  if (!detail.empty()) i["args"]["detail"] = detail;
  Emit(dump(i));
}

void ChromeTraceWriter::End() {
  // A second End does nothing, and Write ignores events after the first, so nothing can follow the
  // closing bracket.
  if (ended_) return;
  for (const auto& [id, open] : open_) {
    (void)id;
    Emit(Event("E", open.name, last_, kFirstSequenceLane + open.lane).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  open_.clear();
  if (sceneOpen_) Emit(Event("E", scene_, last_, kScenes).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  sceneOpen_ = false;
  std::fputs("\n]\n", file_);
  ended_ = true;
}

}  // namespace app
