/*
 * Works out which clips would be sounding, and how loud, by comparing stored times with the game
 * clock. A source keeps its main clip as a start time and its one-shots as a list of end times;
 * Play and PlayOneShot fill these and Stop clears both. Listeners enter and leave the Audio
 * service's list as they are switched, and an empty list makes every source inaudible.
 */
#include "engine/services/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/data/asset_props.h"
#include "engine/core/scene_object.h"

namespace eng {

ROADHAUL_REGISTER(AudioSource)
ROADHAUL_REGISTER(AudioListener)

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Field("timesStarted", &AudioSource::timesStarted_)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("PlayOneShot", static_cast<void (AudioSource::*)()>(&AudioSource::PlayOneShot));
}

void AudioListener::Describe(TypeBuilder<AudioListener>&) {}

namespace {
// NaN counts as silence, since std::clamp would return it unchanged.
float Unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

double AudioSource::Now() const { return world().gameTime(); }

void AudioSource::Started(const std::string& clipName) {
  ++timesStarted_;
  if (world().observed()) world().Notify("audio.play", object().Path(), clipName);
}

void AudioSource::Play() {
  if (!ActiveAndEnabled() || !clip) return;
  playing_ = true;
  // Kept apart from `clip`, so assigning another clip during playback does not change the length
  // being measured until the next Play.
  playingClip_ = clip;
  startedAt_ = Now();
  Started(clip->name());
}

void AudioSource::Stop() {
  // Read before the state is cleared: a source whose sounds have all run out gives no stop event.
  const bool was = isPlaying();
  playing_ = false;
  playingClip_.reset();
  oneShots_.clear();
  if (was && world().observed()) world().Notify("audio.stop", object().Path());
}

void AudioSource::PlayOneShot(Ref<AudioClip> oneShot, float volumeScale) {
  if (!ActiveAndEnabled() || !oneShot) return;
  const double now = Now();
  // Ended voices are dropped first so that the limit counts only sounding ones. They can linger
  // until then, which is why oneShotsPlaying() compares times as well.
  std::erase_if(oneShots_, [now](const Voice& v) { return v.ends <= now; });
  // New voices go to the back, so the front one started first.
  if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
  // The end is fixed here: a clip of length 1.5 started at game time 10 ends at 11.5.
  oneShots_.push_back({oneShot->name(), now + std::max(0.0f, oneShot->length), volumeScale});
  Started(oneShot->name());
}

bool AudioSource::clipPlaying() const {
  if (!playing_) return false;
  const AudioClip* c = playingClip_.get();
  if (!c) return false;  // the clip asset went away
  // Clearing `loop` late ends the clip at once: length 2, started at 0 and cleared at 5, is
  // already past its end.
  return loop || Now() - startedAt_ < static_cast<double>(c->length);
}

int AudioSource::oneShotsPlaying() const {
  const double now = Now();
  return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(), [now](const Voice& v) { return v.ends > now; }));
}

bool AudioSource::isPlaying() const { return clipPlaying() || oneShotsPlaying() > 0; }

float AudioSource::audibleVolume() const {
  if (!isPlaying()) return 0.0f;
  Audio& audio = world().service<Audio>();
  if (!audio.hearing()) return 0.0f;
  // Clamping comes before multiplying, so volume 2 with master 0.5 gives 0.5, not 1.
  return Unit(volume) * Unit(audio.masterVolume());
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
  // Tests the stored state, not isPlaying(), so an ended clip is cleared too; with playing_ left
  // set, turning `loop` on later would make it sound again.
  if (playing_ || !oneShots_.empty()) Stop();
}

void AudioListener::OnEnable() {
  auto& list = world().service<Audio>().listeners_;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

// The list holds raw pointers, so a listener must leave it before it is destroyed.
void AudioListener::OnDisable() { std::erase(world().service<Audio>().listeners_, this); }

void Audio::SetMasterVolume(float v) {
  masterVolume_ = v;
  World* w = World::CurrentOrNull();
  if (w && w->observed()) w->Notify("audio.volume", "master", OpArg::Float(v).ToString());
}

namespace {

std::unique_ptr<Asset> MakeClip(const nlohmann::json& j, AssetCatalogue&, std::string& error) {
  AssetProps p(j, error);
  float length = 0;
  if (!p.Only({"length"}) || !p.Number("length", length, true, 0.0f)) return nullptr;
  auto clip = std::make_unique<AudioClip>("", length);
  if (j.contains("name") && j["name"].is_string()) clip->SetName(j["name"].get<std::string>());
  return clip;
}

}  // namespace

ROADHAUL_ASSET_KIND(AudioClip, &MakeClip)

}  // namespace eng
