// A worm's death told to its neighbours: computer-driven ones look around again at once and
// notice the fresh corpse.
#include "ai/worm_detector.hpp"
#include "worm/worm.hpp"

namespace wm {

void Worm::TellNeighboursOfDeath() {
    if (WormDetector* d = Detector.get()) d->UpdateNearbyWorm();
}

}  // namespace wm
