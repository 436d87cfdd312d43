// The arena camera's side of the player: it follows the player's head and zooms with the
// player's length and the zoom-out potion; the player's surroundings detector serves the
// player too.
#include "ai/worm_detector.hpp"
#include "arena/camera_motion.hpp"
#include "arena/worm_manager.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {
CameraMotion* CameraBehaviour(const WormManager& manager) {
    Camera* cam = manager.Cam.get();
    return cam ? cam->object()->GetComponent<CameraMotion>() : nullptr;
}
}  // namespace

void WormManager::FollowPlayer(Worm* player) {
    if (CameraMotion* cam = CameraBehaviour(*this)) cam->SetTargetObject(player->Head());
    if (WormDetector* d = player->Detector.get()) d->worm = player;
}

void WormManager::SetPlayerZoom(float ZoomSize) {
    if (CameraMotion* cam = CameraBehaviour(*this)) cam->SetZoomSize(ZoomSize);
}

// The zoom-out potion widens the view the player's length asks for, and ends it.
void WormManager::StartPlayerZoomOut() {
    if (CameraMotion* cam = CameraBehaviour(*this)) cam->StartZoomOut();
}

void WormManager::EndPlayerZoomOut() {
    if (CameraMotion* cam = CameraBehaviour(*this)) cam->EndZoomOut();
}

}  // namespace wm
