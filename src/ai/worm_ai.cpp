// Steering and length targets of computer-driven worms. Until the rivals' minds exist they
// keep heading for the last point they were given.
#include "worm/worm.hpp"

namespace wm {

void Worm::InitAI() {}
void Worm::AIUpdate() {}
void Worm::GetRandomDestination() {}
void Worm::TrackCorpse(SceneObject*) {}
void Worm::AIUpdateLength(int l) { Length = l; }
void Worm::AIUpdateLength() {}

}  // namespace wm
