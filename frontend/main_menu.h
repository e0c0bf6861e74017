#pragma once
// The main menu: the player profile (name, age, avatar, flag, gender), the settings (input mode,
// master volume), the top-level panels, the outbound links, quitting, the ad hooks, and the
// garage shop of paints and rims for the vehicle model on show (garage.cpp).
//
// At each start the menu tells the first start of the game ("Once" 0: defaults written, first
// panel shown, paint 0 and rim 0 granted) from the first start after a launch ("Profile" 1:
// `Pannel[1]`) and from a return from a level (`Pannel[2]`). Every frame it writes the name into
// the store and shows the stored profile and cash. Level selection and the ad facade reach it
// through `ins`, which counts as absent once the menu scene is gone.
//
// Nothing here tests a reference or an index: a stored index outside a list ends the step where
// it is used, and the engine logs it.

#include <string>

#include "engine/engine.h"
#include "engine/services/services.h"
#include "state/statics.h"

// The profile panel's widgets.
struct qwqwqw {
  eng::List<eng::Ref<eng::SceneObject>> Pannels;
  eng::Ref<eng::TextInput> Name;
  eng::Ref<eng::Text> Names;
  eng::Ref<eng::Text> Age;
  eng::Ref<eng::Text> Ages;
  eng::List<eng::Ref<eng::SceneObject>> Gender;
  eng::List<eng::Ref<eng::SceneObject>> AvatorSel;
  eng::List<eng::Ref<eng::SceneObject>> FlagSel;
  eng::List<eng::Ref<eng::SceneObject>> Avator;
  eng::List<eng::Ref<eng::SceneObject>> Flag;
  eng::Ref<eng::SceneObject> Exit;
  static void Describe(eng::RecordBuilder<qwqwqw>& r);
};

// The settings widgets: one marker per input mode (0 tilt, 1 steering wheel, 2 touch buttons)
// and the volume slider.
struct qwqwq {
  eng::List<eng::Ref<eng::SceneObject>> control;
  eng::Ref<eng::Slider> Sound;
  static void Describe(eng::RecordBuilder<qwqwq>& r);
};

// The garage widgets.
struct qwaqwq {
  eng::Ref<eng::Material> body;
  eng::Ref<eng::SceneObject> selectRim;
  eng::Ref<eng::SceneObject> SelectTexture;
  eng::Ref<eng::SceneObject> Sorry;
  eng::Ref<eng::SceneObject> Congratulation;
  eng::Ref<eng::SceneObject> Lock1;
  eng::Ref<eng::SceneObject> Lock2;
  eng::Ref<eng::SceneObject> WatchRim;
  eng::Ref<eng::SceneObject> BuyRim;
  eng::Ref<eng::SceneObject> WatchTexture;
  eng::Ref<eng::SceneObject> BuyTexture;
  eng::List<eng::Ref<eng::Texture>> bodyTexture;
  eng::List<eng::Ref<eng::SceneObject>> texture;
  eng::List<eng::Ref<eng::SceneObject>> rims;
  eng::List<eng::Ref<eng::SceneObject>> textureLock;
  eng::List<eng::Ref<eng::SceneObject>> Rimlock;
  eng::Ref<eng::Text> Rims;
  eng::Ref<eng::Text> textures;
  static void Describe(eng::RecordBuilder<qwaqwq>& r);
};

// The addresses the menu's links open; configuration, set with the scene.
struct Links {
  std::string StoreDetails;   // ends in "id=": the running app's identifier follows
  std::string PrivacyPolicy;
  std::string DeveloperPage;
  std::string ThisApp;
  std::string OtherGame;
  static void Describe(eng::RecordBuilder<Links>& r);
};

class Main_Menu : public eng::Component {
  ROADHAUL_COMPONENT(Main_Menu)
 public:
  static void Describe(eng::TypeBuilder<Main_Menu>& t);

  static inline eng::Ref<Main_Menu>& ins = statics::mainMenu;
  qwqwqw Profile;
  qwqwq Setting;
  static inline int& textureIndex = statics::textureIndex;
  static inline int& Rimindex = statics::rimIndex;
  qwaqwq Garage;
  eng::Ref<eng::AudioSource> Click;
  eng::List<eng::Ref<eng::Text>> Coins;
  eng::List<int> TexturePrice;
  eng::List<int> RimPrice;
  eng::List<eng::Ref<eng::SceneObject>> Pannel;
  Links Link;

  // Start sequence and the per-frame refresh.
  void OnFirstFrame() override;
  void OnFrame() override;

  // Profile.
  void IncreaseAge();
  void DecreaseAge();
  void Avator(int i);
  void avatorFalse();
  void Flag(int i);
  void FlagFalse();
  void Gender(int i);
  void GenderFalse();
  void Profile_Pannel(int i);
  void Main_Pannel(eng::SceneObject& pannel);
  void accept();
  void compPro();

  // Settings.
  void Control(int i);
  void Sound();

  // Links and quitting.
  void RateUS();
  void PrivayPolicy();
  void MoreGames();
  void ModeGames();
  void Utm();
  void Quit();

  // Ad hooks.
  void inter();
  void rect();
  void Hiderect();
  void ShowREwardFor500();

  // Garage (garage.cpp).
  void BodeTexture(int i);
  void SetTexture();
  void PriceTexture();
  void buyTexture();
  void rewardTexture();
  void Wheel(int i);
  void SetRim();
  void PriceRim();
  void buyRim();
  void rewardRim();

 private:
  void PlayClick();
  // The age label read as a number, moved by `by`, written back and stored.
  void StepAge(int by);
  void Open(const std::string& address);
  // Requests a rewarded video whose reward is `kind` (0 paint, 1 rim, 3 cash).
  void RequestReward(int kind);
};
