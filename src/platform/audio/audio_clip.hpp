#pragma once
// A sound made by code: mono float PCM (-1..1) at a sample rate, with a name for logs and
// tests. Clips never change after creation, so copies share their samples and their id, and
// a backend may cache its converted copy by id.
//
// A clip may also be given the recipe of its samples instead of the samples: they are made
// when first asked for (or by AudioDevice::PrepareAhead on a worker thread), once for the clip
// and all its copies, so a run that never plays a sound never pays for making it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wm {

class AudioClip {
  public:
    AudioClip() = default;
    // Samples outside -1..1 are clamped (NaN becomes 0).
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // The samples come from `make` at the first question about them, from whichever thread
    // asks first (any other waits for it), clamped like the ones given above.
    AudioClip(std::string name, int sampleRate, std::function<std::vector<float>()> make);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return rate_; }
    // Made first if the clip has only its recipe so far.
    const std::vector<float>& Samples() const;
    size_t SampleCount() const { return Samples().size(); }
    // Whether the samples exist yet (false for a recipe nobody has asked for).
    bool Made() const;
    float Duration() const;
    bool Empty() const { return SampleCount() == 0; }
    // Unique per created clip (never 0 for a clip with samples); copies keep it.
    uint64_t Id() const { return id_; }

  private:
    struct Store;
    std::string name_;
    int rate_ = 44100;
    std::shared_ptr<Store> samples_;
    uint64_t id_ = 0;
};

}  // namespace wm
