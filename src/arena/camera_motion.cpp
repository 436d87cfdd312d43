/*
 * Moves the camera by closing a fraction of the remaining gap each frame, for position and zoom
 * alike. Other code just sets a target object or zoom size; the per-frame update does the easing.
 * The animator and the following take turns: setting a target switches the animator off, and
 * returning to the default switches it on.
 */
#include "arena/camera_motion.hpp"

#include "platform/math/scalar.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"

namespace wm {

void CameraMotion::SetAnimatorEnabled(bool on) {
    if (auto* a = object()->GetComponent<Animator>()) a->SetEnabled(on);
}

void CameraMotion::OnStart() {
    MyCam = object()->GetComponent<Camera>();
    float z = MyCam ? MyCam->OrthographicSize() : DefaultZoom;
    LatestZoomSize = TargetZoomSize = DefaultZoom = z;
    SetAnimatorEnabled(true);
}

void CameraMotion::SetTargetObject(SceneObject* t) {
    SetAnimatorEnabled(false);
    if (t) {
        Vec3 p = object()->Position();
        Vec3 tp = t->Position();
        // Jumps to the target at once, keeping the camera's own z; later frames glide.
        object()->SetPosition({tp.x, tp.y, p.z});
    }
    targetObject = t;
}

void CameraMotion::OnUpdate() {
    // A smoothed frame of 0.02 s closes 2% of the gap; the clamp stops a long frame from
    // overshooting.
    float s = Clamp01(scene().time().SmoothDeltaTime());
    if (SceneObject* t = targetObject.get()) {
        Vec3 p = object()->Position();
        Vec3 tp = t->Position();
        object()->SetPosition(Lerp(p, Vec3{tp.x, tp.y, p.z}, s));
    } else {
        ZoomingOut = false;
    }
    Camera* cam = MyCam.get();
    if (cam && cam->OrthographicSize() != TargetZoomSize) {
        cam->SetOrthographicSize(Lerp(cam->OrthographicSize(), TargetZoomSize, s));
        SetViewportCollider();
    }
}

void CameraMotion::SetViewportCollider() {
    // Looks the camera up itself when called before OnStart has stored it.
    Camera* cam = MyCam ? MyCam.get() : object()->GetComponent<Camera>();
    BoxCollider* box = ViewportCollider.get();
    if (!cam || !box) return;
    float o = cam->OrthographicSize(), aspect = cam->Aspect();
    // A size of 7 at aspect 2 gives a box of 42 by 21.
    box->SetSize({6 * o, 6 * o / aspect});
}

void CameraMotion::SetDefault() {
    Vec3 p = object()->Position();
    object()->SetPosition({0, 0, p.z});
    TargetZoomSize = DefaultZoom;
    SetAnimatorEnabled(true);
}

void CameraMotion::SetZoomSize(float ZoomSize) {
    // Stored without the factor so EndZoomOut can return to it: with a factor of 1.5, a size of 12
    // set during a zoom-out targets 18, then 12 afterwards.
    LatestZoomSize = ZoomSize;
    TargetZoomSize = ZoomingOut ? ZoomSize * ZoomOutValue : ZoomSize;
}

void CameraMotion::StartZoomOut() {
    TargetZoomSize = LatestZoomSize * ZoomOutValue;
    ZoomingOut = true;
}

void CameraMotion::EndZoomOut() {
    TargetZoomSize = LatestZoomSize;
    ZoomingOut = false;
}

}  // namespace wm
