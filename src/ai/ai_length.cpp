// Length targets of computer-driven rivals: each rival's slot among the arena's worms gives
// it a band of lengths, and while it is out of the player's view the arena nudges it toward
// the band every two seconds: strongly from below or above, slowly up inside it.
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "worm/worm.hpp"
#include "worm/worm_size.hpp"

namespace wm {

namespace {

// The arena's object holds one fixed child (the segment pool) and the player's root before
// the rivals' roots, so the first rival is slot 0.
constexpr int kChildrenBeforeRivals = 2;
// Inside the band a rival gains this share of its step.
constexpr int kInsideBandDivisor = 30;

}  // namespace

void Worm::AIUpdateLength(int l) {
    Length = l;
    if (!WManager || !WManager->PlayerWorm()) return;
    const SceneObject* root = Head()->Parent();
    if (!root) return;
    const int slot = root->SiblingIndex() - kChildrenBeforeRivals;
    WormSteering& s = steering;
    s.AITargetMinLength = WormSize::GetMinSize(slot);
    s.AITargetMaxLength = WormSize::GetMaxSize(slot);
    const int c = WormSize::GetLengthCorrection(slot);
    s.AILengthCorrectionCount = scene().random().Range(c / 2, c);
    if (Length < s.AITargetMinLength)
        s.AILengthState = -1;
    else if (Length >= s.AITargetMaxLength)
        s.AILengthState = 1;
    else
        s.AILengthState = 0;
}

void Worm::AIUpdateLength() {
    const WormSteering& s = steering;
    if (s.AILengthState < 0)
        AddLength(s.AILengthCorrectionCount);
    else if (s.AILengthState > 0)
        AddLength(-s.AILengthCorrectionCount);
    else
        AddLength(s.AILengthCorrectionCount / kInsideBandDivisor);
}

}  // namespace wm
