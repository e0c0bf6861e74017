#pragma once
// The way from launch to the main menu: the boot scene's `Splash1`, the splash scene's `Splash`,
// and `ForSplashAnimation` in the mission scene, which on the very first launch shows the intro
// in place of the mission. "For_1_Animation" (0 until the splash scene has been reached once)
// tells the first launch from the later ones. `WeatherForSplash` applies a fixed sky and light look
// when the scene asks for one.

#include "engine/engine.h"
#include "engine/services/services.h"

// Boot scene: the screen never dims, "Profile" is raised for the menu, and after 6 s the splash
// scene loads, or on a first launch the mission scene with its intro.
class Splash1 : public eng::Component {
  ROADHAUL_COMPONENT(Splash1)
 public:
  static void Describe(eng::TypeBuilder<Splash1>& t);
  void OnFirstFrame() override;
  eng::TimedSequence Wait();
};

// Splash scene: marks the intro as seen, asks for the two top banners, loads the menu.
class Splash : public eng::Component {
  ROADHAUL_COMPONENT(Splash)
 public:
  static void Describe(eng::TypeBuilder<Splash>& t);
  void OnFirstFrame() override;
  eng::TimedSequence Wait();
};

// Mission scene: the regular content, or on the first launch the 38-second intro.
class ForSplashAnimation : public eng::Component {
  ROADHAUL_COMPONENT(ForSplashAnimation)
 public:
  static void Describe(eng::TypeBuilder<ForSplashAnimation>& t);
  eng::Ref<eng::SceneObject> Main;
  eng::Ref<eng::SceneObject> anim;
  void OnEnable() override;
  eng::TimedSequence Startait();
};

// One of several fixed looks (sky, ambient colour, light colour and direction), by index.
class WeatherForSplash : public eng::Component {
  ROADHAUL_COMPONENT(WeatherForSplash)
 public:
  static void Describe(eng::TypeBuilder<WeatherForSplash>& t);
  eng::Ref<eng::SceneObject> Light;
  eng::List<eng::Ref<eng::Material>> Skybox;
  eng::List<eng::Color> skyboxColor;
  eng::List<eng::Color> DirectionalColor;
  eng::List<eng::Quat> lightRotations;
  void Weather(int i);
};

namespace splash {
// The top-left and top-right banners, asked for in this order: load left, show left, load right,
// show right.
void TopBanners();
}  // namespace splash
