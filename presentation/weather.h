#pragma once
// Weather: the endless day cycle of the mission, five phases of 60 s (Evening, Night, Morning,
// Rain, AfterNoon) after a first 30 s of evening sky. At each phase start the sky switches to the
// phase's material; 30 s in, the sky blends toward the next one while the ambient colour, the
// sun's colour and direction and the ambient loop ease into the phase's look (SmoothChange).
// Night switches the night objects, the truck's lights and the lit buildings on, morning off;
// rain switches the rain effects and the wet road on, the afternoon and the evening off again.
//
// Looks are numbered by the phase that eases into them: 0 Morning, 1 Rain, 2 AfterNoon,
// 3 Evening, 4 Night; each look list has one entry per look. A look transition adds a new
// ambient source to this object and, when done, destroys the old one: the only objects the
// game's components create at run time.

#include "engine/engine.h"
#include "engine/services/services.h"
#include "state/statics.h"

class SkyboxBlender;
class ForNight;

// Everything the cycle changes.
struct FreeMode {
  eng::List<eng::Ref<eng::SceneObject>> SkyThings;  // [0] night objects, [1] rain objects
  eng::Ref<eng::Material> Morning;
  eng::Ref<eng::Material> Rain;
  eng::Ref<eng::Material> AfterNoon;
  eng::Ref<eng::Material> Evening;
  eng::Ref<eng::Material> MidNight;
  eng::Ref<SkyboxBlender> Materials;
  eng::List<eng::Color> skyboxColors;
  eng::List<eng::Color> directionalColors;
  eng::List<eng::Quat> lightRotations;
  eng::Ref<eng::Light> directionalLight;
  float transitionDuration = 2.0f;
  eng::List<eng::Ref<eng::AudioClip>> audioClips;
  eng::Ref<eng::AudioSource> audioSource;
  static void Describe(eng::RecordBuilder<FreeMode>& r);
};

class Weather : public eng::Component {
  ROADHAUL_COMPONENT(Weather)
 public:
  static void Describe(eng::TypeBuilder<Weather>& t);

  static constexpr float kPhaseWork = 30.0f;  // seconds into a phase its work is done
  static constexpr float kNewLoopVolume = 0.3f;

  static inline eng::Ref<Weather>& Instance = statics::weather;
  FreeMode freeMode;
  eng::Ref<eng::Animator> Rain;
  eng::Ref<ForNight> Alltexture;

  void OnCreate() override;
  void OnFirstFrame() override;

  // Phase starts.
  void EveningTime();
  void NightTime();
  void MorningTime();
  void RainTime();
  void AfterNoonTime();

  eng::TimedSequence StartWait();
  eng::TimedSequence Wait4();  // Evening
  eng::TimedSequence Wait5();  // Night
  eng::TimedSequence Wait1();  // Morning
  eng::TimedSequence Wait2();  // Rain
  eng::TimedSequence Wait3();  // AfterNoon
  eng::TimedSequence SmoothChange(int index);
  eng::TimedSequence SmoothGB0to1();
  eng::TimedSequence SmoothGB1to0();

  // The phase whose sequence runs ("Evening" ... "AfterNoon"), or "" before the first one.
  const char* Phase() const;

 private:
  void BeginPhase(const eng::Ref<eng::Material>& sky, const char* sequence);
  eng::TimedSequence SmoothGB(bool on);
};
