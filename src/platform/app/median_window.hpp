#pragma once
// The median of the most recent samples, in memory fixed at construction: a run of any length
// keeps at most `capacity` values, the oldest giving way to the newest. For a run no longer
// than the window the median is that of every sample.
#include <cstddef>
#include <vector>

namespace wm {

class MedianWindow {
  public:
    explicit MedianWindow(size_t capacity);

    void Add(float sample);
    // The middle value of the samples held (the upper one of the two middles for an even
    // count); 0 when there are none.
    double Median() const;

    size_t Size() const { return samples_.size(); }
    size_t Capacity() const { return capacity_; }

  private:
    size_t capacity_;
    size_t next_ = 0;  // where the next sample goes once the window is full
    std::vector<float> samples_;
};

}  // namespace wm
