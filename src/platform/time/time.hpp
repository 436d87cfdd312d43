#pragma once
// Frame time. Each frame the application advances the clock once, with the real elapsed time
// or, in headless runs and tests, with a fixed step. Movement, easing and skin animation use
// the smoothed frame time; timers use the plain frame time.
#include <cstdint>
#include <functional>
#include <optional>

namespace wm {

struct CalendarDate {
    int year = 1970, month = 1, day = 1;
    bool operator==(const CalendarDate&) const = default;
};

class Time {
  public:
    // With a fixed step every frame lasts exactly that long, whatever the real time was.
    void SetFixedStep(std::optional<float> seconds) { fixedStep_ = seconds; }
    std::optional<float> FixedStep() const { return fixedStep_; }
    // Longest frame the game sees; a stall (debugger, window drag) does not teleport worms.
    void SetMaxDelta(float seconds) { maxDelta_ = seconds; }
    // Holds the smoothed frame time at a value of its own, whatever the frames last. With a
    // fixed step both clocks would otherwise read the same, and a test could not tell which
    // one a step uses. nullopt goes back to the running average.
    void PinSmoothDelta(std::optional<float> seconds) { pinnedSmooth_ = seconds; }
    std::optional<float> PinnedSmoothDelta() const { return pinnedSmooth_; }

    void BeginFrame(float realSeconds);
    // A frame whose frame time and smoothed frame time were decided elsewhere (a replay
    // brings back the ones a recorded run used), taken as they are.
    void BeginFrameWith(float delta, float smoothDelta);

    float DeltaTime() const { return delta_; }
    float SmoothDeltaTime() const { return smooth_; }
    double TimeSinceStart() const { return time_; }
    uint64_t FrameCount() const { return frame_; }

    // Local calendar date; replaceable so that tests can move the clock.
    void SetClock(std::function<CalendarDate()> clock) { clock_ = std::move(clock); }
    CalendarDate Today() const;

  private:
    std::optional<float> fixedStep_;
    std::optional<float> pinnedSmooth_;
    float maxDelta_ = 0.1f;
    float delta_ = 0;
    float smooth_ = 0;
    double time_ = 0;
    uint64_t frame_ = 0;
    std::function<CalendarDate()> clock_;
};

}  // namespace wm
