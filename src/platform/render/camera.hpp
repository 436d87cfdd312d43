#pragma once
// Orthographic camera. It looks along +z at the arena plane; its half-height is the
// orthographic size and its aspect follows the screen. Screen points are pixels with the
// origin at the bottom-left; viewport points run from (0, 0) to (1, 1) over the view; the z
// of a screen or viewport point is its depth in front of the camera.
#include "platform/math/color.hpp"
#include "platform/math/vec.hpp"
#include "platform/scene/component.hpp"

namespace wm {

class Camera final : public Cloneable<Camera, Component> {
  public:
    float OrthographicSize() const { return orthoSize_; }
    void SetOrthographicSize(float s) { orthoSize_ = s; }
    float Aspect() const;
    Vec2 PixelSize() const;  // the screen the camera draws to
    Color Background() const { return background_; }
    void SetBackground(Color c) { background_ = c; }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // Pixels per world unit.
    float PixelsPerUnit() const;

  protected:
    void OnAttach() override;
    void OnDetach() override;

  private:
    float orthoSize_ = 5;
    Color background_ = Color::Rgb(0x0b0f1a);
};

}  // namespace wm
