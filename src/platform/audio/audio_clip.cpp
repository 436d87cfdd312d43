#include "platform/audio/audio_clip.hpp"

#include <atomic>
#include <cmath>

#include "platform/core/assert.hpp"

namespace wm {

namespace {
std::atomic<uint64_t> nextClipId{1};
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), rate_(sampleRate) {
    WM_ASSERT(sampleRate > 0, "an audio clip needs a positive sample rate");
    for (float& s : samples) s = std::isnan(s) ? 0.0f : (s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s));
    samples_ = std::make_shared<const std::vector<float>>(std::move(samples));
    id_ = nextClipId.fetch_add(1);
}

const std::vector<float>& AudioClip::Samples() const {
    static const std::vector<float> kNone;
    return samples_ ? *samples_ : kNone;
}

float AudioClip::Duration() const {
    return static_cast<float>(SampleCount()) / static_cast<float>(rate_);
}

}  // namespace wm
