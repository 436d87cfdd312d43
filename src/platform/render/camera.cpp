/*
 * Converts points between world, viewport and screen space, with viewport space as the middle step
 * that both world-screen conversions pass through. The scale follows the orthographic size and the
 * screen size, which is asked for again on each call.
 */
#include "platform/render/camera.hpp"

#include "platform/render/scene_draw.hpp"
#include "platform/scene/scene.hpp"

namespace wm {

Vec2 Camera::PixelSize() const {
    if (Graphics* g = scene().graphics()) return g->ScreenSize();
    // Without graphics the conversions still need a non-zero size to divide by.
    return {1280, 720};
}

float Camera::Aspect() const {
    Vec2 s = PixelSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

// The view is 2 * orthoSize_ units high: size 5 on 720 pixels gives 72.
float Camera::PixelsPerUnit() const { return PixelSize().y / (2 * orthoSize_); }

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec3 c = object()->Position();
    float halfH = orthoSize_, halfW = orthoSize_ * Aspect();
    // With size 5, a point 5 units above the camera gets y = 5 / 10 + 0.5 = 1, the top edge.
    return {(w.x - c.x) / (2 * halfW) + 0.5f, (w.y - c.y) / (2 * halfH) + 0.5f, w.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 c = object()->Position();
    float halfH = orthoSize_, halfW = orthoSize_ * Aspect();
    return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, c.z + v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Vec2 px = PixelSize();
    return {s.x / px.x, s.y / px.y, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    Vec2 px = PixelSize();
    return {v.x * px.x, v.y * px.y, v.z};
}

void Camera::OnAttach() {
    if (Graphics* g = scene().graphics()) g->Register(this);
}

void Camera::OnDetach() {
    if (Graphics* g = scene().graphics()) g->Unregister(this);
}

}  // namespace wm
