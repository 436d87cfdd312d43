// A computer-driven worm's mind as the worm comes into view or leaves it: its surroundings
// detector runs only while it is simulated in full, and each switch picks a new destination.
#include "ai/worm_detector.hpp"
#include "worm/worm.hpp"

namespace wm {

void Worm::AISetVisible() {
    if (WormDetector* d = Detector.get()) {
        d->object()->SetActive(true);
        d->TriggerUpdate();
    }
    GetRandomDestination();
}

void Worm::AISetInvisible() {
    steering.AIAvoiding = false;
    if (WormDetector* d = Detector.get()) d->object()->SetActive(false);
    GetRandomDestination();
}

}  // namespace wm
