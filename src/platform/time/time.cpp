/*
 * Turns each frame's length into the plain and smoothed deltas, and adds it to the running time
 * and the frame count.
 */
#include "platform/time/time.hpp"

#include <ctime>

namespace wm {

void Time::BeginFrame(float realSeconds) {
    float dt = fixedStep_ ? *fixedStep_ : realSeconds;
    if (dt < 0) dt = 0;
    if (dt > maxDelta_) dt = maxDelta_;
    delta_ = dt;
    // An exponential average over roughly the last ten frames.
    if (pinnedSmooth_)
        smooth_ = *pinnedSmooth_;
    else
        smooth_ = frame_ == 0 || fixedStep_ ? dt : smooth_ + (dt - smooth_) * 0.1f;
    time_ += dt;
    ++frame_;
}

void Time::BeginFrameWith(float delta, float smoothDelta) {
    delta_ = delta;
    smooth_ = smoothDelta;
    time_ += delta;
    ++frame_;
}

CalendarDate Time::Today() const {
    if (clock_) return clock_();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace wm
