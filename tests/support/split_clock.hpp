#pragma once
// A clock whose two readings differ. Frames last exactly 1/64 s, so sums of frame times stay
// exact in single precision and a timer meets its threshold on a known frame; the smoothed
// frame time is pinned at four times that. A step that reads the wrong clock then moves four
// times too far, or a quarter as far.
namespace wm::test {

inline constexpr float kSplitFrame = 1.0f / 64.0f;
inline constexpr float kSplitSmooth = 1.0f / 16.0f;

}  // namespace wm::test
