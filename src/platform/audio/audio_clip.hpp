#pragma once
// A sound made by code: mono float PCM (-1..1) at a sample rate, with a name for logs and
// tests. Clips never change after creation, so copies share their samples and their id, and
// a backend may cache its converted copy by id.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wm {

class AudioClip {
  public:
    AudioClip() = default;
    // Samples outside -1..1 are clamped (NaN becomes 0).
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return rate_; }
    const std::vector<float>& Samples() const;
    size_t SampleCount() const { return Samples().size(); }
    float Duration() const;
    bool Empty() const { return SampleCount() == 0; }
    // Unique per created clip (never 0 for a clip with samples); copies keep it.
    uint64_t Id() const { return id_; }

  private:
    std::string name_;
    int rate_ = 44100;
    std::shared_ptr<const std::vector<float>> samples_;
    uint64_t id_ = 0;
};

}  // namespace wm
