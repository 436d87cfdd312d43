#pragma once
// The arena camera: an idle drift around the origin in the menus; during a match it glides
// after the player's head and eases its zoom towards the length-driven target, resizing the
// viewport trigger box whenever the zoom changes.
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/animator.hpp"

namespace wm {

class CameraMotion final : public Cloneable<CameraMotion> {
  public:
    Ref<BoxCollider> ViewportCollider;
    Ref<Camera> MyCam;
    bool ZoomingOut = false;
    float LatestZoomSize = 0;
    float TargetZoomSize = 0;
    float ZoomOutValue = 1.5f;
    float DefaultZoom = 7;

    SceneObject* TargetObject() const { return targetObject.get(); }
    void SetTargetObject(SceneObject* t);

    void OnStart() override;
    void OnUpdate() override;
    void SetViewportCollider();
    void SetDefault();
    void SetZoomSize(float ZoomSize);
    void StartZoomOut();
    void EndZoomOut();

  private:
    Ref<SceneObject> targetObject;
    void SetAnimatorEnabled(bool on);
};

}  // namespace wm
