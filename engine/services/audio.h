#pragma once
// Audio: clips, sources, listeners and the master volume. Nothing is heard; what is kept is what
// a player would hear, so that game code and tests can check it.
//
// AudioSource plays one clip at a time (Play restarts it from the beginning when it is already
// playing) and any number of overlapping one-shots over it. A clip that does not loop ends after
// its `length` in game seconds, and so does each one-shot; isPlaying() is true while the clip or
// any one-shot still sounds. Playing needs an active, enabled source: a disabled source plays
// nothing, and disabling or deactivating a source stops it. `playOnEnable` starts the clip each
// time the source is enabled (a scene's ambient loop). `loop` is read as the clip plays, so it
// may be set just after Play. timesStarted() counts every clip start and one-shot. At most
// kMaxOneShots one-shots sound at once; a new one replaces the oldest. Nothing runs per frame:
// playing state is worked out from the game clock when asked.
//
// AudioListener is the ear; its enabled flag is what the game switches. The Audio service holds
// the master volume (the listener volume) and knows the listeners that are active and enabled.
// A source's audibleVolume() puts the three together.
//
// Trace: "audio.play" (subject: the source's path, detail: the clip) and "audio.stop".
//
// Asset entry: { "kind": "AudioClip", "name": "Horn", "length": 1.5 }  (seconds, 0 or more)

#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/core/component.h"
#include "engine/scene/world.h"

namespace eng {

class AudioClip : public Asset {
 public:
  static constexpr const char* kAssetKind = "AudioClip";
  explicit AudioClip(std::string name = {}, float length = 0.0f) : length(length) { SetName(std::move(name)); }
  std::string_view kind() const override { return kAssetKind; }

  float length;  // seconds
};

class AudioSource : public Component {
  ROADHAUL_COMPONENT(AudioSource)
 public:
  static void Describe(TypeBuilder<AudioSource>& t);
  static constexpr size_t kMaxOneShots = 32;

  Ref<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  bool loop = false;
  bool playOnEnable = false;

  // Starts `clip` from its beginning; nothing without a clip or while disabled.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays a clip once over whatever plays, at volume x volumeScale.
  void PlayOneShot(Ref<AudioClip> oneShot, float volumeScale = 1.0f);
  void PlayOneShot() { PlayOneShot(clip); }  // the source's own clip

  bool isPlaying() const;
  // True while the clip itself (not a one-shot) plays.
  bool clipPlaying() const;
  int timesStarted() const { return timesStarted_; }
  int oneShotsPlaying() const;
  // What the player hears of this source: 0 when nothing plays or no listener is on, else
  // volume x master volume, each clamped to 0..1.
  float audibleVolume() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    std::string clip;
    double ends;
    float volumeScale;
  };
  double Now() const;
  void Started(const std::string& clipName);

  bool playing_ = false;
  double startedAt_ = 0;
  Ref<AudioClip> playingClip_;
  std::vector<Voice> oneShots_;
  int timesStarted_ = 0;
};

class AudioListener : public Component {
  ROADHAUL_COMPONENT(AudioListener)
 public:
  static void Describe(TypeBuilder<AudioListener>& t);
  void OnEnable() override;
  void OnDisable() override;
};

class Audio : public Service {
 public:
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float v);
  // The active, enabled listeners, in the order they came on.
  const std::vector<AudioListener*>& listeners() const { return listeners_; }
  bool hearing() const { return !listeners_.empty(); }

 private:
  friend class AudioListener;
  float masterVolume_ = 1.0f;
  std::vector<AudioListener*> listeners_;
};

}  // namespace eng
