// Steering and length targets of computer-driven worms.
#include "worm/worm.hpp"

namespace wm {

void Worm::InitAI() {}
void Worm::AIUpdate() {}
void Worm::GetRandomDestination() {}
void Worm::TrackCorpse(SceneObject*) {}
void Worm::AIUpdateLength(int l) { Length = l; }
void Worm::AIUpdateLength() {}

}  // namespace wm
