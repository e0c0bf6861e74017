#pragma once
// Small effects of the mission scene, none called from code:
//   Slowmo        slows the whole game for half a game second when a cutscene reaches a moment;
//   TraficCollion a crash sound, TraficSound a horn, when the player's vehicle comes into the
//                 volume of a traffic car or spot;
//   MeterNeedls   a gauge whose fill follows the number in a readout label (1000..6500 spans
//                 5 % .. 95 %).

#include "engine/engine.h"
#include "engine/services/services.h"

class Slowmo : public eng::Component {
  ROADHAUL_COMPONENT(Slowmo)
 public:
  static void Describe(eng::TypeBuilder<Slowmo>& t);

  eng::Ref<eng::TimelinePlayer> playableDirector;
  float slowmoTime = 0.0f;
  float slowmoFactor = 0.5f;
  bool chcek = false;

  void OnFrame() override;
  void OnDisable() override;
  eng::TimedSequence Wait();

 private:
  bool slowed_ = false;  // the game runs slowed by this component until Wait ends
};

class TraficCollion : public eng::Component {
  ROADHAUL_COMPONENT(TraficCollion)
 public:
  static void Describe(eng::TypeBuilder<TraficCollion>& t);
  eng::Ref<eng::AudioSource> collion;
  void OnContactEnter(eng::SceneObject& other) override;
};

class TraficSound : public eng::Component {
  ROADHAUL_COMPONENT(TraficSound)
 public:
  static void Describe(eng::TypeBuilder<TraficSound>& t);
  eng::Ref<eng::AudioSource> Horn;
  void OnContactEnter(eng::SceneObject& other) override;
};

class MeterNeedls : public eng::Component {
  ROADHAUL_COMPONENT(MeterNeedls)
 public:
  static void Describe(eng::TypeBuilder<MeterNeedls>& t);

  eng::Ref<eng::Image> fillImage;
  eng::Ref<eng::Text> gbText;
  float fillSpeed = 1.0f;
  float targetFillAmount = 0.0f;

  void OnFrame() override;
  // The gauge's goal for a reading.
  static float Goal(double reading);
  // The number a label shows, if it shows one.
  static bool Reading(const std::string& text, double& out);

 private:
  // The label's text as last read, and what it read as: a label changes far less often than
  // the gauge moves.
  std::string readText_;
  bool readOk_ = false;
  bool read_ = false;
  double readValue_ = 0;
};
