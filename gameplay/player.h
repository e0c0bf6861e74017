#pragma once
// The player vehicle: its input mode, the engine start, the route's trigger volumes (turn cues,
// the trailer coupling, the level's own stage, the drop) and the level's completion.
//
// Contacts are handled on entry. The coupling glide moves the vehicle's transform from the
// level's `Truck[1]` to `Truck[2]` over 5 game seconds and always ends exactly on `Truck[2]`.

#include "engine/engine.h"
#include "stand_ins/ik.h"
#include "engine/services/services.h"
#include "engine/data/store.h"
#include "stand_ins/vehicle.h"
#include "state/statics.h"

class Player : public eng::Component {
  ROADHAUL_COMPONENT(Player)
 public:
  static void Describe(eng::TypeBuilder<Player>& t);

  static inline eng::Ref<Player>& Instance = statics::player;
  eng::Ref<eng::SceneObject> intriorCamera;
  eng::Ref<eng::SceneObject> body;
  eng::Ref<eng::SceneObject> Light;
  eng::Ref<eng::SceneObject> Man;
  eng::Ref<eng::TimelinePlayer> start;
  eng::Ref<eng::IKRig> forsteering;
  eng::Ref<eng::IKRig> Forengine;
  eng::Ref<eng::Material> ForEngine;
  eng::Ref<eng::Material> Forbody;
  eng::List<eng::Ref<eng::Material>> notEffect;
  eng::List<eng::Ref<eng::Texture>> Engine;
  eng::List<eng::Ref<eng::Texture>> dust;
  eng::List<eng::Ref<eng::Texture>> ChaneTexture;
  bool attach = false;
  int control = 0;

  static constexpr float kGlideSeconds = 5.0f;

  void OnEnable() override;
  void OnFirstFrame() override;
  void OnContactEnter(eng::SceneObject& other) override;

  void SwitchControl();
  void Enginestart();
  eng::TimedSequence StartWait();
  eng::TimedSequence OtherWait();
  eng::TimedSequence EndWait();
  eng::TimedSequence HandleTrailerPickup();

 private:
  static void ApplyInputMode(int stored);
  eng::Car& car() const;
  eng::RigidBody& rigidBody() const;
};
