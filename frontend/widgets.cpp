/*
 * Holds four independent components: a number that counts up with a coin sound, a cash grant, a
 * button pulse and a setup of cameras by device memory. They share no state with one another; only
 * the cash grant touches the store.
 */
#include "frontend/widgets.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/data/store.h"
#include "state/keys.h"

ROADHAUL_REGISTER(CountingScript)
ROADHAUL_REGISTER(coins)
ROADHAUL_REGISTER(buttonanim)
ROADHAUL_REGISTER(CameraCounter)

// ---- CountingScript

void CountingScript::Describe(eng::TypeBuilder<CountingScript>& t) {
  t.Field("targetNumber", &CountingScript::targetNumber)
      .Field("countSpeed", &CountingScript::countSpeed)
      .Field("currentNumber", &CountingScript::currentNumber)
      .Field("countingText", &CountingScript::countingText)
      .Field("coinSound", &CountingScript::coinSound);
  t.Op("PlayCoinSound", &CountingScript::PlayCoinSound);
}

// Text and sound come from this component's own object and replace whatever the scene put in those
// fields.
void CountingScript::OnFirstFrame() {
  countingText = Get<eng::Text>();
  currentNumber = 0;
  coinSound = Get<eng::AudioSource>();
}

namespace {

// `from` moved toward `to` by at most `step`, landing exactly on `to` when it is that close.
float MoveTowards(float from, float to, float step) {
  if (std::fabs(to - from) <= step) return to;
  return from + std::copysign(step, to - from);
}

// The tolerance is a millionth of the larger magnitude, about 0.001 at 1000. The tiny floor lets
// two zeros compare equal, since 0 < 0 would be false.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8.0f);
}

// Nearest whole number, ties to the even one.
float RoundEven(float v) {
  // std::nearbyint follows the current rounding mode, so the mode is set for this call and then
  // restored for other code. 2.5 gives 2 and 3.5 gives 4.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const float r = std::nearbyint(v);
  std::fesetround(mode);
  return r;
}

int TruncatedToInt(float v) {
  const double t = std::trunc(static_cast<double>(v));
  // Converting an out-of-range value to int is undefined, so it is clamped first, in double, which
  // holds both int limits exactly.
  return static_cast<int>(std::clamp(t, double{std::numeric_limits<int>::min()}, double{std::numeric_limits<int>::max()}));
}

}  // namespace

void CountingScript::OnFrame() {
  // A target of 0 or less leaves the text untouched; raising the target later resumes the count.
  if (currentNumber >= targetNumber) return;
  // A negative speed would count away from the target for ever; it counts nothing instead.
  const float speed = std::max(0.0f, countSpeed);
  const float step = speed * eng::DeltaTime();
  // The fraction is dropped each frame: from 10 with a step of 2.7, 12.7 becomes 12.
  currentNumber = TruncatedToInt(MoveTowards(static_cast<float>(currentNumber), static_cast<float>(targetNumber), step));
  countingText->SetText(std::to_string(currentNumber));
  const float c = static_cast<float>(currentNumber);
  // Continuing that example, 12 - 2.7 = 9.3 rounds to 9, which differs from 12, so the coin
  // sounds. At speed 0 both are equal and it stays silent.
  const float r = RoundEven(c - speed * eng::DeltaTime());
  if (!Approximately(r, c)) PlayCoinSound();
}

void CountingScript::PlayCoinSound() {
  if (coinSound && coinSound->clip) coinSound->PlayOneShot(coinSound->clip);
}

// ---- coins

void coins::Describe(eng::TypeBuilder<coins>&) {}

// Pays 100 each time the object is enabled. The sum is made in 64 bits and capped: 2147483600
// becomes 2147483647.
void coins::OnEnable() {
  eng::PersistentStore& store = world().store();
  const int64_t cash = int64_t{store.GetInt(keys::kTotalCash)} + 100;
  store.SetInt(keys::kTotalCash, static_cast<int32_t>(std::min<int64_t>(cash, std::numeric_limits<int32_t>::max())));
}

// ---- buttonanim

void buttonanim::Describe(eng::TypeBuilder<buttonanim>& t) {
  t.Field("targetImage", &buttonanim::targetImage)
      .Field("scaleUpValue", &buttonanim::scaleUpValue)
      .Field("scaleSpeed", &buttonanim::scaleSpeed);
  t.Op("StartScaleEffect", &buttonanim::StartScaleEffect).Sequence("ScaleEffect", &buttonanim::ScaleEffect);
}

void buttonanim::StartScaleEffect() { StartSequence("ScaleEffect"); }

// Grows to the peak, then shrinks back, with `t` running from 0 to 1 in each half; at scaleSpeed 5
// a half takes about 0.2 s. scaleSpeed must be positive, or `t` never reaches 1.
eng::TimedSequence buttonanim::ScaleEffect() {
  const eng::Vec3 base(1.0f, 1.0f, 1.0f);
  const eng::Vec3 peak = base * scaleUpValue;
  float t = 0.0f;
  do {
    t += eng::DeltaTime() * scaleSpeed;
    targetImage->object().SetLocalScale(base + (peak - base) * std::min(1.0f, std::max(0.0f, t)));
    co_await eng::NextFrame();
  } while (t < 1.0f);
  t = 0.0f;
  do {
    t += eng::DeltaTime() * scaleSpeed;
    targetImage->object().SetLocalScale(peak + (base - peak) * std::min(1.0f, std::max(0.0f, t)));
    co_await eng::NextFrame();
  } while (t < 1.0f);
}

// ---- CameraCounter

void CameraCounter::Describe(eng::TypeBuilder<CameraCounter>& t) {
  t.Field("AllCamera", &CameraCounter::AllCamera)
      .Field("skybox", &CameraCounter::skybox)
      .Field("traffic", &CameraCounter::traffic);
}

void CameraCounter::OnFirstFrame() {
  const int memory = world().service<eng::AppServices>().deviceMemoryMB();
  if (memory < kLowMemoryMB) {
    for (const auto& camera : AllCamera) {
      camera->farClip = 180.0f;
      camera->hdr = true;
    }
    skybox->SetActive(false);
    traffic->SetActive(false);
  } else {
    for (const auto& camera : AllCamera) {
      camera->hdr = true;
      camera->farClip = 600.0f;
      skybox->SetActive(true);
      traffic->SetActive(true);
    }
  }
  world().KeepAcrossLoads(object());
  // The number is the length of the AllCamera list; the scene is not searched.
  eng::Log::Info("Cameras in Hierarchy (Active + Inactive): " + std::to_string(AllCamera.size()));
}
