/*
 * Drives four independent scene effects from frame updates and contacts. The slow moment changes
 * the time scale of the whole game, so it keeps a flag of its own to know when it must restore it.
 * The two traffic sounds only answer the "Player" tag, and the gauge turns label text into a fill
 * that eases towards its goal.
 */
#include "gameplay/mission_props.h"

#include <algorithm>
#include <charconv>
#include <cmath>

ROADHAUL_REGISTER(Slowmo)
ROADHAUL_REGISTER(TraficCollion)
ROADHAUL_REGISTER(TraficSound)
ROADHAUL_REGISTER(MeterNeedls)

void Slowmo::Describe(eng::TypeBuilder<Slowmo>& t) {
  t.Field("playableDirector", &Slowmo::playableDirector)
      .Field("slowmoTime", &Slowmo::slowmoTime)
      .Field("slowmoFactor", &Slowmo::slowmoFactor)
      .Field("chcek", &Slowmo::chcek);
  t.Sequence("Wait", &Slowmo::Wait);
}

void Slowmo::OnFrame() {
  if (chcek) return;
  if (playableDirector->time() >= static_cast<double>(slowmoTime)) {
    eng::SetTimeScale(slowmoFactor);
    slowed_ = true;
    // Latches the effect so that later frames past the same moment do not slow the game again;
    // nothing in this class clears it.
    chcek = true;
    StartSequence("Wait");
  }
}

eng::TimedSequence Slowmo::Wait() {
  // Counted in game time: at the default factor of 0.5 this half second lasts about one real
  // second.
  co_await eng::Wait(0.5);
  eng::SetTimeScale(1.0f);
  slowed_ = false;
}

// Restores the speed only if the object itself is inactive or being destroyed; when just the
// component is disabled, the restoring is left to Wait.
void Slowmo::OnDisable() {
  // Deactivated during the slow moment, the wait is gone: the game must not stay slowed.
  if (slowed_ && (!object().ActiveInHierarchy() || object().destroyQueued())) {
    slowed_ = false;
    eng::SetTimeScale(1.0f);
  }
}

void TraficCollion::Describe(eng::TypeBuilder<TraficCollion>& t) { t.Field("collion", &TraficCollion::collion); }

void TraficCollion::OnContactEnter(eng::SceneObject& other) {
  if (other.HasTag("Player")) collion->Play();
}

void TraficSound::Describe(eng::TypeBuilder<TraficSound>& t) { t.Field("Horn", &TraficSound::Horn); }

void TraficSound::OnContactEnter(eng::SceneObject& other) {
  if (other.HasTag("Player")) Horn->Play();
}

void MeterNeedls::Describe(eng::TypeBuilder<MeterNeedls>& t) {
  t.Field("fillImage", &MeterNeedls::fillImage)
      .Field("gbText", &MeterNeedls::gbText)
      .Field("fillSpeed", &MeterNeedls::fillSpeed)
      .Field("targetFillAmount", &MeterNeedls::targetFillAmount);
}

// Maps linearly, then clamps: 1000 gives 0.05, 3750 gives 0.5 and 6500 gives 0.95. Readings beyond
// that span run on to an empty or full gauge.
float MeterNeedls::Goal(double reading) {
  return static_cast<float>(std::clamp((reading - 1000.0) / 5500.0 * 0.9 + 0.05, 0.0, 1.0));
}

bool MeterNeedls::Reading(const std::string& text, double& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(*first))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(last[-1]))) --last;
  // `from_chars` accepts neither leading spaces nor a plus sign, so both are stepped over first.
  if (first < last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, out);
  // The whole text must be used up: "1200 rpm" is refused although its digits parse, and so are
  // "inf" and "nan". `out` may have been written even then, so callers must go by the result.
  return error == std::errc() && end == last && std::isfinite(out);
}

void MeterNeedls::OnFrame() {
  const std::string& text = gbText->text;
  if (!read_ || text != readText_) {
    readText_ = text;
    readOk_ = Reading(text, readValue_);
    read_ = true;
  }
  if (!readOk_) return;  // not a number: the gauge keeps its fill
  const double v = readValue_;
  targetFillAmount = Goal(v);
  const float fill = fillImage->fillAmount;
  // Covers a share of the remaining gap: with a factor of 0.25, a fill of 0.1 bound for 0.5 moves
  // to 0.2.
  fillImage->SetFillAmount(fill + (targetFillAmount - fill) * eng::EaseFactor(fillSpeed, eng::DeltaTime()));
}
