#pragma once
// Small self-contained menu widgets the scenes place as they need: a number label that counts
// up with a coin sound, a gift of 100 cash each time its object is shown, a short scale pulse
// for a control, and a census that fits the cameras, sky and traffic to the device's memory.

#include "engine/engine.h"
#include "engine/services/services.h"

class CountingScript : public eng::Component {
  ROADHAUL_COMPONENT(CountingScript)
 public:
  static void Describe(eng::TypeBuilder<CountingScript>& t);

  int targetNumber = 0;
  float countSpeed = 0.0f;  // units per second
  int currentNumber = 0;
  eng::Ref<eng::Text> countingText;
  eng::Ref<eng::AudioSource> coinSound;

  void OnFirstFrame() override;
  void OnFrame() override;
  void PlayCoinSound();
};

class coins : public eng::Component {
  ROADHAUL_COMPONENT(coins)
 public:
  static void Describe(eng::TypeBuilder<coins>& t);
  void OnEnable() override;
};

class buttonanim : public eng::Component {
  ROADHAUL_COMPONENT(buttonanim)
 public:
  static void Describe(eng::TypeBuilder<buttonanim>& t);

  eng::Ref<eng::Image> targetImage;
  float scaleUpValue = 1.1f;  // the scale at the top of the pulse
  float scaleSpeed = 40.0f;   // progress of each half of the pulse per second

  void StartScaleEffect();
  eng::TimedSequence ScaleEffect();
};

class CameraCounter : public eng::Component {
  ROADHAUL_COMPONENT(CameraCounter)
 public:
  static void Describe(eng::TypeBuilder<CameraCounter>& t);

  static constexpr int kLowMemoryMB = 3500;
  eng::List<eng::Ref<eng::Camera>> AllCamera;
  eng::Ref<eng::SceneObject> skybox;
  eng::Ref<eng::SceneObject> traffic;

  void OnFirstFrame() override;
};
