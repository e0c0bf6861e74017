/*
 * Records life-cycle steps, contacts and operations as "label:event" strings, so a test can
 * compare the order of events with a plain list. Recorder's overrides all go through Note, which
 * appends to the vector behind Journal. Scene turns a callable into a scene source, AddRecorder
 * attaches a labelled Recorder, and Count looks entries up afterwards. The journal is shared by
 * every world in the process, so a test clears it before relying on its contents.
 */
#pragma once
// Small components that write what happens to them into a shared journal.

#include <string>
#include <vector>

#include "engine/engine.h"

namespace fixture {

// The static local is built on first use, and since the function is inline all including files
// share the one vector.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Recorder : public eng::Component {
  ROADHAUL_COMPONENT(Recorder)
 public:
  static void Describe(eng::TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label);
    t.Op("Mark", &Recorder::Mark);
    t.Op("MarkWith", &Recorder::MarkWith);
    t.Sequence("Ticker", &Recorder::Ticker);
  }

  std::string label = "r";
  bool recordFrames = false;

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override {
    if (recordFrames) Note("frame");
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnContactEnter(eng::SceneObject& other) override { Note("enter " + other.tag()); }
  void OnContactStay(eng::SceneObject& other) override { Note("stay " + other.tag()); }
  void OnContactLeave(eng::SceneObject& other) override { Note("leave " + other.tag()); }

  void Mark() { Note("mark"); }
  void MarkWith(int n) { Note("mark " + std::to_string(n)); }

  // Notes a tick every `every` seconds of game time, forever.
  eng::TimedSequence Ticker() {
    for (int i = 0;; ++i) {
      // The wait comes before the note, so "tick 0" is written after one second, not at the start.
      co_await eng::Wait(1.0);
      Note("tick " + std::to_string(i));
    }
  }

  void Note(const std::string& what) { Journal().push_back(label + ":" + what); }
};

inline std::shared_ptr<eng::SceneSource> Scene(std::function<void(eng::World&)> fill) {
  return std::make_shared<eng::FunctionSceneSource>([fill](eng::World& w, eng::Scene&) { fill(w); });
}

inline Recorder& AddRecorder(eng::SceneObject& o, std::string label) {
  auto& r = o.Add<Recorder>();
  // The label is set after Add returns, so anything noted during Add would carry the default "r".
  r.label = std::move(label);
  return r;
}

// Counts of a journal entry.
inline int Count(const std::string& entry) {
  int n = 0;
  // Compares whole entries: "truck:enter" does not count "truck:enter Door".
  for (const auto& e : Journal()) n += e == entry;
  return n;
}

constexpr double kFrame = 1.0 / 60.0;

}  // namespace fixture
