#pragma once
// Length-driven growth: one bracket table maps a worm's length to its scale, the camera zoom,
// the turn rate, the tail-segment count and the spacing of the food grid. Inside a bracket the
// values are blended through one shared curve that the arena hands over at start.
#include <array>

#include "platform/math/curve.hpp"

namespace wm {

class Generation {
  public:
    static constexpr int kBrackets = 7;

    // Lower edge of each bracket, in points, strictly ascending.
    static constexpr std::array<int, kBrackets> Lengths = {0,      10000,   50000,   100000,
                                                           500000, 1000000, 10000000};
    static constexpr std::array<float, kBrackets> Sizes = {1.0f, 1.2f, 1.5f, 2.0f,
                                                           3.0f, 4.0f, 5.0f};
    static constexpr std::array<float, kBrackets> ZoomSize = {4.0f, 4.2f, 5.0f, 6.0f,
                                                              7.0f, 8.0f, 9.0f};
    static constexpr std::array<float, kBrackets> RotateSpeed = {0.9f, 0.8f,  0.6f, 0.5f,
                                                                 0.4f, 0.35f, 0.2f};
    static constexpr std::array<int, kBrackets> TailCounts = {15, 60, 80, 100, 120, 140, 160};
    static constexpr std::array<int, kBrackets> FoodColumns = {4, 4, 5, 6, 6, 7, 8};
    static constexpr std::array<int, kBrackets> FoodGroupLengths = {10, 10, 8, 7, 6, 7, 8};

    // Blending weight over t in [0, 1]: 0 is the lower bracket's entry, 1 the upper one's.
    // Empty until SetGraph; a later call replaces it.
    static Curve ValueGraph;

    static void SetGraph(const Curve& graph);
    static float GetGraphValue(float t);

    // Last bracket whose edge lies strictly below Length (0 for Length <= 0).
    static int GetLengthIdx(int Length);

    static float GetSize(int Length);
    static float GetZoomSize(int Length);
    static float GetRotateSpeed(int Length);
    static int GetTailCount(int Length);
    static int GetFoodColumn(int Length);
    static int GetFoodGroupLength(int Length);

    // Scale multiplier of one tail segment in the skin wave; pos01 is clamped to [0, 1].
    static float GetWavingValue(float t, float SV, float pos01, float AmplitudeMultiplier);
};

}  // namespace wm
