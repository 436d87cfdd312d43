/*
 * Keeps a clip's samples, or the function that makes them, in a store shared with its copies. Both
 * constructors fill a new store and take the next id, while Samples() runs a pending recipe under
 * the store's once flag. Duration() goes through Samples(), so merely asking for a clip's length
 * can run the whole recipe.
 */
#include "platform/audio/audio_clip.hpp"

#include <atomic>
#include <cmath>
#include <mutex>

#include "platform/core/assert.hpp"

namespace wm {

namespace {
std::atomic<uint64_t> nextClipId{1};

std::vector<float> Clamped(std::vector<float> samples) {
    // NaN is tested first because it fails both comparisons and would otherwise pass through
    // unchanged.
    for (float& s : samples) s = std::isnan(s) ? 0.0f : (s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s));
    return samples;
}
}  // namespace

// Shared by a clip and its copies: the recipe until the samples are made, then the samples.
struct AudioClip::Store {
    std::once_flag once;
    std::atomic<bool> made{false};
    std::function<std::vector<float>()> make;
    std::vector<float> samples;
};

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), rate_(sampleRate) {
    WM_ASSERT(sampleRate > 0, "an audio clip needs a positive sample rate");
    samples_ = std::make_shared<Store>();
    samples_->samples = Clamped(std::move(samples));
    // The once flag is still unused here; the first Samples() call finds no recipe and leaves
    // these samples alone.
    samples_->made = true;
    id_ = nextClipId.fetch_add(1);
}

AudioClip::AudioClip(std::string name, int sampleRate, std::function<std::vector<float>()> make)
    : name_(std::move(name)), rate_(sampleRate) {
    WM_ASSERT(sampleRate > 0, "an audio clip needs a positive sample rate");
    samples_ = std::make_shared<Store>();
    samples_->make = std::move(make);
    id_ = nextClipId.fetch_add(1);
}

const std::vector<float>& AudioClip::Samples() const {
    static const std::vector<float> kNone;
    if (!samples_) return kNone;
    Store& store = *samples_;
    std::call_once(store.once, [&store] {
        if (store.make) store.samples = Clamped(store.make());
        // Frees whatever the recipe captured.
        store.make = nullptr;
        // Set last, so a thread that sees Made() return true can rely on finished samples. If the
        // recipe throws, the flag stays unset and the next caller runs it again.
        store.made = true;
    });
    return store.samples;
}

// A default-constructed clip has no store and counts as made: there is nothing to wait for.
bool AudioClip::Made() const { return !samples_ || samples_->made; }

float AudioClip::Duration() const {
    return static_cast<float>(SampleCount()) / static_cast<float>(rate_);
}

}  // namespace wm
