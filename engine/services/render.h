#pragma once
// What the game sees of rendering: renderers and their materials, the scene's render settings,
// lights and cameras. Textures, shaders and materials are in texture.h and material.h, and the
// immediate-mode drawing into render textures in graphics.h; this header brings them all.
//
// Renderer: the materials an object is drawn with. `materials` are shared assets; material()
// gives the object a private copy of its first material, made on first use and owned by the
// renderer, so that changing it changes this object only. Own() takes any other private copy
// (Material::Clone()) for the renderer to keep. Private copies live exactly as long as the
// renderer: handles to them report absent once it is destroyed.
//
// Camera: a perspective camera looking along its object's forward (+Z) axis, +Y up.
// WorldToViewport maps a world point to x, y in 0..1 across the view (0, 0 bottom-left) and
// z = the distance in front of the camera along its forward axis (negative behind it). A point
// exactly in the camera's plane (z = 0) has no position in the view: x and y are infinite, on
// the side the point lies. Nothing here runs per frame.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fault.h"
#include "engine/services/graphics.h"
#include "engine/services/material.h"
#include "engine/services/texture.h"
#include "engine/scene/world.h"

namespace eng {

class Renderer : public Component {
  ROADHAUL_COMPONENT(Renderer)
 public:
  static void Describe(TypeBuilder<Renderer>& t);

  List<Ref<Material>> materials;

  // materials[0], or absent when the list is empty.
  Ref<Material> sharedMaterial() const;
  // The renderer's private copy of materials[0] (made now if materials[0] is not one already).
  // An empty list raises a Fault.
  Ref<Material> material();
  void SetMaterials(List<Ref<Material>> list) { materials = std::move(list); }
  // Keeps a private copy for as long as the renderer lives.
  Ref<Material> Own(std::unique_ptr<Material> copy);
  bool Owns(const Material* m) const;
  size_t ownedCount() const { return owned_.size(); }

 private:
  std::vector<std::unique_ptr<Material>> owned_;
};

class Light : public Component {
  ROADHAUL_COMPONENT(Light)
 public:
  static void Describe(TypeBuilder<Light>& t);

  Color color{1, 1, 1, 1};
  float intensity = 1.0f;
  // The light shines along its object's forward axis.
  Vec3 direction() const { return object().forward(); }
};

class Camera : public Component {
  ROADHAUL_COMPONENT(Camera)
 public:
  static void Describe(TypeBuilder<Camera>& t);

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  bool hdr = false;           // high dynamic range allowed
  float aspect = 0.0f;        // width / height; 0 or less: the screen's

  float Aspect() const;
  Vec3 WorldToViewport(const Vec3& world) const;
  // The view the player sees: the first active, enabled camera of the current world, in scene
  // order (kept objects after the scene's); null when there is none.
  static Camera* Current();
  // Pixels from the screen's bottom-left corner; z as in WorldToViewport.
  Vec3 WorldToScreen(const Vec3& world) const;

 private:
  float HalfHeight() const;  // of the view at depth 1
  // The tangent for the field of view it was worked out for (compared bit for bit).
  mutable uint32_t halfHeightFov_ = 0;
  mutable float halfHeight_ = 0.0f;
  mutable bool halfHeightKnown_ = false;
};

// The scene's sky and ambient light.
class RenderSettings : public Service {
 public:
  Ref<Material> skybox;
  Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
};

}  // namespace eng
