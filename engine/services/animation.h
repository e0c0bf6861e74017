#pragma once
// Animation state machines and timeline players.
//
// Animator: the state machine of an animated figure or prop, driven by named bool parameters.
// The engine keeps the parameters (the states and clips behind them are scene content): SetBool
// records a value under any name, GetBool reads it (false when never set). `parameters` lists
// them in the order they were first set, for scene files (initial values) and scripts. The
// enabled flag is the component's own. Trace: "animator.bool" (subject: the object's path,
// detail "name=true|false") when a value changes.
//
// TimelinePlayer plays a TimelineAsset (a cut-scene of fixed duration). time() is the playback
// position in game seconds: it advances with the game clock while playing, so it stretches under
// the time scale, and it holds at duration() when the end is reached, where isPlaying() turns
// false. Play() starts from the held position when stopped (0 unless SetTime moved it), from 0
// when finished, and carries on when already playing; Stop() ends playback and rewinds to 0;
// SetTime moves the position. Disabling the player (or deactivating its object) stops it;
// `playOnEnable` plays it each time it is enabled. Nothing runs per frame: the position is
// worked out from the game clock when asked. Trace: "timeline.play" and "timeline.stop"
// (subject: the object's path, detail: the timeline).
//
// Asset entry: { "kind": "Timeline", "name": "Opening0", "duration": 9.9 }  (seconds, 0 or more)

#include <string>
#include <string_view>

#include "engine/data/asset.h"
#include "engine/core/component.h"
#include "engine/core/fault.h"
#include "engine/core/registry.h"

namespace eng {

struct AnimatorBool {
  std::string name;
  bool value = false;
  static void Describe(RecordBuilder<AnimatorBool>& r) {
    r.Field("name", &AnimatorBool::name).Field("value", &AnimatorBool::value);
  }
};

class Animator : public Component {
  ROADHAUL_COMPONENT(Animator)
 public:
  static void Describe(TypeBuilder<Animator>& t);

  List<AnimatorBool> parameters;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
};

class TimelineAsset : public Asset {
 public:
  static constexpr const char* kAssetKind = "Timeline";
  explicit TimelineAsset(std::string name = {}, double duration = 0) : duration(duration) { SetName(std::move(name)); }
  std::string_view kind() const override { return kAssetKind; }

  double duration;  // seconds
};

class TimelinePlayer : public Component {
  ROADHAUL_COMPONENT(TimelinePlayer)
 public:
  static void Describe(TypeBuilder<TimelinePlayer>& t);

  Ref<TimelineAsset> timeline;
  bool playOnEnable = false;

  // Nothing happens without a timeline or while disabled.
  void Play();
  void Stop();
  void SetTime(double seconds);  // clamped to 0..duration()

  double time() const;
  double duration() const;
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  double Now() const;

  bool playing_ = false;
  double startedAt_ = 0;  // game time at which playback would have been at 0
  double heldTime_ = 0;   // the position while not playing
};

}  // namespace eng
