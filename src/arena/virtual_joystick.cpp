/*
 * Measures a touch against the body's position, which Initialize sets, and turns it into an output
 * in body widths, moving the head to match.
 */
#include "arena/virtual_joystick.hpp"

#include "platform/math/scalar.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

void VirtualJoystick::Initialize(Vec3 Position) {
    SceneObject* body = Body.get();
    SceneObject* head = Head.get();
    if (!body) return;
    if (head) head->SetPosition(body->Position());
    body->SetPosition(Position);
    CurrentOutput = {0, 0};
}

void VirtualJoystick::UpdateInput(Vec3 TouchPos) {
    SceneObject* body = Body.get();
    if (!body) return;
    if (!MainCanvas) MainCanvas = body->Root()->GetComponent<Canvas>();
    UIRect* rect = body->GetComponent<UIRect>();
    float w = rect ? rect->Width() : 0;
    // Without a positive width the divisions below have no meaning, so the last output and head
    // position stay.
    if (w <= 0) return;
    Vec3 d = TouchPos - body->Position();
    // With w = 100, a touch 300 to the right is cut to 200: the output is {2, 0} and the head sits
    // 200 from the body.
    d = ClampMagnitude(d, 2 * w);
    CurrentOutput = {d.x / w, d.y / w};
    if (SceneObject* head = Head.get())
        head->SetPosition(body->Position() + Vec3{CurrentOutput.x * w, CurrentOutput.y * w, 0});
}

}  // namespace wm
