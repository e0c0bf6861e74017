/*
 * Gives renderers their own materials and projects world points through a perspective camera. A
 * renderer replaces its first material with an owned clone on request, so later requests find that
 * clone in the list and return it. Projection goes from the object's pose to camera space, then to
 * view fractions using the half extents at depth 1, and last to pixels using the screen size held
 * by TouchInput.
 */
#include "engine/services/render.h"

#include <bit>
#include <cmath>
#include <limits>

#include "engine/services/input.h"
#include "engine/core/scene_object.h"

namespace eng {

ROADHAUL_REGISTER(Renderer)
ROADHAUL_REGISTER(Light)
ROADHAUL_REGISTER(Camera)

void Renderer::Describe(TypeBuilder<Renderer>& t) { t.Field("materials", &Renderer::materials); }

void Light::Describe(TypeBuilder<Light>& t) { t.Field("color", &Light::color).Field("intensity", &Light::intensity); }

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("hdr", &Camera::hdr)
      .Field("aspect", &Camera::aspect);
}

// ---- Renderer

Ref<Material> Renderer::sharedMaterial() const { return materials.empty() ? Ref<Material>() : materials[0]; }

bool Renderer::Owns(const Material* m) const {
  for (const auto& o : owned_)
    if (o.get() == m) return true;
  return false;
}

Ref<Material> Renderer::Own(std::unique_ptr<Material> copy) {
  if (!copy) RaiseFault("no material to own");
  // The vector may reallocate as it grows, but that moves only the owning pointers; the materials
  // stay put, so handles given out earlier still point at them.
  owned_.push_back(std::move(copy));
  return Ref<Material>(owned_.back().get());
}

// Writes the clone back into slot 0 of the list. If that slot is later given a material this
// renderer does not own, the next call clones again, and the earlier copy stays in owned_ until
// the renderer goes.
Ref<Material> Renderer::material() {
  Ref<Material>& first = materials[0];
  if (first && Owns(first.get())) return first;
  first = Own(first->Clone());
  return first;
}

// ---- Camera

float Camera::Aspect() const {
  if (aspect > 0.0f) return aspect;
  const TouchInput& screen = world().service<TouchInput>();
  return static_cast<float>(screen.screenWidth()) / static_cast<float>(screen.screenHeight());
}

float Camera::HalfHeight() const {
  // Comparing bits rather than floats lets a NaN field of view match its cached entry. At 60
  // degrees the result is tan(30), about 0.577.
  const uint32_t fov = std::bit_cast<uint32_t>(fieldOfView);
  if (!halfHeightKnown_ || fov != halfHeightFov_) {
    halfHeight_ = std::tan(glm::radians(fieldOfView) * 0.5f);
    halfHeightFov_ = fov;
    halfHeightKnown_ = true;
  }
  return halfHeight_;
}

Vec3 Camera::WorldToViewport(const Vec3& world) const {
  const SceneObject& o = object();
  const Vec3 local = glm::inverse(o.rotation()) * (world - o.position());
  const float z = local.z;
  const float halfHeight = HalfHeight();
  const float halfWidth = halfHeight * Aspect();
  if (z == 0.0f) {
    // In the camera's plane: infinitely far out to the side the point lies on.
    const float inf = std::numeric_limits<float>::infinity();
    // An offset of exactly 0 on an axis counts as centred, so the camera's own position maps to
    // (0.5, 0.5, 0).
    auto side = [inf](float v) { return v > 0 ? inf : (v < 0 ? -inf : 0.5f); };
    return Vec3(side(local.x), side(local.y), 0.0f);
  }
  // With a 90 degree view and aspect 2, the local point (1, 0, 1) gives x = 1 / (1 * 2) = 0.5,
  // which becomes 0.75 across the view. Behind the camera z is negative and mirrors x and y, so
  // callers must check z before trusting them.
  const float x = local.x / (z * halfWidth);
  const float y = local.y / (z * halfHeight);
  return Vec3(x * 0.5f + 0.5f, y * 0.5f + 0.5f, z);
}

Camera* Camera::Current() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  for (Camera* c : w->FindComponents<Camera>())
    if (c->ActiveAndEnabled()) return c;
  return nullptr;
}

Vec3 Camera::WorldToScreen(const Vec3& world) const {
  const Vec3 v = WorldToViewport(world);
  const TouchInput& screen = this->world().service<TouchInput>();
  return Vec3(v.x * static_cast<float>(screen.screenWidth()), v.y * static_cast<float>(screen.screenHeight()), v.z);
}

}  // namespace eng
