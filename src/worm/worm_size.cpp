#include "worm/worm_size.hpp"

namespace wm {

namespace {

// Bands of the slots past the ranked table; slot is already known to be >= 15.
WormSize::Band UnrankedBand(int slot) {
    if (slot < 30) return WormSize::Pos16_30;
    if (slot < 50) return WormSize::Pos31_50;
    return WormSize::Pos51_End;
}

}  // namespace

int WormSize::GetMinSize(int WormIndex) {
    if (WormIndex < 0) WormIndex = 0;
    if (WormIndex < kRankedSlots) return TargetMinSizes[WormIndex];
    return UnrankedBand(WormIndex).Min;
}

int WormSize::GetMaxSize(int WormIndex) {
    if (WormIndex < 0) WormIndex = 0;
    if (WormIndex < kRankedSlots) return TargetMaxSizes[WormIndex];
    return UnrankedBand(WormIndex).Max;
}

int WormSize::GetLengthCorrection(int WormIndex) {
    if (WormIndex >= kRankedSlots) return 150;
    // Callers never pass a negative slot; reading slot 0 then keeps the lookup in bounds and
    // matches how the bands treat an unranked worm.
    if (WormIndex < 0) WormIndex = 0;
    return LengthCorrection[WormIndex];
}

}  // namespace wm
