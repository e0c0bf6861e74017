/*
 * Runs the day cycle as a ring of timed sequences. A phase method sets the sky and starts its wait
 * sequence; that sequence starts the blend and the look change halfway through, and its end calls
 * the next phase method. The blending, road, building and overlay work is handed to other
 * components, while colours, sun and sound are eased here. The sequences share freeMode, whose
 * blender target and audio source are replaced as the ring turns.
 */
#include "presentation/weather.h"

#include <algorithm>

#include "gameplay/gameplay.h"
#include "gameplay/player.h"
#include "presentation/night_blend.h"
#include "presentation/roading.h"
#include "presentation/skybox_blender.h"

ROADHAUL_REGISTER(Weather)

void FreeMode::Describe(eng::RecordBuilder<FreeMode>& r) {
  r.Field("SkyThings", &FreeMode::SkyThings)
      .Field("Morning", &FreeMode::Morning)
      .Field("Rain", &FreeMode::Rain)
      .Field("AfterNoon", &FreeMode::AfterNoon)
      .Field("Evening", &FreeMode::Evening)
      .Field("MidNight", &FreeMode::MidNight)
      .Field("Materials", &FreeMode::Materials)
      .Field("skyboxColors", &FreeMode::skyboxColors)
      .Field("directionalColors", &FreeMode::directionalColors)
      .Field("lightRotations", &FreeMode::lightRotations)
      .Field("directionalLight", &FreeMode::directionalLight)
      .Field("transitionDuration", &FreeMode::transitionDuration)
      .Field("audioClips", &FreeMode::audioClips)
      .Field("audioSource", &FreeMode::audioSource);
}

void Weather::Describe(eng::TypeBuilder<Weather>& t) {
  t.Static("Instance", &Weather::Instance);
  t.Field("freeMode", &Weather::freeMode).Field("Rain", &Weather::Rain).Field("Alltexture", &Weather::Alltexture);
  t.Op("EveningTime", &Weather::EveningTime)
      .Op("NightTime", &Weather::NightTime)
      .Op("MorningTime", &Weather::MorningTime)
      .Op("RainTime", &Weather::RainTime)
      .Op("AfterNoonTime", &Weather::AfterNoonTime);
  // These names are the strings given to StartSequence and RunningSequences, so a rename here must
  // be made there too.
  t.Sequence("StartWait", &Weather::StartWait)
      .Sequence("Wait4", &Weather::Wait4)
      .Sequence("Wait5", &Weather::Wait5)
      .Sequence("Wait1", &Weather::Wait1)
      .Sequence("Wait2", &Weather::Wait2)
      .Sequence("Wait3", &Weather::Wait3)
      .Sequence("SmoothChange", &Weather::SmoothChange)
      .Sequence("SmoothGB0to1", &Weather::SmoothGB0to1)
      .Sequence("SmoothGB1to0", &Weather::SmoothGB1to0);
}

namespace {
eng::RenderSettings& Sky() { return eng::TheWorld().service<eng::RenderSettings>(); }
}  // namespace

void Weather::OnCreate() { Instance = this; }

void Weather::OnFirstFrame() {
  freeMode.Materials->skyboxBlendMaterial = freeMode.Evening;
  freeMode.Materials->SetEnabled(true);
  freeMode.audioSource->SetEnabled(true);

  // The game opens with the AfterNoon look (2) under the evening sky. The first ease to look 3
  // comes 60 s later: 30 s in StartWait, then 30 s in Wait4.
  Sky().ambientSkyColor = freeMode.skyboxColors[2];
  freeMode.directionalLight->color = freeMode.directionalColors[2];

  freeMode.Evening->SetFloat(SkyboxBlender::kBlend, 0.0f);
  Sky().skybox = freeMode.Evening;
  StartSequence("StartWait");
}

eng::TimedSequence Weather::StartWait() {
  co_await eng::Wait(kPhaseWork);
  EveningTime();
}

// ---- Phases

void Weather::BeginPhase(const eng::Ref<eng::Material>& sky, const char* sequence) {
  Sky().skybox = sky;
  // From the second round on, the material still holds the 1 its last blend ended with, so it must
  // go back to 0.
  sky->SetFloat(SkyboxBlender::kBlend, 0.0f);
  // Repointed before the sequence runs, because the blender writes to whichever material it holds
  // at that moment. A blend must therefore end within the 30 s left of its phase, or it would go
  // on in the next phase's sky.
  freeMode.Materials->skyboxBlendMaterial = sky;
  StartSequence(sequence);
}

void Weather::EveningTime() { BeginPhase(freeMode.Evening, "Wait4"); }
void Weather::NightTime() { BeginPhase(freeMode.MidNight, "Wait5"); }
void Weather::RainTime() { BeginPhase(freeMode.Rain, "Wait2"); }
void Weather::AfterNoonTime() { BeginPhase(freeMode.AfterNoon, "Wait3"); }

// Takes the steps of BeginPhase and also switches the blender component on.
void Weather::MorningTime() {
  Sky().skybox = freeMode.Morning;
  freeMode.Morning->SetFloat(SkyboxBlender::kBlend, 0.0f);
  freeMode.Materials->skyboxBlendMaterial = freeMode.Morning;
  freeMode.Materials->SetEnabled(true);
  StartSequence("Wait1");
}

eng::TimedSequence Weather::Wait4() {
  co_await eng::Wait(kPhaseWork);
  freeMode.Materials->StartBlend();
  StartSequence("SmoothChange", eng::OpArg::Int(3));
  co_await eng::Wait(30.0);
  Roading::ins->Other();
  NightTime();
}

eng::TimedSequence Weather::Wait5() {
  co_await eng::Wait(kPhaseWork);
  // Looked up on this object and not through Ui_Fade::instance, so the weather object must carry a
  // Ui_Fade itself.
  eng::Ref<Ui_Fade>(Get<Ui_Fade>())->FadeToOne = true;
  freeMode.Materials->StartBlend();
  StartSequence("SmoothChange", eng::OpArg::Int(4));
  // The 10 s and 20 s waits together keep the second half at 30 s; the lights come on 40 s into
  // the night.
  co_await eng::Wait(10.0);
  StartSequence("SmoothGB0to1");
  co_await eng::Wait(20.0);
  MorningTime();
}

eng::TimedSequence Weather::Wait1() {
  co_await eng::Wait(kPhaseWork);
  eng::Ref<Ui_Fade>(Get<Ui_Fade>())->FadeToOne = false;
  freeMode.Materials->StartBlend();
  StartSequence("SmoothChange", eng::OpArg::Int(0));
  co_await eng::Wait(10.0);
  // Mirrors the night: the lights go off 40 s into the morning.
  StartSequence("SmoothGB1to0");
  co_await eng::Wait(20.0);
  RainTime();
}

eng::TimedSequence Weather::Wait2() {
  co_await eng::Wait(kPhaseWork);
  Roading::ins->Rain();
  // The two animator flags are kept opposite; Wait3 swaps them back.
  Rain->SetBool("0", false);
  Rain->SetBool("1", true);
  freeMode.Materials->StartBlend();
  StartSequence("SmoothChange", eng::OpArg::Int(1));
  freeMode.SkyThings[1]->SetActive(true);
  co_await eng::Wait(30.0);
  AfterNoonTime();
}

eng::TimedSequence Weather::Wait3() {
  co_await eng::Wait(kPhaseWork);
  freeMode.SkyThings[1]->SetActive(false);
  Rain->SetBool("1", false);
  Rain->SetBool("0", true);
  freeMode.Materials->StartBlend();
  StartSequence("SmoothChange", eng::OpArg::Int(2));
  co_await eng::Wait(30.0);
  // The rain objects went off 30 s ago, but the road stays wet until the phase ends.
  Roading::ins->Other();
  EveningTime();
}

// Reads the phase from the running wait sequence, so no separate state has to be kept in step with
// the ring.
const char* Weather::Phase() const {
  static constexpr std::pair<const char*, const char*> kPhases[] = {
      {"Wait4", "Evening"}, {"Wait5", "Night"}, {"Wait1", "Morning"}, {"Wait2", "Rain"}, {"Wait3", "AfterNoon"}};
  for (const auto& [sequence, phase] : kPhases)
    if (RunningSequences(sequence) > 0) return phase;
  return "";
}

// ---- Look transition

eng::TimedSequence Weather::SmoothChange(int index) {
  FreeMode& f = freeMode;
  // An index beyond any one of the four lists ends the sequence before anything is touched, so the
  // old look and sound stay. Look 4 needs five entries in each.
  if (index >= f.skyboxColors.Count() || index >= f.directionalColors.Count() || index >= f.lightRotations.Count() ||
      index >= f.audioClips.Count())
    co_return;

  eng::RenderSettings& sky = Sky();
  const eng::Ref<eng::SceneObject> sun = &f.directionalLight->object();
  // Start values come from the scene, not from the previous look's entries, so the ease begins at
  // what is on screen without a jump.
  const eng::Color startSkyColor = sky.ambientSkyColor;
  const eng::Color startDirColor = f.directionalLight->color;
  const eng::Quat startRotation = sun->rotation();
  const eng::Color targetSkyColor = f.skyboxColors[index];
  const eng::Color targetDirColor = f.directionalColors[index];
  const eng::Quat targetRotation = f.lightRotations[index];
  float time = 0.0f;
  const float startVolume = f.audioSource->volume;

  // A second source lets both loops sound during the cross-fade. Halfway, an old loop that began
  // at 0.3 is at 0.15, and so is the new one.
  eng::Ref<eng::AudioSource> newAudioSource = &object().Add<eng::AudioSource>();
  newAudioSource->clip = f.audioClips[index];
  newAudioSource->volume = 0.0f;
  newAudioSource->Play();
  newAudioSource->loop = true;

  auto mix = [](const eng::Color& a, const eng::Color& b, float t) {
    return eng::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  };
  while (time < f.transitionDuration) {
    const float t = time / f.transitionDuration;
    sky.ambientSkyColor = mix(startSkyColor, targetSkyColor, t);
    f.directionalLight->color = mix(startDirColor, targetDirColor, t);
    sun->SetRotation(eng::Slerp(startRotation, targetRotation, t));
    f.audioSource->volume = startVolume * (1.0f - t);
    newAudioSource->volume = kNewLoopVolume * t;
    time += eng::DeltaTime();
    co_await eng::NextFrame();
  }
  // The last pass ran with a share below 1, so the colours and the rotation are set to their exact
  // targets here.
  sky.ambientSkyColor = targetSkyColor;
  f.directionalLight->color = targetDirColor;
  sun->SetRotation(targetRotation);
  // The old source must go before the field is overwritten, which would lose the reference to it.
  // The next look change then fades out the source stored here.
  world().Destroy(*f.audioSource);
  f.audioSource = newAudioSource;
}

// ---- Lights on and off

eng::TimedSequence Weather::SmoothGB0to1() { return SmoothGB(true); }
eng::TimedSequence Weather::SmoothGB1to0() { return SmoothGB(false); }

// Objects, sound and truck lights switch at once; only the buildings' blend takes the second. With
// 0.4 s frames GB rises 0.4, 0.8, 1, and the pass after that sets the end value and finishes.
eng::TimedSequence Weather::SmoothGB(bool on) {
  freeMode.SkyThings[0]->SetActive(on);
  Gameplay::instance->Other.audio[on ? 4 : 5]->Play();
  Player::Instance->Light->SetActive(on);

  const float duration = 1.0f;
  float elapsed = 0.0f;
  const float start = on ? 0.0f : 1.0f;
  const float end = on ? 1.0f : 0.0f;
  for (bool first = true;; first = false) {
    if (!first && elapsed >= duration) {
      Alltexture->GB = end;
      co_return;
    }
    elapsed += eng::DeltaTime();
    Alltexture->GB = start + (end - start) * std::min(1.0f, std::max(0.0f, elapsed / duration));
    co_await eng::NextFrame();
  }
}
