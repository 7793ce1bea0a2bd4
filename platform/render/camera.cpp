/*
 * Registers enabled cameras with the render module and converts points between world, viewport and
 * screen space. View space is left-handed with z pointing forward, and screen coordinates start at
 * the corner where both normalised coordinates are -1. ScreenToWorldPoint reverses the projection
 * by trigonometry instead of inverting the matrix, so both must use the same field of view limits.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/render/render_module.h"

namespace eng {

void Camera::OnEnable() {
    if (auto* m = engine().Get<RenderModule>()) m->Register(this);
}

void Camera::OnDisable() {
    if (auto* m = engine().Get<RenderModule>()) m->Unregister(this);
}

int Camera::pixelWidth() const { return ScreenWidth(engine()); }
int Camera::pixelHeight() const { return ScreenHeight(engine()); }

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation only, so the object's scale does not distort the view.
    Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the planes apart, as the projection divides by their distance: near 0.3 with far 0.1
    // gives far 0.3003.
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    float fov = Clamp(fieldOfView, 1e-3f, 179.0f);
    return glm::perspectiveLH_NO(fov * kDegToRad, aspect(), nearPlane, farPlane);
}

Ray Camera::ScreenPointToRay(Vec3 screenPoint) const {
    // Through the point on the near plane, away from the camera's position.
    Vec3 onNear = ScreenToWorldPoint(Vec3(screenPoint.x, screenPoint.y, std::max(nearClipPlane, 1e-4f)));
    Vec3 eye = transform().position();
    Vec3 dir = Normalized(onNear - eye);
    // A normalised vector has length 1, so a shorter one means no usable direction was found.
    if (glm::length(dir) < 0.5f) dir = transform().forward();
    return Ray{onNear, dir};
}

Vec3 Camera::WorldToViewportPoint(Vec3 worldPoint) const {
    Vec4 view = viewMatrix() * Vec4(worldPoint, 1);
    Vec4 clip = projectionMatrix() * view;
    // clip.w is the view depth, which is zero level with the camera. Behind it x and y come out
    // mirrored, and the negative z returned tells the caller.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    Vec3 v = WorldToViewportPoint(worldPoint);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    // In view space: a point at depth z has x = ndc.x * z * tan(fov/2) * aspect, y = ndc.y * z * tan(fov/2).
    float ndcX = screenPoint.x / static_cast<float>(pixelWidth()) * 2 - 1;
    // On a height of 600, y = 450 gives 450 / 600 * 2 - 1 = 0.5.
    float ndcY = screenPoint.y / static_cast<float>(pixelHeight()) * 2 - 1;
    float tanHalf = std::tan(Clamp(fieldOfView, 1e-3f, 179.0f) * 0.5f * kDegToRad);
    float z = screenPoint.z;
    Vec3 local(ndcX * z * tanHalf * aspect(), ndcY * z * tanHalf, z);
    return transform().position() + transform().rotation() * local;
}

Camera* Camera::main(Engine& engine) {
    // When a render module exists its answer is final, even null; the tag search serves only
    // programs without one.
    if (auto* m = engine.Get<RenderModule>()) return m->mainCamera();
    GameObject* o = engine.FindWithTag("MainCamera");
    Camera* c = o ? o->GetComponent<Camera>() : nullptr;
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

}  // namespace eng
