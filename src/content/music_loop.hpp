#pragma once
// Plays the music without end: one bar after another, each started when the one before has
// had its bar's length (the bars ring on into each other). The audio source on the same object
// carries the music's volume, which the next bar takes up.
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace wm {

class MusicLoop final : public Cloneable<MusicLoop> {
  public:
    std::vector<AudioClip> Bars;
    float BarSeconds = 1;

    // The bar playing now (the next one starts at the next bar's time).
    int Bar() const { return bar_; }

    void OnUpdate() override;

  private:
    int bar_ = -1;
    float tick_ = 0;
};

}  // namespace wm
