/*
 * Stores named bool parameters for animators, works out cut-scene playback from the game clock,
 * and builds timeline assets from their JSON entries. A player's position lives in one of two
 * fields: the backdated start time while playing_ is set, the held position otherwise. Play, Stop
 * and SetTime write those fields, and time() and isPlaying() derive their answers from them.
 */
#include "engine/services/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/data/asset_props.h"
#include "engine/core/scene_object.h"
#include "engine/scene/world.h"

namespace eng {

ROADHAUL_REGISTER(Animator)
ROADHAUL_REGISTER(TimelinePlayer)

void Animator::Describe(TypeBuilder<Animator>& t) { t.Field("parameters", &Animator::parameters); }

void TimelinePlayer::Describe(TypeBuilder<TimelinePlayer>& t) {
  t.Field("timeline", &TimelinePlayer::timeline)
      .Field("playOnEnable", &TimelinePlayer::playOnEnable)
      .Op("Play", &TimelinePlayer::Play)
      .Op("Stop", &TimelinePlayer::Stop);
}

// ---- Animator

void Animator::SetBool(std::string_view name, bool value) {
  AnimatorBool* slot = nullptr;
  for (AnimatorBool& p : parameters)
    if (p.name == name) slot = &p;
  // An unchanged value leaves no trace, but a name not seen before is added and traced even when
  // its value is false.
  if (slot && slot->value == value) return;
  if (slot)
    slot->value = value;
  else
    parameters.push_back({std::string(name), value});
  World& w = world();
  if (w.observed()) w.Notify("animator.bool", object().Path(), std::string(name) + (value ? "=true" : "=false"));
}

bool Animator::GetBool(std::string_view name) const {
  for (const AnimatorBool& p : parameters)
    if (p.name == name) return p.value;
  return false;
}

// ---- TimelinePlayer

double TimelinePlayer::Now() const { return world().gameTime(); }

double TimelinePlayer::duration() const {
  const TimelineAsset* t = timeline.get();
  return t ? std::max(0.0, t->duration) : 0.0;
}

double TimelinePlayer::time() const {
  if (!playing_) return heldTime_;
  // With a start at 10 and a duration of 4, game time 12 gives 2 and game time 20 gives 4.
  return std::clamp(Now() - startedAt_, 0.0, duration());
}

// Reaching the end does not clear playing_, so the clock comparison is what ends playback.
bool TimelinePlayer::isPlaying() const { return playing_ && timeline && Now() - startedAt_ < duration(); }

void TimelinePlayer::Play() {
  if (!ActiveAndEnabled() || !timeline) return;
  if (isPlaying()) return;
  double from = playing_ ? 0.0 : heldTime_;  // playing_ here means finished: from the start
  // A held position at the end, as after SetTime(duration()) while stopped, would finish at once,
  // so it starts over.
  if (from >= duration()) from = 0;
  playing_ = true;
  // Backdating the start lets time() resume correctly: from 3 at game time 50 stores 47.
  startedAt_ = Now() - from;
  World& w = world();
  if (w.observed()) w.Notify("timeline.play", object().Path(), timeline->name());
}

void TimelinePlayer::Stop() {
  // Read before it is cleared, so stopping an idle player rewinds it without a trace event.
  const bool was = playing_;
  playing_ = false;
  heldTime_ = 0;
  World& w = world();
  if (was && w.observed()) w.Notify("timeline.stop", object().Path(), timeline ? timeline->name() : std::string());
}

void TimelinePlayer::SetTime(double seconds) {
  // std::clamp would let NaN through, and it would then stay in the stored position.
  if (std::isnan(seconds)) return;
  const double t = std::clamp(seconds, 0.0, duration());
  if (playing_)
    startedAt_ = Now() - t;
  else
    heldTime_ = t;
}

void TimelinePlayer::OnEnable() {
  if (playOnEnable) Play();
}

void TimelinePlayer::OnDisable() { Stop(); }

namespace {

std::unique_ptr<Asset> MakeTimeline(const nlohmann::json& j, AssetCatalogue&, std::string& error) {
  AssetProps p(j, error);
  float duration = 0;
  if (!p.Only({"duration"}) || !p.Number("duration", duration, true, 0.0f)) return nullptr;
  auto t = std::make_unique<TimelineAsset>("", duration);
  if (j.contains("name") && j["name"].is_string()) t->SetName(j["name"].get<std::string>());
  return t;
}

}  // namespace

ROADHAUL_ASSET_KIND(TimelineAsset, &MakeTimeline)

}  // namespace eng
