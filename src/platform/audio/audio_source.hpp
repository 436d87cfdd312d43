#pragma once
// A sound on a scene object: a clip and a volume, played on demand through the scene's audio
// device (silently when there is none).
#include <memory>

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace wm {

class AudioSource final : public Cloneable<AudioSource, Component> {
  public:
    std::shared_ptr<const AudioClip> Clip;
    float Volume = 1;

    // The channel, or -1 when nothing is heard.
    int Play();
    bool IsPlaying() const;

  private:
    int channel_ = -1;
};

}  // namespace wm
