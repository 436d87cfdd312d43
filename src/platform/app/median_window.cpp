/*
 * Keeps the newest samples in a ring whose oldest value is overwritten once it is full, and finds
 * the median on a copy so that the ring's order is left alone.
 */
#include "platform/app/median_window.hpp"

#include <algorithm>

namespace wm {

// A capacity of 0 becomes 1, so the modulo in Add never divides by zero.
MedianWindow::MedianWindow(size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {
    samples_.reserve(capacity_);
}

void MedianWindow::Add(float sample) {
    if (samples_.size() < capacity_) {
        samples_.push_back(sample);
        return;
    }
    samples_[next_] = sample;
    next_ = (next_ + 1) % capacity_;
}

double MedianWindow::Median() const {
    if (samples_.empty()) return 0;
    std::vector<float> v = samples_;
    auto middle = v.begin() + static_cast<long>(v.size() / 2);
    std::nth_element(v.begin(), middle, v.end());
    return *middle;
}

}  // namespace wm
