#pragma once
// Target length bands of computer-driven rivals by their slot among the arena's worms: the
// start lengths of spawned rivals and the pull on rivals out of view both come from here.
#include <array>

namespace wm {

class WormSize {
  public:
    struct Band {
        int Min, Max;
    };

    static constexpr int kRankedSlots = 15;

    static constexpr std::array<int, kRankedSlots> TargetMinSizes = {
        250000, 250000, 250000, 200000, 150000, 150000, 100000, 100000,
        70000,  50000,  20000,  10000,  10000,  10000,  8000};
    static constexpr std::array<int, kRankedSlots> TargetMaxSizes = {
        1500000, 1200000, 1000000, 800000, 700000, 500000, 500000, 300000,
        200000,  200000,  200000,  170000, 160000, 150000, 120000};
    static constexpr std::array<int, kRankedSlots> LengthCorrection = {
        7000, 7000, 7000, 5000, 4500, 3000, 3000, 2000, 1500, 1500, 1500, 1000, 900, 800, 700};

    static constexpr Band Pos16_30 = {5000, 20000};  // slots 15 to 29
    static constexpr Band Pos31_50 = {500, 10000};   // slots 30 to 49
    static constexpr Band Pos51_End = {0, 5000};     // slots 50 and above

    // A negative slot (a worm outside the ranked list) counts as slot 0.
    static int GetMinSize(int WormIndex);
    static int GetMaxSize(int WormIndex);
    // 150 for every slot past the ranked table.
    static int GetLengthCorrection(int WormIndex);
};

}  // namespace wm
