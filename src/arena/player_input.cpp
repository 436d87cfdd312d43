/*
 * Turns fingers or the mouse into the player worm's look point and sprint flag, then places the
 * aiming arrow ahead of its head. DetectTouch hands out two roles, joystick and sprint, and leaves
 * its results in the joystick's CurrentOutput and in PlayerSprint. GetMovementInput reads those on
 * the touch path and the mouse otherwise. While the game is paused or not playing, it ignores both
 * and gives the worm random sprints.
 */
#include "arena/virtual_joystick.hpp"
#include "arena/worm_manager.hpp"
#include "platform/core/host.hpp"
#include "platform/input/input.hpp"
#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "worm/worm.hpp"

namespace wm {

// The joystick and the sprint finger for whoever last touched the screen, the pointer for the
// mouse; forced on with --touch, and always on a phone.
bool WormManager::TouchPath() const {
    if (AndroidSimulated || IsAndroid()) return true;
    return scene().input().LastPointer() == Pointer::Touch;
}

void WormManager::DetectTouch() {
    Input& in = scene().input();
    VirtualJoystick* joy = JoystickControl.get();
    SceneObject* sprintIcon = SprintIcon.get();
    // With the output at zero, GetMovementInput sets no new look point, so lifting the finger does
    // not turn the worm.
    auto releaseJoystick = [&] {
        if (joy) {
            joy->CurrentOutput = {0, 0};
            joy->object()->SetActive(false);
        }
        JoystickTouchId = -1;
    };
    auto releaseSprint = [&] {
        PlayerSprint = false;
        if (sprintIcon) sprintIcon->SetActive(false);
        SprintTouchId = -1;
    };

    for (int i = 0; i < in.TouchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        Vec3 pos{t.position.x, t.position.y, 0};
        switch (t.phase) {
            case TouchPhase::Began:
                // The first finger down steers and a later one sprints: finger 0 sets
                // JoystickTouchId to 0, then finger 1, with two touches down, takes the sprint.
                // The checks against the other role's id keep one finger from holding both.
                if (JoystickTouchId == -1 && t.fingerId != SprintTouchId) {
                    JoystickTouchId = t.fingerId;
                    if (joy) {
                        joy->object()->SetActive(true);
                        joy->Initialize(pos);
                    }
                }
                if (SprintTouchId == -1 && t.fingerId != JoystickTouchId && in.TouchCount() >= 2) {
                    SprintTouchId = t.fingerId;
                    if (sprintIcon) {
                        sprintIcon->SetPosition(pos);
                        sprintIcon->SetActive(true);
                    }
                    PlayerSprint = true;
                }
                break;
            case TouchPhase::Moved:
                if (t.fingerId == JoystickTouchId) {
                    if (joy) joy->UpdateInput(pos);
                    if (Player && PlayerArrow && !PlayerArrow->ActiveSelf())
                        PlayerArrow->SetActive(true);
                }
                if (t.fingerId == SprintTouchId && sprintIcon) sprintIcon->SetPosition(pos);
                break;
            case TouchPhase::Ended:
                if (t.fingerId == JoystickTouchId) releaseJoystick();
                if (t.fingerId == SprintTouchId) releaseSprint();
                break;
            default:
                break;  // stationary and cancelled touches keep their roles
        }
    }
    // A cancelled touch releases nothing above, so once no touches are left the roles are freed
    // here; a stale id would keep new fingers from taking that role.
    if (in.TouchCount() == 0) {
        if (JoystickTouchId != -1) releaseJoystick();
        if (SprintTouchId != -1) releaseSprint();
    }
}

// SteeringChanged hears only real changes, and steering_ already holds the new mode when it is
// called.
void WormManager::SetSteering(SteeringMode mode) {
    if (mode == steering_) return;
    steering_ = mode;
    if (SteeringChanged) SteeringChanged(mode);
}

void WormManager::GetMovementInput(Worm* worm) {
    Scene& s = scene();
    float dt = s.time().DeltaTime();
    if (Paused || !playing) {
        // Sprints and waits alternate, since the tick grows only while no sprint runs. With a rate
        // of 4 and a drawn duration of 1, the worm waits 4 seconds, sprints for 1, then waits the
        // newly drawn 3 to 7.
        if (idleSprintDur > 0) {
            idleSprintDur -= dt;
            if (idleSprintDur <= 0) worm->Sprint = false;
        } else {
            idleSprintTick += dt;
            if (idleSprintTick >= idleSprintRate) {
                Random& rng = s.random();
                idleSprintDur = rng.Range(0.5f, 2.0f);
                idleSprintRate = rng.Range(3.0f, 7.0f);
                Vec2 p = rng.InsideUnitCircle();
                worm->SetLookatPoint({0.3f * p.x, 0.3f * p.y, 0});
                idleSprintTick = 0;
                worm->Sprint = true;
            }
        }
        return;
    }

    Camera* main = s.graphics() ? s.graphics()->MainCamera() : Cam.get();
    if (!main) main = Cam.get();
    if (TouchPath()) {
        VirtualJoystick* joy = JoystickControl.get();
        if (joy && !(joy->CurrentOutput == Vec2{0, 0})) {
            // Normalising drops how far the stick is pushed, so only its direction steers. The
            // point is set from the head's current position and so stays ahead of it.
            Vec3 dir = Vec3(joy->CurrentOutput, 0).Normalized();
            Vec3 look = worm->Head()->Position() + dir * (worm->Head()->LocalScale().Length() * 3);
            worm->SetLookatPoint(look);
        }
        if (worm->Length >= 3) worm->Sprint = PlayerSprint;
    } else if (main) {
        Input& in = s.input();
        Vec2 m = in.MousePosition();
        if (steering_ == SteeringMode::PointerDirection) {
            // The joystick's rule with the screen's centre as the base: the camera's scale is
            // the same both ways, so the direction on the screen is the direction on the arena.
            Vec2 centre{in.ScreenWidth() * 0.5f, in.ScreenHeight() * 0.5f};
            // A pointer exactly on the centre gives no direction, so the last look point stands.
            if (!(m == centre)) {
                Vec3 dir = Vec3(m - centre, 0).Normalized();
                worm->SetLookatPoint(worm->Head()->Position() +
                                     dir * (worm->Head()->LocalScale().Length() * 3));
            }
        } else {
            worm->SetLookatPoint(
                main->ScreenToWorldPoint({m.x, m.y, -main->object()->Position().z}));
        }
        worm->Sprint = in.MouseHeld(MouseButton::Left);
    }

    Camera* cam = Cam.get();
    SceneObject* arrow = PlayerArrow.get();
    if (!cam || !arrow || !main) return;
    float o = cam->OrthographicSize();
    float L = static_cast<float>(worm->Length);
    // The arrow's distance grows with length from a third of the camera's size to half of it at
    // 1000000: for a size of 6, that is 2 at length 0, 2.5 at 500000 and 3 at 1000000.
    float d = o / 3 + (L / 1000000.0f) * (o * 0.5f - o / 3);
    Vec3 p = worm->Head()->Position() + worm->LookatPos * d;
    p.z = -main->object()->Position().z;
    Vec3 screen = main->WorldToScreenPoint(p);
    arrow->SetPosition({screen.x, screen.y, arrow->Position().z});
    arrow->SetUp(worm->LookatPos);
}

}  // namespace wm
